/*
 * Drives the loading board from its way down to the start of the session or the return to home.
 * Init sets the state to Loading and sends the board down; when that animation ends, the download
 * begins and raises the progress target. OnUpdate moves the fill towards the target and, once it
 * is full, raises OnContentLoadFinished, which marks the state Loaded and sends the board up. At
 * the end of the way up the shared state decides: Loaded starts the session, None ends it.
 */
#include "sessions/content_load_manager.h"

#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

constexpr std::array notificationStatementKeys{"contents_load_statement_3g", "contents_load_statement_mail",
                                               "contents_load_statement_insta"};

}  // namespace

void ContentLoadManager::Describe(Type<ContentLoadManager>& type) {
    type.Field("progressCircleBar", &ContentLoadManager::progressCircleBar);
    type.Field("progressRateText", &ContentLoadManager::progressRateText);
    type.Field("notificationText", &ContentLoadManager::notificationText);
    type.Field("blackOutPanel", &ContentLoadManager::blackOutPanel);
    type.Field("gearRotationAnimator", &ContentLoadManager::gearRotationAnimator);
    type.Field("strollAnimator", &ContentLoadManager::strollAnimator);
    // Invoke is given these same two names, so they have to be registered here.
    type.Method(slowLoadMethodName, &ContentLoadManager::NotifySlowLoad);
    type.Method(slowNetworkMethodName, &ContentLoadManager::NotifySlowNetwork);
}

void ContentLoadManager::OnStart() {
    Instance = this;
    // Picked before the base class's OnStart runs, since UpdateObserver reads the index.
    notificationIndex = Dice().IndexIn(notificationStatementKeys);
    OnContentLoadFinished.Add(this, &ContentLoadManager::CancelSlowLoadNotificationInvoke);
    OnContentLoadFinished.Add(this, &ContentLoadManager::AnimateContentLoadBoardUp);
    OnContentLoadFinished.Add(this, &ContentLoadManager::SetContentLoadStateToBeLoaded);
    LanguageChangeObserver::OnStart();
}

void ContentLoadManager::UpdateObserver() {
    notificationText->text = Localized(notificationStatementKeys.at(notificationIndex));
    notificationText->font = LocalizationManager::instance->GetLocalizedFont();
}

void ContentLoadManager::Init() {
    CancelSlowLoadNotificationInvoke();
    state = ContentLoadState::Loading;
    isSlowLoadNotified = false;
    // Needed for each load, because SetProgressRateAtLeast does not leave MoveTowardsEnd again.
    contentLoadProgressMode = ContentLoadProgressMode::Lerp;
    notificationChangeTime = Now() + notificationDuration;
    progressCircleBar->fillAmount = lastFillAmount = progressRate = 0;
    SetProgressRateText(0);
    SetActiveCanvas(true);
    HomeController::instance->StopScroll();
    AnimateContentLoadBoardDown();
    SetActiveBlackOutPanel(true);
    TurnOnLoopAnimation(true);
}

void ContentLoadManager::SetProgressRateAtLeast(float rate, ContentLoadProgressMode mode) {
    if (contentLoadProgressMode != ContentLoadProgressMode::MoveTowardsEnd) contentLoadProgressMode = mode;
    progressRate = std::max(progressRate, rate);
}

void ContentLoadManager::StopLoadingContent() {
    if (state == ContentLoadState::None) return;
    // Set before the board goes up, because ContentLoadAnimUpDetection reads it to tell a stop
    // from a finished load.
    state = ContentLoadState::None;
    CancelSlowLoadNotificationInvoke();
    ChapterButton::isChapterLoadingInProgress = false;
    AnimateContentLoadBoardUp();
}

void ContentLoadManager::TurnOnLoopAnimation(bool isOn) {
    gearRotationAnimator->SetBool("rotate", isOn);
    strollAnimator->SetBool("stroll", isOn);
}

void ContentLoadManager::SetProgressRateText(float fill) {
    // The cast cuts off decimals: 0.999 shows 99%, and 100% waits for a full circle.
    progressRateText->text = std::to_string(static_cast<int>(fill * 100)) + "%";
}

void ContentLoadManager::OnUpdate() {
    if (!IsLoading()) return;
    // With a DeltaTime of 0.02 the step is 0.006. Lerp covers that share of the remaining gap and
    // so slows down near the target; MoveTowards adds up to 0.006 of the whole circle per frame.
    const float step = stepMultiplier * DeltaTime(), targetRatio = progressRate / 100;
    float& fill = progressCircleBar->fillAmount;
    fill = contentLoadProgressMode == ContentLoadProgressMode::Lerp ? glm::mix(fill, targetRatio, step)
                                                                    : MoveTowards(fill, targetRatio, step);
    if (fill > lastFillAmount) SetProgressRateText(lastFillAmount = fill);

    constexpr float nearlyFull = 0.99f;
    // A Lerp towards 100 can linger between 0.99 and 1, and this notice is for that case.
    // IsInvoking keeps later frames from queuing it again, and finishing or stopping cancels it.
    if (fill >= nearlyFull && !isSlowLoadNotified && !IsInvoking(slowLoadMethodName))
        Invoke(slowLoadMethodName, slowLoadPopupDuration);
    // The handlers set the state to Loaded, so the next frame returns at the top and one load does
    // not raise the event twice.
    if (fill >= 1) OnContentLoadFinished.Raise();

    if (Now() > notificationChangeTime) {
        notificationIndex = (notificationIndex + 1) % static_cast<int>(notificationStatementKeys.size());
        notificationChangeTime += notificationDuration;
        UpdateObserver();
    }
}

void ContentLoadManager::NotifySlowLoad() {
    // Keeps OnUpdate from queuing this notice again while the fill stays near the end.
    isSlowLoadNotified = true;
    ShowNotice("contents_load_slow_load");
    Invoke(slowNetworkMethodName, slowNetworkPopupDuration);
}

void ContentLoadManager::NotifySlowNetwork() {
    ShowNotice("contents_load_slow_network");
    StopLoadingContent();
}

void ContentLoadAnimDownDetection::OnStateExit(Animator& animator) {
    animator.SetBool("down", false);
    ContentsController::Instance->DownloadEduSession();
}

void ContentLoadAnimUpDetection::OnStateExit(Animator& animator) {
    ContentLoadManager& board = *ContentLoadManager::Instance;
    animator.SetBool("up", false);
    board.SetActiveCanvas(false);
    board.SetActiveBlackOutPanel(false);
    board.TurnOnLoopAnimation(false);
    // The exchange leaves None behind for the next load and yields the old state for the choice.
    if (std::exchange(*ContentLoadManager::state, ContentLoadState::None) == ContentLoadState::None) {
        HomeController::instance->FocusHomeScene();
        ContentsController::Instance->Exit();
    } else {
        HomeController::instance->AnimateCharacters(true);
        ContentsController::Instance->AnimateSessionStartEffect();
    }
}

}  // namespace zendalo
