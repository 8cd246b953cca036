/*
 * Takes one edu session from preparation through download and first scene to its clean-up. Init
 * creates the downloaders; Download awaits the main one and then raises the board's target to
 * full. Once the board is up, AnimateSessionStartEffect leads on to ShowFirstScene, which makes
 * the first move and has the status set to Playing. Most steps build keys and paths from
 * eduSessionInfo, so it must be set before them and cleared after them. A failure stops the load
 * board, whose way up then calls Exit.
 */
#include "sessions/contents_controller.h"

#include "base/files.h"
#include "data/contents_data_manager.h"
#include "data/data_sync_manager.h"
#include "data/development_report_writer.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "questions/question_data_manager.h"
#include "runtime/world.h"
#include "sessions/asset_bundle_manager.h"
#include "sessions/content_load_manager.h"
#include "sessions/contents_menu_button.h"
#include "sessions/edu_session_resource_downloader.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

std::string BundleKeyOf(const EduSessionInfo& info) {
    return AssetBundleManager::GetAssetBundleKey(AssetBundleType::Question, info.contentIndex, info.eduSessionType);
}

int IndexOfCurrentLanguage() {
    const auto found = std::ranges::find(allLanguages, ApplicationController::Language(),
                                         [](Language language) { return NameOf(language); });
    if (found == allLanguages.end())
        throw std::logic_error("The current language is not applied to the switch-case loop.");
    // This is the enum's value, not the position in allLanguages.
    return static_cast<int>(*found);
}

/// The map reuses its buttons, so the one noted at the start may show another chapter by now.
ChapterButton* ButtonOf(const EduSessionInfo& info) {
    return HomeController::instance->FindChapterButton(info.chapterIndex);
}

}  // namespace

Bundle& ContentsController::QuestionBundle() const {
    const auto found = questionAssetBundles.find(BundleKeyOf(eduSessionInfo));
    if (found == questionAssetBundles.end()) throw std::logic_error(BundleKeyOf(eduSessionInfo) + " is not loaded");
    return *found->second;
}

void ContentsController::Init(int chapterIndex) {
    eduSessionResourceDownloader = Owner().Add<EduSessionResourceDownloader>();
    eduSessionResourceDownloader->Init(chapterIndex, EduSessionResourceDownloadType::NormalDownload);
    eduSessionResourcePredownloader = Owner().Add<EduSessionResourceDownloader>();
    // The following chapter is fetched ahead: starting chapter 4 prepares chapter 5 here.
    eduSessionResourcePredownloader->Init(chapterIndex + 1, EduSessionResourceDownloadType::Predownload);
    languageIdentifierIndex = IndexOfCurrentLanguage();
    Instantiate("Question Data Manager");
    contentControlStatus = ContentControlStatus::Initialized;
}

Routine ContentsController::Download() {
    constexpr float startedPercent = 5;
    ContentLoadManager::Instance->SetProgressRateAtLeast(startedPercent, ContentLoadProgressMode::Lerp);
    // A chapter with a clear or bonus record may start without a network; for others the notice
    // below stops the board.
    const bool isReplay =
        ContentsDataManager::Record().GetUserContentsData(eduSessionInfo.chapterIndex).IsClearOrBonus();
    if (!NetworkReachabilityObservable::IsNetworkReachable() && !isReplay)
        NotificateLoadFail(ContentLoadFailType::NetworkMustBeSet);

    // A missing or uninitialized downloader yields an empty handle, so nothing is started for it.
    const auto start = [](const Ref<EduSessionResourceDownloader>& downloader) {
        return downloader && downloader->isInitialized
                   ? downloader->StartRoutine(downloader->DownloadEduSessionResource())
                   : RoutineHandle();
    };
    co_await start(eduSessionResourceDownloader);
    // A routine that an error cut short has told nobody, and the session must not start without its files.
    if (ContentLoadManager::IsLoading() && eduSessionResourceDownloader && !eduSessionResourceDownloader->IsDoomed()) {
        // A load that was already stopped does not get here, since IsLoading is false by then, so
        // no second message appears.
        NotificateLoadFail(ContentLoadFailType::TaskFromServerFailed);
    }
    // Not awaited: the next chapter's files load alongside the session instead of delaying it.
    start(eduSessionResourcePredownloader);
    StartEduSession();
    if (NetworkReachabilityObservable::IsNetworkReachable() && DataSyncManager::IsUploadAllowed())
        DataSyncManager::Instance->SetDailyDataToDatabase();
}

void ContentsController::StartEduSession() {
    // On a stopped board this changes nothing visible: OnUpdate returns unless the state is
    // Loading, and the next Init resets both target and mode.
    ContentLoadManager::Instance->SetProgressRateAtLeast(100, ContentLoadProgressMode::MoveTowardsEnd);
}

void ContentsController::AnimateSessionStartEffect() {
    // When no button shows this chapter there is nothing to animate, so the first scene is loaded
    // at once.
    if (ChapterButton* button = ButtonOf(eduSessionInfo)) button->AnimateSessionStartEffect(true);
    else LoadEduSessionFirstScene();
}

void ContentsController::PlaySessionStartEffectAudio() { Get<AudioSource>().Play(); }

Routine ContentsController::ShowFirstScene() {
    HomeController& home = *HomeController::instance;
    HomeController::isFocused = false;
    home.PlayBackgroundMusic(false);
    home.AnimateFadeOut(false);
    if (ChapterButton* button = ButtonOf(eduSessionInfo)) button->AnimateSessionStartEffect(false);
    home.SetActiveCanvas(false);
    // The start effect's sound plays from this same AudioSource, so the scene change waits until
    // it has ended.
    co_await Until([this] { return !Get<AudioSource>().IsPlaying(); });

    using enum EduSessionSceneMoveType;
    // Story sessions open with a story and load both scenes; others go straight to their question
    // scene.
    MoveEduSessionScene(IsStory(eduSessionInfo.eduSessionType) ? HeadToStoryFromHome : HeadToQuestionFromHome);
    OnEduSessionFirstSceneLoaded();
}

void ContentsController::OnEduSessionFirstSceneLoaded() {
    const std::string level = ContentsDataManager::Record().level;
    const EduSessionInfo& info = eduSessionInfo;
    // The session is under way before anything is logged: the analytics' own bookkeeping is stored too, and a
    // failed write there must not leave a session that plays on without recording its results.
    ChapterButton::isChapterLoadingInProgress = false;
    if (IsStory(info.eduSessionType)) DevelopmentReportWriter::Create(info.contentIndex, info.chapterIndex, level);
    contentControlStatus = ContentControlStatus::Playing;
    AnalyticsManager& analytics = AnalyticsManager::GetInstance();
    analytics.SetSessionStartDateTime();
    analytics.LogSessionNthOpen(info.chapterIndex, info.eduSessionType, info.contentIndex, level);
    analytics.LogNthSessionOpen(info.chapterIndex);
    analytics.LogContentsOnNetwork(NetworkReachabilityObservable::IsNetworkReachable());
}

void ContentsController::NotificateLoadFail(ContentLoadFailType contentLoadFailType) {
    constexpr std::array keys{"home_chapter_btn_offline", "network_check", "content_cont_not_enough_storage",
                              "content_cont_server_fail", "content_cont_asset_bundle_fail"};
    const auto index = static_cast<std::size_t>(contentLoadFailType);
    // A negative value turns huge in the cast, so this one comparison covers both ends. The keys
    // must stand in the order of ContentLoadFailType.
    if (index >= keys.size())
        throw std::invalid_argument("The value of 'contentLoadFailType' argument is not set properly.");
    ApplicationController::NotificateNativeMessage(Localized(keys[index]), "", "default", true, true);
    // The clean-up is left to the board: its state turns None, and the end of its way up calls
    // Exit.
    ContentLoadManager::Instance->StopLoadingContent();
}

void ContentsController::AnimateSessionClearEffect() {
    // Without a button there is no celebration, so the info that Reset kept for it is dropped
    // here.
    if (ChapterButton* button = ButtonOf(eduSessionInfo)) button->AnimateSessionClearEffect();
    else DisposeEduSessionInfo();
}

void ContentsController::UnloadQuestionAssetBundle(const EduSessionInfo& info) {
    AssetBundleManager::Unload(BundleKeyOf(info), AssetBundleManager::assetBundleVersion);
}

void ContentsController::RemoveAllStoryVideos() {
    // A length of 3 removes stories 0, 1 and 2, and a length of 0 removes none. The paths are
    // those of the current language.
    for (int i = 0; i < eduSessionInfo.storyLength; ++i)
        files::Remove(videos::StoryPath(eduSessionInfo.eduSessionType, eduSessionInfo.contentIndex, i));
}

void ContentsController::RemoveEndingVideo() { files::Remove(videos::EndingPath()); }

void ContentsController::UnmarkEduSssionFromCache() {
    UserData& record = ContentsDataManager::Record();
    record.GetUserContentsData(eduSessionInfo.chapterIndex).MarkAsNotCached();
    ContentsDataManager::UpdateUserData(record, false, true);
}

void ContentsController::Exit() {
    // Comes first, so that Download or ShowFirstScene cannot resume on a session that is being
    // taken apart.
    StopAllRoutines();
    // Must precede Reset, which may clear eduSessionInfo and with it the key of the bundle to
    // unload.
    UnloadQuestionAssetBundle(eduSessionInfo);
    Reset();
    if (QuestionDataManager::Instance) QuestionDataManager::Instance->Owner().Destroy();
    if (DevelopmentReportWriter::instance) DevelopmentReportWriter::instance->Owner().Destroy();
}

void ContentsController::Reset() {
    contentControlStatus = ContentControlStatus::None;
    if (eduSessionResourceDownloader) eduSessionResourceDownloader->TerminateEduSessionResourceDownload(true);
    if (eduSessionResourcePredownloader) eduSessionResourcePredownloader->TerminateEduSessionResourceDownload(false);
    // After a first clear, home still has to know whose button to celebrate.
    if (!ContentsDataManager::isEduSessionMarkedAsClearedFirstly) DisposeEduSessionInfo();
    questionCategory.clear();
    // One before the start: the first move forward raises an index to 0.
    storyIndex = questionIndex = -1;
    derivedIndex = 0;
    // Gives up this controller's shares; a bundle that another shared_ptr still holds lives on.
    questionAssetBundles.clear();
    ContentsMenuButton::isHomeButtonPopupPopped = false;
    isStoryEduSessionFirstStoryFinishAnalyticsEventLogTriggered = false;
    isStoryEduSessionLastQuestionFinishAnalyticEventLogTriggered = false;
}

}  // namespace zendalo
