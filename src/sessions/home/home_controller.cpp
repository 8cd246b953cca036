/*
 * Runs the home scene from start-up through each return from a session. OnStart registers home's
 * focus listeners, and FocusHomeScene raises the events that set them off once the splash or intro
 * has gone, and again on every ReturnToHome. SetHomeConfiguration redraws the map from the stored
 * record. The report and gift pop-ups run as separate routines that share the block panel and
 * isSorvantiReportReady, while gift bundles are fetched in the background over several frames.
 */
#include "sessions/home/home_controller.h"

#include "data/contents_data_manager.h"
#include "data/contents_limits.h"
#include "data/contents_recovery.h"
#include "device/device.h"
#include "frame/admin_settings.h"
#include "frame/application_controller.h"
#include "frame/server_checks.h"
#include "parents/parents_auth_board.h"
#include "parents/profile_manager.h"
#include "parents/report_survey_data.h"
#include "parents/sorvanti_report.h"
#include "questions/question_handler.h"
#include "runtime/guard.h"
#include "runtime/world.h"
#include "sessions/asset_bundle_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/chapter_map.h"
#include "sessions/home/gift_popup_manager.h"
#include "sessions/home/native_badge_manager.h"
#include "sessions/home/renewal_notice.h"
#include "sessions/story_manager.h"
#include "weekend/weekend_handler.h"

namespace zendalo {

void HomeController::Describe(Type<HomeController>& type) {
    // CountAdminTap passes these two names to Invoke and CancelInvoke as strings, so a rename must
    // change both places.
    type.Method("ResetSecretRoomClickCount", &HomeController::ResetSecretRoomClickCount);
    type.Method("ResetQuickClearClickCount", &HomeController::ResetQuickClearClickCount);
    type.Field("canvas", &HomeController::canvas);
    type.Field("scrollView", &HomeController::scrollView);
    type.Field("chBtnsContainer", &HomeController::chBtnsContainer);
    type.Field("blockPanel", &HomeController::blockPanel);
    type.Field("gettingContentsLight", &HomeController::gettingContentsLight);
    type.Field("directMessageButton", &HomeController::directMessageButton);
    type.Field("userLevelText", &HomeController::userLevelText);
    type.Field("backgroundMusicAudio", &HomeController::backgroundMusicAudio);
    type.Field("sessionClearEffectAudio", &HomeController::sessionClearEffectAudio);
    type.Method("OnParentsButtonClicked", &HomeController::OnParentsButtonClicked);
    type.Method("OnDirectMessageButtonClicked", &HomeController::OnDirectMessageButtonClicked);
    type.Method("OnLevelButtonClicked", &HomeController::OnLevelButtonClicked);
}

bool HomeController::IsIdleInFront() {
    return isFocused && ContentsController::contentControlStatus == ContentControlStatus::None;
}

bool HomeController::IsSessionSceneOpen() {
    return StoryManager::Instance || QuestionHandler::Instance || WeekendQHandler::Instance;
}

void HomeController::OnStart() {
    // Registered before the splash is unloaded, because that unload is what brings home to the
    // front when the terms are already agreed.
    World::Current().OnSceneUnloaded.Add(this, &HomeController::Init);
    if (!ApplicationController::IsIntroAgreementAgreed()) LoadIntroScene();
    UnloadSplashScene();
    Instantiate("Parents");  // Beside home, whose canvas is off while it is in front.
    OnHomeSceneFocused.Add(this, &HomeController::CheckContentControlStatus);
    OnHomeSceneFocused.Add(this, &HomeController::CheckFirstProfilePopupCondition);
    OnHomeSceneFocused.Add(this, &HomeController::CheckSorvantiReportPopupCondition);
    OnHomeSceneFocused.Add(this, &HomeController::CheckGiftPopup);
    OnHomeSceneFocused.Add(this, &HomeController::CheckRenewalUpdateNotice);
    OnHomeSceneFocused.Add(this, &HomeController::ExecuteGarbageCollect);

    // What stores comes last: if that fails, home still appears.
    ContentsDataManager::InitOnUserContentsDataStatesUpdatedEvent();
    ContentsLimitManager::Instance->UpdateContentsLimit();
    CheckUserContentsDataStatesUpdateCondition();
}

void HomeController::LoadIntroScene() {
    World::Current().LoadScene("Intro");
    SetActiveBlockPanel(true);
}

void HomeController::UnloadSplashScene() { World::Current().UnloadScene("Splash"); }

void HomeController::CheckUserContentsDataStatesUpdateCondition() {
    const bool isOnline = NetworkReachabilityObservable::IsNetworkReachable();
    // Without a record there is nothing to draw, so the update is tried even offline. With one, it
    // needs both a network and a clock that passes the check.
    if (ContentsDataManager::HasNoUserData() || (isOnline && TimeCheckManager::IsRightTime())) {
        return ContentsDataManager::Instance->UpdateUserContentsDataStates();
    }
    // A clock that fails the check while online brings no notice here.
    if (!isOnline) ShowNotice("contents_data_not_updated_on_offline");
    // The update stays owed, and meanwhile the map is drawn from the record already stored.
    ContentsDataManager::isStateUpdateDue = true;
    SetHomeConfiguration();
}

void HomeController::SetHomeConfiguration() {
    // The width comes first, because InitScrollViewToLastChapterButton clamps its position to the
    // content's extent.
    HomeDynamicLoadManager::Init();
    RefreshChapterButtonStates();
    ChapterButton::SetUserContentsDataList();
    SetLightEffectOnGettingContentsButton();
    NativeBadgeManager::SetPossibleEduSessionCountToBadge();
    ContentsDataCountObservable::instance->SetContentsLimit();
    InitScrollViewToLastChapterButton();
    SetUserLevelToParentButton();
}

void HomeController::Init(const std::string& unloadedScene) {
    // With the terms still open, the splash's going must not bring home forward. The listener
    // stays, and the next unload of another scene does it.
    if (unloadedScene == "Splash" && !ApplicationController::IsIntroAgreementAgreed()) return;
    // Removed before focusing, so that scenes unloaded after later sessions do not come through
    // here again.
    World::Current().OnSceneUnloaded.Remove(this, &HomeController::Init);
    FocusHomeScene();
    CheckContentsRecoveryRequest();
}

void HomeController::CheckContentsRecoveryRequest() {
    ContentsRecoveryManager* recovery = ContentsRecoveryManager::Instance.Get();
    // The null test leads because later ones read through the pointer. Recovery starts only if a
    // request is on record, none was made today, the network is there, no attempt is running and
    // tries are left.
    if (!recovery || recovery->isRequestedToday || !ContentsRecoveryManager::contentsRecoverRequested() ||
        !NetworkReachabilityObservable::IsNetworkReachable() || recovery->isTryingRecovery ||
        recovery->tryingCountLimit <= 0)
        return;
    recovery->RecoverContents();
}

void HomeController::FocusHomeScene() {
    // A report that cannot be stored must not leave the child before a dark screen.
    Guard(this, [] { OnHomeSceneFocusedBefore.Raise(); });
    SetActiveCanvas(true);
    directMessageButton->SetActive(ParentsAuthBoard::CanSendFeedback());
    PlayBackgroundMusic(true);
    // Set before the event, so that listeners asking IsIdleInFront already find home in front.
    isFocused = true;
    // Guarded too, so that a failing listener does not keep the removals below from running.
    Guard(this, [] { OnHomeSceneFocused.Raise(); });

    // A first clear adds these for one focus.
    OnHomeSceneFocused.Remove(&*ContentsDataManager::Instance, &ContentsDataManager::UpdateUserContentsDataStates);
    // Removed after the raise, so they have had their one run; left in, they would run again at
    // the next focus.
    OnHomeSceneFocused.Remove(&*ContentsController::Instance, &ContentsController::AnimateSessionClearEffect);
    OnHomeSceneFocused.Remove(&*sessionClearEffectAudio, &AudioSource::Play);
}

void HomeController::ReturnToHome(bool isHomeFocused) {
    // A game that is played again changes no state, but it may change its stars.
    if (WeekendQHandler::Instance) RefreshChapterButtonStates();
    // The quick clear passes true, as it has opened no session scene.
    if (!isHomeFocused) {
        for (const char* scene : {"Story", "StoryEduSession", "GameEduSession"}) World::Current().UnloadScene(scene);
    }
    FocusHomeScene();
    // Ends the cheering that began when the chapter started.
    AnimateCharacters(false);
}

// Music that is already playing is left alone, so coming back to home does not start the track
// over.
void HomeController::PlayBackgroundMusic(bool isForPlay) {
    if (!isForPlay) backgroundMusicAudio->Stop();
    else if (!backgroundMusicAudio->IsPlaying()) backgroundMusicAudio->Play();
}

void HomeController::AnimateFadeOut(bool active) {
    SetActiveBlockPanel(true);
    Get<Animator>().SetBool("fadeOut", active);
}

void HomeController::AnimateCharacters(bool isStarting) {
    // HomeBackgroundPool adds and removes these as backgrounds come and go, so hidden ones are not
    // reached.
    for (const Ref<Animator>& animator : charAnimators) animator->SetBool("start", isStarting);
}

ChapterButton* HomeController::FindChapterButton(int chapterIndex) const {
    // Buttons are pooled: after scrolling, the one returned may stand for another chapter, so use
    // it at once and do not keep the pointer.
    for (ChapterButton* button : chBtnsContainer->FindAllBelow<ChapterButton>()) {
        if (button->index == chapterIndex) return button;
    }
    return nullptr;
}

void HomeController::SetLightEffectOnGettingContentsButton() {
    const UserData& record = ContentsDataManager::Record();
    // A last chapter that waits for its date is still to come, even when the catalogue has no more.
    const int delivered = record.weekdayContentsDataCount + record.weekendContentsDataCount;
    const int limit = ContentsLimitManager::TotalSessionLimit();
    // With a limit of 40, 39 delivered means more is coming; 40 delivered does so only while the
    // last chapter is locked. The chapter count is tested before back(), which needs a filled
    // list.
    const bool isComing = delivered < limit || (delivered == limit && record.ChapterCount() > 0 &&
                                                record.userContentsData.back().state == Constants::lockState);
    gettingContentsLight->SetActive(record.lastOpenedChapterIndex == UserData::noOpenChapter && isComing);
}

void HomeController::InitScrollViewToLastChapterButton() {
    // Otherwise each later update of the record would pull the map away from where the child has
    // scrolled.
    ContentsDataManager::OnUserContentsDataStatesUpdated.Remove(this,
                                                                &HomeController::InitScrollViewToLastChapterButton);
    if (ApplicationController::IsTutorialCompleted()) {
        const UserData& record = ContentsDataManager::Record();
        // With no chapter open, the newest one is shown. An empty record gives 0, which is raised
        // to 1 below because PositionOfChapter needs at least that.
        const int chapter = record.lastOpenedChapterIndex > 0 ? record.lastOpenedChapterIndex : record.ChapterCount();
        // The content moves left by the chapter's x: chapter 7 lies at 3835, so the content goes
        // to -3835.
        scrollView->content->SetLocalPosition(
            Vec2(-HomeDynamicLoadManager::PositionOfChapter(std::max(chapter, 1)).x, 0));
        // Near either end that offset can run past the content, so it is brought back within the
        // scroll range.
        scrollView->SetNormalizedPosition(glm::clamp(scrollView->NormalizedPosition(), 0.f, 1.f));
    }
    // Lets OnPhysicsStep begin placing backgrounds. It is set during the tutorial as well, or the
    // map would stay empty.
    isScrollViewInitialized = true;
}

void HomeController::SetUserLevelToParentButton() {
    const UserData* record = ContentsDataManager::GetUserData();
    // A missing record and a record without a level both leave the label blank.
    userLevelText->text = record && record->level != UserData::noLevel ? record->level : "";
}

void HomeController::OnParentsButtonClicked() {
    StopScroll();
    // A chapter that is starting takes the screen; a board opened now would be left behind it.
    if (ChapterButton::isChapterLoadingInProgress) return;
    // The order matters: a required update stops everything, and the administrator board, when
    // asked for, replaces the parents' one. This press is also what makes use of the secret room
    // taps.
    if (ContentGate::RefuseIfUpdateRequired() || OpenAdminBoardIfAsked()) return;
    ParentsAuthBoard::InitFor(ParentsAuthBoard::parentsStage);
}

void HomeController::OnDirectMessageButtonClicked() {
    if (!ChapterButton::isChapterLoadingInProgress && !ContentGate::RefuseIfUpdateRequired())
        ParentsAuthBoard::InitFor(ParentsAuthBoard::feedbackStage);
}

void HomeController::OnLevelButtonClicked() {
    if (!ChapterButton::isChapterLoadingInProgress && !ContentGate::RefuseIfUpdateRequired())
        ProfileManager::CreateTo(Owner());
}

void HomeController::OnUpdate() {
    CheckAdminTap();
    // The exchange runs only on a back press. The first one sets the flag and opens the prompt;
    // further presses do nothing until the prompt is dismissed.
    if (!IsBackKeyDown() || std::exchange(isExitAsked, true)) return;
    Prompt{.titleKey = "home_escape_zendalo_exit",
           .onYes = [] { World::Current().Quit(); },
           .onDismiss = [] { instance->isExitAsked = false; }}
        .Show();
}

void HomeController::CheckContentControlStatus() {
    // A session still marked as playing when home comes forward is ended here, ahead of home's
    // other listeners.
    if (ContentsController::contentControlStatus == ContentControlStatus::Playing) ContentsController::Instance->Exit();
}

void HomeController::CheckFirstProfilePopupCondition() {
    // The listener stays registered in this case, and simply returns at each focus.
    if (ApplicationController::IsTutorialCompleted()) return;
    ProfileManager::CreateTo(Owner());
    // Reads Instance straight after CreateTo, so the board has to exist by the time that call
    // returns.
    ProfileManager::Instance->inputField->placeholder->text.clear();
    OnHomeSceneFocused.Remove(this, &HomeController::CheckFirstProfilePopupCondition);
}

Routine HomeController::WaitForClearSound() {
    // The sound starts around the same focus and may not be playing yet. Waiting for silence alone
    // could then end before it began.
    co_await Until([this] { return sessionClearEffectAudio->IsPlaying(); });
    co_await Until([this] { return !sessionClearEffectAudio->IsPlaying(); });
}

Routine HomeController::PopSorvantiReportWhenDue() {
    // The panel goes up before the wait, so that the map cannot be pressed while the clear sound
    // plays.
    SetActiveBlockPanel(isSorvantiReportReady);
    if (ContentsDataManager::isEduSessionMarkedAsClearedFirstly) co_await WaitForClearSound();
    // Read again, since the flag may have changed during the wait.
    if (isSorvantiReportReady) PopSorvantiReport();
}

void HomeController::PopSorvantiReport() {
    const SorvantiReportDataList* reports = DevelopmentReportHolder::GetSorvantiReportDataList();
    // A restore may have emptied the list meanwhile. The screen then drops itself, which frees home.
    const SorvantiReportData newest = reports && !reports->list.empty() ? reports->list.back() : SorvantiReportData();
    Instantiate("Sorvanti Report", &Owner())
        .Get<SorvantiReport>()
        .Init(newest.__contentIndex, newest.__level,
              ReportSurveyDataController::HasToBeSurveyPopped(newest.__chapterIndex));
}

Routine HomeController::ShowGiftPopupWhenDue() {
    // Counts the waiting report too, so that this routine does not lift the panel that
    // PopSorvantiReportWhenDue has put up.
    SetActiveBlockPanel(ContentsDataManager::HasNewContent() || isSorvantiReportReady);
    if (ContentsDataManager::isEduSessionMarkedAsClearedFirstly) {
        co_await WaitForClearSound();
        // After a first clear the report goes first, and the gift waits until its flag has been
        // taken back.
        co_await Until([] { return !isSorvantiReportReady; });
    }
    // Asked afresh, because the waits above can span many frames.
    if (ContentsDataManager::HasNewContent()) ShowGiftPopup();
}

void HomeController::ShowGiftPopup() {
    // Cleared before showing, so that the next focus does not greet the child again for the same
    // chapter.
    ContentsDataManager::SetHasNewContent(false);
    // The panel is normally lifted when the pop-up closes. Here none is shown, so it has to be
    // lifted at once.
    if (AdminSettings::IsAdminTestMode()) return SetActiveBlockPanel(false);
    Instantiate("Gift Popup Board", &Owner()).Get<GiftPopupManager>().PlayPopupAnimation();
}

void HomeController::CheckRenewalUpdateNotice() {
    // Removed whatever the answer, so the notice is considered once a run.
    OnHomeSceneFocused.Remove(this, &HomeController::CheckRenewalUpdateNotice);
    if (RenewalUpdateNoticeUIBundleManager::HasToBeNoticed(LocalNow()))
        RenewalUpdateNoticeUIBundleManager::Create(canvas->Owner());
}

// Last of home's own listeners, so it comes after a finished session has been told to exit.
void HomeController::ExecuteGarbageCollect() { Resources().ReleaseUnused(); }

Routine HomeController::RefreshChapterButtons() {
    // The version DownloadGifts last stored, which may differ from the current assetBundleVersion.
    const int version = Prefs().GetInt(ChapterButton::giftVersionKey);
    const std::vector<ChapterButton*> shown = chBtnsContainer->FindAllBelow<ChapterButton>();
    // The loop can sleep at each bundle, so it walks a copy made of Refs instead of raw pointers.
    // Buttons created meanwhile are not in it.
    for (const Ref<ChapterButton>& button : std::vector<Ref<ChapterButton>>(shown.begin(), shown.end())) {
        if (ChapterButton::HasGiftBundle(button->eduSessionType, button->contentIndex)) {
            const std::string key = AssetBundleManager::GetAssetBundleKey(AssetBundleType::Gift, button->contentIndex,
                                                                          button->eduSessionType);
            // Awaited, so that a button's gift is loaded before its info is marked as unset.
            co_await AssetBundleManager::LoadFromCacheOrDownloadAssetBundle(key, version);
        }
        button->isInfoSet = false;
    }
}

Routine HomeController::DownloadGifts() {
    constexpr int ahead = 3;
    const UserData& record = ContentsDataManager::Record();
    // The counts are copied here; chapters delivered while the routine sleeps are left for a later
    // call.
    const std::array delivered{std::pair(EduSessionType::ZendaloStoryEduSession, record.weekdayContentsDataCount),
                               std::pair(EduSessionType::RuvoStoryEduSession, record.ruvoStoryEduSessionCount)};
    for (const auto& [kind, count] : delivered) {
        // Goes three past what is delivered: with 12 chapters it covers 1 to 15, so coming gifts
        // are fetched early.
        for (int contentIndex = 1; contentIndex <= count + ahead; ++contentIndex) {
            if (!ChapterButton::HasGiftBundle(kind, contentIndex)) continue;
            const std::string key = AssetBundleManager::GetAssetBundleKey(AssetBundleType::Gift, contentIndex, kind);
            // Started without waiting for its end. The pause below spreads the starts over frames,
            // one in each, though the downloads may overlap.
            StartRoutine(
                AssetBundleManager::LoadFromCacheOrDownloadAssetBundle(key, AssetBundleManager::assetBundleVersion));
            co_await NextFrame();
        }
    }
    // Stored once every download has been started, not finished. If the routine stops earlier, the
    // old version stays in use.
    Prefs().SetInt(ChapterButton::giftVersionKey, AssetBundleManager::assetBundleVersion);
}

}  // namespace zendalo
