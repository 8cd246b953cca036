/*
 * Fetches what one chapter needs: its question bundle and, for a story, its videos. After Init,
 * DownloadEduSessionResource asks the server for the content's description, starts the separate
 * downloads and waits for them. The downloads meet in contentLoadTaskCheckList: each enters its
 * key as None and later sets the outcome, and the wait ends when no None is left. Failures pass
 * through Fail, which notifies the controller in a normal download and ends a predownload. A run
 * without failure records the bundle version in the chapter, which later runs compare with the
 * current one.
 */
#include "sessions/edu_session_resource_downloader.h"

#include "base/files.h"
#include "data/contents_data_manager.h"
#include "data/development_report_reader.h"
#include "frame/application_controller.h"
#include "frame/debug_logger.h"
#include "frame/rest_api_call_helper.h"
#include "sessions/asset_bundle_manager.h"
#include "sessions/content_load_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

using enum ContentLoadFailType;
using Status = ContentLoadTaskStatus;

constexpr int currentVersion = AssetBundleManager::assetBundleVersion;

// The load board's milestones, in percent.
constexpr float bundleRequested = 10, contentInfoHandled = 15, videosRequested = 20, waitingForLastTasks = 99.5f;

Status StatusOf(bool hasSucceeded) { return hasSucceeded ? Status::Succeeded : Status::NotSucceeded; }

Task<std::optional<ContentInfo>> RequestContentInfo(std::string address) {
    co_await RestApiCallHelper::GetRequest(address);
    co_return ContentInfo::Parse(RestApiCallHelper::GetResponse(address));
}

}  // namespace

void EduSessionResourceDownloader::Init(int chapterIndex, EduSessionResourceDownloadType type) {
    // An early return leaves isInitialized false, so a later termination does not try to unload a
    // bundle for the default session info.
    if (!ContentsDataManager::Record().HasChapter(chapterIndex)) return Destroy();
    const UserContentsData& chapter = ContentsDataManager::Record().GetUserContentsData(chapterIndex);
    eduSessionInfo = {chapterIndex, chapter.index, chapter.Kind(), chapter.storyLength, chapter.questionLength};
    eduSessionResourceDownloadType = type;
    if (IsNormal()) ContentsController::Instance->SetEduSessionInfo(eduSessionInfo);
    isInitialized = true;
}

// Looked up anew on each call, so no reference into the record is held across the waits.
UserContentsData& EduSessionResourceDownloader::Chapter() const {
    return ContentsDataManager::Record().GetUserContentsData(eduSessionInfo.chapterIndex);
}

std::string EduSessionResourceDownloader::BundleKey() const {
    return AssetBundleManager::GetAssetBundleKey(AssetBundleType::Question, eduSessionInfo.contentIndex,
                                                 eduSessionInfo.eduSessionType);
}

std::string EduSessionResourceDownloader::StoryPath(int storyIndex) const {
    return videos::StoryPath(eduSessionInfo.eduSessionType, eduSessionInfo.contentIndex, storyIndex);
}

void EduSessionResourceDownloader::ShowProgress(float percent) const {
    if (IsNormal()) ContentLoadManager::Instance->SetProgressRateAtLeast(percent, ContentLoadProgressMode::Lerp);
}

Routine EduSessionResourceDownloader::DownloadEduSessionResource() {
    // Read before the chapter is marked as cached, so the checks below all judge the state in
    // which this download began.
    const int cachedVersion = Chapter().assetBundleVersion;
    if (NetworkReachabilityObservable::IsNetworkReachable()) {
        reportsDisconnection = reportsTaskFailure = true;
        contentInfo = co_await RequestContentInfo(
            ContentInfo::AddressFor(eduSessionInfo.eduSessionType, eduSessionInfo.contentIndex));
        // A story of length 0 would give no videos to fetch, so it counts as a failed answer.
        if (!contentInfo || (IsStory(eduSessionInfo.eduSessionType) && contentInfo->storyLength == 0))
            co_return FailTask();
        AssetBundleManager::contentInfo = contentInfo;
        if (CheckIfAppUpdateIsRequired()) co_return;
    } else if (!IsNormal()) {
        // A predownload has nothing to do offline, whereas a normal one may still play from files
        // already on the device.
        co_return TerminateEduSessionResourceDownload(false);
    } else if (!IsResourcesAvailable()) {
        co_return Fail(NetworkDisconnected);
    }

    co_await NextFrame();
    ShowProgress(bundleRequested);
    LoadQuestionBundle();
    ShowProgress(contentInfoHandled);
    if (IsStory(eduSessionInfo.eduSessionType)) PrepareVideos(cachedVersion);
    if (IsNormal()) HomeController::instance->DownloadGiftsAssetBundles();

    // The routines started above run on their own, and nothing may be marked as cached before they
    // have all reported.
    co_await CheckIfEduSessionResourcesAreReady();
    // If the old version is 3 and the current one 4, a run without failure records 4. If they were
    // already equal and the videos are in place, there is nothing to write.
    if (!hasFailed && !IsCacheAvailable(cachedVersion)) MarkEduSessionIsCached();
    TerminateEduSessionResourceDownload(false);
}

void EduSessionResourceDownloader::TerminateEduSessionResourceDownload(bool forcesUnload) {
    StopAllRoutines();
    // A normal download leaves its bundle loaded for the session unless told otherwise. A
    // predownload only had to bring the files onto the device, so its bundle is always unloaded.
    if (isInitialized && (forcesUnload || !IsNormal())) ContentsController::UnloadQuestionAssetBundle(eduSessionInfo);
    Destroy();
}

void EduSessionResourceDownloader::UpdateObserver() {
    // The exchange runs only while the network is unreachable, so the flag survives until the
    // first disconnection and is then used up. An offline start never sets it and so reports
    // nothing here.
    if (!NetworkReachabilityObservable::IsNetworkReachable() && std::exchange(reportsDisconnection, false))
        Fail(NetworkDisconnected);
}

// After a normal failure this component stays alive and only hasFailed records it. After a
// predownload failure it is destroyed, so callers should do no further work on it.
void EduSessionResourceDownloader::Fail(ContentLoadFailType type) {
    hasFailed = true;
    if (IsNormal()) ContentsController::Instance->NotificateLoadFail(type);
    else TerminateOnContentLoadFail(type);
}

void EduSessionResourceDownloader::FailTask() {
    // Set even when the failure has already been told or the run is offline, because it also keeps
    // the chapter from being marked as cached.
    hasFailed = true;
    if (std::exchange(reportsTaskFailure, false)) Fail(TaskFromServerFailed);
}

void EduSessionResourceDownloader::TerminateOnContentLoadFail(ContentLoadFailType contentLoadFailType) {
    switch (contentLoadFailType) {
        case NetworkDisconnected: DebugLogger::Log("Network is disconnected, so predownload is terminated."); break;
        case NotEnoughStorage: DebugLogger::Log("Storage is not enough, so predownload is terminated."); break;
        case TaskFromServerFailed: DebugLogger::Log("Firebase task is cancelled, so predownload is terminated."); break;
        case AssetBundleDownloadFail:
            DebugLogger::Log("AssetBundle download is failed, so predownload is terminated.");
            break;
        case AppVersionUpdateRequired: break;
        // NetworkMustBeSet is the one enumerator without a case, so it ends up here.
        default: throw std::invalid_argument("The value of 'contentLoadFailType' argument is not set properly.");
    }
    TerminateEduSessionResourceDownload(false);
}

// Exactly 100 free megabytes pass and 99 do not. After an earlier failure the answer is still
// false, but no second failure is raised.
bool EduSessionResourceDownloader::CheckStorage() {
    if (ThisDevice().system.FreeMegabytes() >= leastFreeMegabytes) return true;
    if (!hasFailed) Fail(NotEnoughStorage);
    return false;
}

// Needs contentInfo to be set. A minimum equal to the current version is accepted: with current
// version 4, a minimum of 4 goes on and 5 asks for an update.
bool EduSessionResourceDownloader::CheckIfAppUpdateIsRequired() {
    if (contentInfo->minAssetBundleVersion <= currentVersion) return false;
    if (!IsNormal()) {
        TerminateOnContentLoadFail(AppVersionUpdateRequired);
        return true;
    }
    Prompt{.titleKey = "content_cont_version_update",
           .messageKey = "content_cont_to_update",
           .yesKey = "content_cont_btn_yes",
           .noKey = "content_cont_btn_no",
           .onYes = [] { ThisDevice().system.OpenUrl(ApplicationController::googlePlayStoreUrl()); }}
        .Show();
    // The load stops at once, without waiting for the prompt to be answered.
    ContentLoadManager::Instance->StopLoadingContent();
    return true;
}

bool EduSessionResourceDownloader::AreAllStoryVideosExist() const {
    for (int i = 0; i < eduSessionInfo.storyLength; ++i) {
        const std::string path = StoryPath(i);
        // Offline, a file that exists is good enough. Online, one that the server has a newer
        // version of counts as missing.
        if (!files::Exists(path) || (contentInfo && contentInfo->IsNewerThan(files::NameOf(path), path))) return false;
    }
    // A length of 0 means that the videos are not known yet, so the empty loop must not pass as
    // complete.
    return eduSessionInfo.storyLength > 0;
}

// Compares the version stored in the chapter's record, while IsResourcesAvailable asks whether the
// bundle itself is there.
bool EduSessionResourceDownloader::IsCacheAvailable(int cachedVersion) const {
    return cachedVersion == currentVersion && (!IsStory(eduSessionInfo.eduSessionType) || AreAllStoryVideosExist());
}

bool EduSessionResourceDownloader::IsResourcesAvailable() const {
    return AssetBundleManager::IsAssetBundleExist(BundleKey()) &&
           (!IsStory(eduSessionInfo.eduSessionType) || AreAllStoryVideosExist());
}

void EduSessionResourceDownloader::LoadQuestionBundle() {
    const std::string key = BundleKey();
    // Entered before the routine starts, so that the final wait cannot miss the bundle.
    contentLoadTaskCheckList[key] = Status::None;
    const auto onFailed = [this, key] {
        contentLoadTaskCheckList[key] = Status::NotSucceeded;
        Fail(AssetBundleDownloadFail);
    };
    const auto onLoaded = [this, key] {
        contentLoadTaskCheckList[key] = Status::Succeeded;
        // Only a normal download hands the bundle to the controller, where the session finds it
        // under the same key.
        if (IsNormal())
            ContentsController::Instance->questionAssetBundles[key] =
                AssetBundleManager::GetAssetBundle(key, currentVersion);
    };
    StartRoutine(AssetBundleManager::LoadFromCacheOrDownloadAssetBundle(key, currentVersion, onFailed, onLoaded));
}

void EduSessionResourceDownloader::PrepareVideos(int cachedVersion) {
    // Comes first because it may change storyLength, which decides how many videos are checked and
    // downloaded below.
    SetContentsInfo(cachedVersion);
    videos::RemoveObsoleteEndingVideoPath();
    StartRoutine(CheckEndingVideo());
    videos::RemoveObsoleteVersionDirectories();
    videos::RemoveObsoleteAnimationDirectory();
    if (contentInfo && !AreAllStoryVideosExist()) DownloadStoryAnimations();
    if (contentInfo) CheckIfDevelopmentReportDataBucketsExist();  // A replay offline does without.
    ShowProgress(videosRequested);
}

void EduSessionResourceDownloader::CheckIfDevelopmentReportDataBucketsExist() const {
    const int contentIndex = eduSessionInfo.contentIndex;
    if (DevelopmentReportReader::GetSorvantiReportDataBucket(contentIndex, ContentsDataManager::Record().level)) return;
    // The session does not wait for the statistics, so their failure may come when there is no load left to stop.
    const auto onFailed = [isNormal = IsNormal()] {
        // The flag is captured by value, since this component may be gone when the answer comes.
        if (isNormal && ContentLoadManager::IsLoading())
            ContentsController::Instance->NotificateLoadFail(TaskFromServerFailed);
    };
    // Runs on home, so ending this download does not stop it, and it has no entry in the check
    // list.
    HomeController::instance->StartRoutine(
        DevelopmentReportReader::DownloadSorvantiReportDataBucket(contentIndex, onFailed));
}

void EduSessionResourceDownloader::SetContentsInfo(int cachedVersion) {
    // The server's lengths replace the stored ones only when the cache is out of date. They go to
    // the record and to this copy together, so both describe the same set of videos.
    if (contentInfo && !IsCacheAvailable(cachedVersion)) {
        eduSessionInfo.storyLength = Chapter().storyLength = contentInfo->storyLength;
        eduSessionInfo.questionLength = Chapter().questionLength = contentInfo->questionLength;
        ContentsDataManager::UpdateUserData(ContentsDataManager::Record(), false, false);
    }
    // Init has already passed this on, but the lengths may have changed since.
    if (IsNormal()) ContentsController::Instance->SetEduSessionInfo(eduSessionInfo);
}

void EduSessionResourceDownloader::DownloadStoryAnimations() {
    std::vector<std::pair<std::string, std::string>> contentDownloadList;
    for (int i = 0; i < eduSessionInfo.storyLength; ++i) {
        const std::string path = StoryPath(i), name = files::NameOf(path);
        // One missing address fails the task before any video download starts, as the list is only
        // handed over after the loop.
        if (!contentInfo->url.contains(name)) return FailTask();
        // A file is kept only if the server gives its date and that is not newer. With three
        // stories of which only the second is outdated, the list holds just that one.
        if (contentInfo->dateCreated.contains(name) && files::Exists(path) && !contentInfo->IsNewerThan(name, path))
            continue;
        if (!CheckStorage()) return;
        contentDownloadList.emplace_back(contentInfo->url.at(name), path);
    }
    // All entries are made before the batch starts. Otherwise the wait could end while later files
    // were still queued.
    for (const auto& [address, path] : contentDownloadList) contentLoadTaskCheckList[path] = Status::None;
    StartRoutine(BatchDownloadStoryAnimationFile(std::move(contentDownloadList)));
}

// Files come one after another, and a failed one does not stop the rest. The list is taken by
// value so that it lives as long as the routine.
Routine EduSessionResourceDownloader::BatchDownloadStoryAnimationFile(
    std::vector<std::pair<std::string, std::string>> contentDownloadList) {
    for (const auto& [address, path] : contentDownloadList)
        contentLoadTaskCheckList[path] = StatusOf(co_await DownloadFile(address, path));
}

Routine EduSessionResourceDownloader::CheckEndingVideo() {
    const std::string path = videos::EndingPath(), name = files::NameOf(path);
    if (files::Exists(path) || !contentInfo) co_return;
    // Creates the entry with the value None. The reference stays valid across the waits, because
    // inserting into a std::map does not move its elements.
    Status& task = contentLoadTaskCheckList["ending_video"];
    const std::optional<ContentInfo> ending = co_await RequestContentInfo(ContentInfo::AddressOfEnding());
    if (!ending || !ending->url.contains(name)) {
        task = Status::NotSucceeded;
        co_return FailTask();
    }
    // When storage is short, the download is skipped and the task counts as not succeeded.
    task = StatusOf(CheckStorage() && co_await DownloadFile(ending->url.at(name), path));
}

Routine EduSessionResourceDownloader::CheckIfEduSessionResourcesAreReady() {
    const auto anyIs = [this](Status status) {
        return std::ranges::any_of(contentLoadTaskCheckList, [&](const auto& task) { return task.second == status; });
    };
    ShowProgress(waitingForLastTasks);
    // A failed task does not cut the wait short; the others still run to their end.
    co_await Until([&] { return !anyIs(Status::None); });
    if (anyIs(Status::NotSucceeded)) FailTask();
}

void EduSessionResourceDownloader::MarkEduSessionIsCached() {
    Chapter().assetBundleVersion = currentVersion;
    ContentsDataManager::UpdateUserData(ContentsDataManager::Record(), false, false);
}

}  // namespace zendalo
