/*
 * Runs the introduction: a row of full-screen pages that scroll sideways, and the step from there
 * to the home screen. The slide part lays the pages out and turns drags or requested indices into
 * an animated scroll. The controller picks the content for the language, advances the pages when
 * nobody touches the screen, and finally unloads the scene and records the agreement. Both rely on
 * curSlideIndex, which changes as soon as a move begins, not when its scroll ends.
 */
#include "frame/intro_controller.h"

#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "frame/widgets.h"
#include "runtime/world.h"

namespace zendalo {

void IntroUISlide::OnCreate() {
    scrollRect = Get<ScrollView>();
    scrollRect->OnDragBegan.Add(this, &IntroUISlide::OnBeginDrag);
    scrollRect->OnDragEnded.Add(this, &IntroUISlide::OnEndDrag);
    LayOutPages();
}

void IntroUISlide::LayOutPages() {
    if (std::exchange(pageWidth, Constants::ScreenWidth()) == pageWidth) return;
    const float height = Constants::defaultResolution.y;
    scrollRect->content->sizeDelta = {pageWidth * static_cast<float>(pageCount()), height};
    for (int i = 0; i < pageCount(); ++i) {
        imagePanels[i]->sizeDelta = {pageWidth, height};
        imagePanels[i]->SetLocalPosition(Vec2(pageWidth * static_cast<float>(i), 0));
    }
    // A new width changes the content's extent, so the scroll position is set again to keep the
    // current page in view.
    scrollRect->SetNormalizedPosition({PositionOf(curSlideIndex), 0});
}

void IntroUISlide::OnBeginDrag() {
    // A scroll still under way would otherwise pull against the finger.
    StopAllRoutines();
    dragBeginPos = scrollRect->NormalizedPosition().x;
}

void IntroUISlide::OnEndDrag() {
    // A drag has to cover this share of the scroll range to turn a page. With 4 pages it is 0.05:
    // a drag of 0.06 goes one page on, one of 0.03 settles back. However long the drag, it moves
    // at most one page.
    const float scrollDistanceLowerLimit = 0.2f / static_cast<float>(pageCount());
    const float distance = scrollRect->NormalizedPosition().x - dragBeginPos;
    MoveSlide(curSlideIndex + (std::abs(distance) < scrollDistanceLowerLimit ? 0 : distance > 0 ? 1 : -1));
}

void IntroUISlide::MoveSlide(int targetSlideIndex) {
    // Clamping makes a drag beyond the first or last page scroll back to that page.
    curSlideIndex = std::clamp(targetSlideIndex, 0, pageCount() - 1);
    // Two scrolls with different targets would keep undoing each other's steps.
    StopAllRoutines();
    StartRoutine(ScrollTo(PositionOf(curSlideIndex)));
}

Routine IntroUISlide::ScrollTo(float target) {
    const float scrollSpeed = 0.01f * static_cast<float>(pageCount());  // A frame.
    // Ends only on exact equality, so it relies on MoveTowards landing on the target instead of
    // stepping past it. With 4 pages a step is 0.04, and a distance of 0.2 takes about 5 frames.
    for (float position = scrollRect->NormalizedPosition().x; position != target;) {
        co_await NextFrame();
        position = MoveTowards(position, target, scrollSpeed);
        scrollRect->SetNormalizedPosition({position, 0});
    }
}

void IntroController::Describe(Type<IntroController>& type) {
    type.Field("startButton", &IntroController::startButton);
    type.Field("introUISlide", &IntroController::introUISlide);
    type.Field("privacyPolicyKorean", &IntroController::privacyPolicyKorean);
    type.Field("privacyPolicyEnglish", &IntroController::privacyPolicyEnglish);
    type.Field("termsOfUseKorean", &IntroController::termsOfUseKorean);
    type.Field("termsOfUseEnglish", &IntroController::termsOfUseEnglish);
    type.Field("collabText", &IntroController::collabText);
    type.Field("logos", &IntroController::logos);
    type.Field("termsOfUseContentRect", &IntroController::termsOfUseContentRect);
    type.Method("MoveSlide", &IntroController::MoveSlide);
    type.Method("MoveToHomeScene", &IntroController::MoveToHomeScene);
}

void IntroController::OnCreate() {
    AnalyticsManager::GetInstance().LogOnce("first_intro_view");
    isFocused = true;
    startTimeForNoResponse = Now();
}

void IntroController::OnStart() {
    // Every language other than Korean, Khmer included, gets the English texts.
    const bool isKorean = ApplicationController::Language() == NameOf(Language::Korean);
    privacyPolicyKorean->SetActive(isKorean);
    privacyPolicyEnglish->SetActive(!isKorean);
    for (const Ref<Object>& part : termsOfUseKorean) part->SetActive(isKorean);
    for (const Ref<Object>& part : termsOfUseEnglish) part->SetActive(!isKorean);
    // The two texts differ in length, so the scrollable area needs its own height for each.
    termsOfUseContentRect->sizeDelta.y = isKorean ? koreanTermsHeight : englishTermsHeight;
    collabText->SetActive(isKorean);
    for (const Ref<Object>& logo : logos) logo->SetActive(isKorean);
}

void IntroController::OnUpdate() {
    const int next = introUISlide->curSlideIndex + 1;
    // The last page has no successor and stays until the user acts.
    if (next != introUISlide->pageCount() && Now() - startTimeForNoResponse >= autoAdvanceSeconds) {
        startTimeForNoResponse = Now();
        MoveSlide(next);
    }
    // A press restarts the wait, so that a page does not turn by itself right after a touch.
    if (Pointer().isDown) startTimeForNoResponse = Now();
}

void IntroController::MoveSlide(int targetSlideIndex) {
    // The automatic advance comes through here too and so also plays the click.
    ButtonClickSoundPlayer::GetInstance().Play();
    introUISlide->MoveSlide(targetSlideIndex);
}

void IntroController::MoveToHomeScene() {
    ButtonClickSoundPlayer::GetInstance().Play();
    // Disabled first, so that a second tap cannot run this again.
    startButton->interactable = false;
    isFocused = false;
    World::Current().UnloadScene("Intro");
    ApplicationController::SetIsIntroAgreementAgreed(true);
}

}  // namespace zendalo
