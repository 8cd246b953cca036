#pragma once

#include "runtime/animator.h"
#include "runtime/audio.h"
#include "runtime/controls.h"

namespace zendalo {

class ChapterButton;

/// The scene "Home", which stays loaded for the whole run. Its coming to the front is where the whole app meets:
/// sessions end, reports are stored, pop-ups open and uploads start on the two focus events.
class HomeController final : public Component {
public:
    static void Describe(Type<HomeController>& type);

    static inline Singleton<HomeController> instance;
    static inline Static<bool> isFocused;
    /// A lesson report waits to pop up at the next focus.
    static inline Static<bool> isSorvantiReportReady;
    /// Raised each time home comes to the front: before it is shown, and after.
    static inline Static<Event<>> OnHomeSceneFocusedBefore, OnHomeSceneFocused;

    /// In front, with no session loading or playing.
    static bool IsIdleInFront();
    /// The story, question or game scene has its handler.
    static bool IsSessionSceneOpen();

    Ref<Canvas> canvas;
    Ref<ScrollView> scrollView;
    Ref<Object> chBtnsContainer;
    Ref<Object> blockPanel;
    Ref<Object> gettingContentsLight;
    Ref<Object> directMessageButton;
    Ref<Text> userLevelText;
    Ref<AudioSource> backgroundMusicAudio, sessionClearEffectAudio;

    /// Of the backgrounds now on the map.
    std::vector<Ref<Animator>> charAnimators;
    bool isScrollViewInitialized = false;

    void FocusHomeScene();
    /// With false, first unloads the session's scenes.
    void ReturnToHome(bool isHomeFocused);

    void SetActiveBlockPanel(bool isActive) { blockPanel->SetActive(isActive); }
    void SetActiveCanvas(bool isActive) { canvas->SetEnabled(isActive); }
    void PlayBackgroundMusic(bool isForPlay);
    void StopScroll() { scrollView->velocity = {}; }
    /// Also shows the block panel, whatever the argument.
    void AnimateFadeOut(bool active);
    /// The characters on the map cheer while a chapter starts.
    void AnimateCharacters(bool isStarting);

    /// Null when that chapter is not on the map.
    ChapterButton* FindChapterButton(int chapterIndex) const;

    /// Redraws the map from the stored record, without a state update.
    void SetHomeConfiguration();
    void RefreshChapterButtonStates() { StartRoutine(RefreshChapterButtons()); }
    void SetLightEffectOnGettingContentsButton();
    /// Scrolls to the open chapter, and stops listening for changes of the record.
    void InitScrollViewToLastChapterButton();
    void SetUserLevelToParentButton();
    void DownloadGiftsAssetBundles() { StartRoutine(DownloadGifts()); }

    void OnParentsButtonClicked();
    void OnLevelButtonClicked();
    void OnDirectMessageButtonClicked();

private:
    bool isExitAsked = false;

    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnUpdate() override;
    void Init(const std::string& unloadedScene);
    /// The terms come first for a family that has not agreed to them yet.
    void LoadIntroScene();
    void UnloadSplashScene();
    /// Once a run: applies the answer to a recovery request that an earlier run sent.
    void CheckContentsRecoveryRequest();
    void CheckUserContentsDataStatesUpdateCondition();

    // Home's own focus listeners, in their order.
    void CheckContentControlStatus();
    void CheckFirstProfilePopupCondition();
    void CheckSorvantiReportPopupCondition() { StartRoutine(PopSorvantiReportWhenDue()); }
    void CheckGiftPopup() { StartRoutine(ShowGiftPopupWhenDue()); }
    void CheckRenewalUpdateNotice();
    void ExecuteGarbageCollect();

    Routine WaitForClearSound();
    Routine PopSorvantiReportWhenDue();
    void PopSorvantiReport();
    Routine ShowGiftPopupWhenDue();
    void ShowGiftPopup();
    Routine RefreshChapterButtons();
    Routine DownloadGifts();

    // The testers' taps. Each count falls back to 0 a while after its last tap.
    int secretRoomClickCount = 0, quickClearClickCount = 0;

    void CheckAdminTap();
    void CountAdminTap(int& count, std::string_view resetMethod);
    void SetSecretRoomClickCount();
    void SetQuickClearClickCount();
    void ResetSecretRoomClickCount() { secretRoomClickCount = 0; }
    void ResetQuickClearClickCount() { quickClearClickCount = 0; }
    void QuickClearLastOpenedEduSession();
    /// Returns whether it did.
    bool OpenAdminBoardIfAsked();
};

}  // namespace zendalo
