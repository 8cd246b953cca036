#pragma once

#include "frame/observers.h"
#include "runtime/animator.h"
#include "runtime/text.h"

namespace zendalo {

enum class ContentLoadState { None, Loading, Loaded };

enum class ContentLoadProgressMode {
    MoveTowardsEnd,  ///< At a steady pace, all the way.
    Lerp,            ///< Ever closer to the target, without reaching it.
};

/// The board that comes down over home while a chapter is prepared. Its progress is not measured: the download
/// raises a target at fixed milestones, and the fill eases towards it.
class ContentLoadManager final : public LanguageChangeObserver {
public:
    static void Describe(Type<ContentLoadManager>& type);

    static inline Singleton<ContentLoadManager> Instance;
    static inline Static<ContentLoadState> state;

    static bool IsLoading() { return state == ContentLoadState::Loading; }

    Ref<Image> progressCircleBar;
    Ref<Text> progressRateText, notificationText;
    Ref<Object> blackOutPanel;
    Ref<Animator> gearRotationAnimator, strollAnimator;

    Event<> OnContentLoadFinished;

    void Init();
    /// The target only rises, and MoveTowardsEnd, once set, stays.
    void SetProgressRateAtLeast(float rate, ContentLoadProgressMode mode);
    /// Sends the board up, which ends the session. Does nothing to an idle board.
    void StopLoadingContent();

    void SetActiveCanvas(bool isActive) { Get<Canvas>().SetEnabled(isActive); }
    void SetActiveBlackOutPanel(bool isActive) { blackOutPanel->SetActive(isActive); }
    void TurnOnLoopAnimation(bool isOn);
    void AnimateContentLoadBoardDown() { Get<Animator>().SetBool("down", true); }
    void AnimateContentLoadBoardUp() { Get<Animator>().SetBool("up", true); }

private:
    static constexpr auto slowLoadMethodName = "NotifySlowLoad", slowNetworkMethodName = "NotifySlowNetwork";
    static constexpr float slowLoadPopupDuration = 30, slowNetworkPopupDuration = 60;
    static constexpr float stepMultiplier = 0.3f;
    static constexpr float notificationDuration = 6;

    ContentLoadProgressMode contentLoadProgressMode = ContentLoadProgressMode::Lerp;
    float progressRate = 0;  ///< The target, in percent.
    float lastFillAmount = 0;
    bool isSlowLoadNotified = false;
    int notificationIndex = 0;
    double notificationChangeTime = 0;

    void OnStart() override;
    void OnUpdate() override;
    void UpdateObserver() override;
    void SetContentLoadStateToBeLoaded() { state = ContentLoadState::Loaded; }
    void SetProgressRateText(float fill);
    void NotifySlowLoad();
    void NotifySlowNetwork();
    void CancelSlowLoadNotificationInvoke() { CancelAllInvokes(); }
};

/// On the board's way down: then the download starts.
class ContentLoadAnimDownDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

/// On its way up: then the chapter starts, or, after a stop, home is in front again.
class ContentLoadAnimUpDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
