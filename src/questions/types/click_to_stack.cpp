/*
 * Adds pictures to a grid in the amounts tapped until all of them are shown. The holder gives the
 * manager the grid's size when created; AddCount then raises the count, and the holder shows the
 * new pictures. Going past the size fails, and the reset empties the grid and the count.
 */
#include "questions/types/click_to_stack.h"

#include "frame/widgets.h"
#include "runtime/animator.h"
#include "runtime/controls.h"
#include "runtime/world.h"

namespace zendalo {

void ClickToStackQAnswerInfoHolder::Init() {
    countText = Owner().Child(2).Get<Text>();
    for (Object* picture : Owner().Child(1).Children()) {
        presets.emplace_back(picture);
        presetDefaultPosition.push_back(picture->anchoredPosition);
    }
    ClickToStackQManager& manager = *ClickToStackQManager::Instance;
    manager.clickToStackQAnswerInfoHolder = this;
    manager.answerCount = static_cast<int>(presets.size());
    // Comes last, since it needs the pictures, their places and the text gathered above.
    ResetQuestionAnswer();
}

void ClickToStackQAnswerInfoHolder::OpenAnswerImage(int count) {
    const int reached = ClickToStackQManager::Instance->currentCount;
    // The manager has already added the count: going from 3 to 5 with a count of 2 shows indices 3
    // and 4.
    for (int i = reached - count; i < reached; ++i) {
        presets.at(i)->SetActive(true);
        if (presetAppear == PresetAppear::TopToBottom) StartRoutine(DropAnimationCoroutine(presets.at(i)));
    }
    countText->text = std::to_string(reached);
}

void ClickToStackQAnswerInfoHolder::ResetAnswerImage() {
    // A drop still running would go on moving its picture after the place is restored.
    StopAllRoutines();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        presets[i]->anchoredPosition = presetDefaultPosition[i];
        presets[i]->SetActive(false);
    }
}

void ClickToStackQAnswerInfoHolder::ResetQuestionAnswer() {
    ResetAnswerImage();
    ClickToStackQManager::Instance->currentCount = 0;
    countText->text = "0";
}

Routine ClickToStackQAnswerInfoHolder::DropAnimationCoroutine(Ref<Object> dropObject) {
    constexpr float dropHeight = 200, dropSeconds = 1;
    const float place = dropObject->anchoredPosition.y;
    dropObject->anchoredPosition.y += dropHeight;
    for (float elapsed = 0; elapsed <= dropSeconds;) {
        co_await NextFrame();
        elapsed += DeltaTime();
        float& y = dropObject->anchoredPosition.y;
        // Moves on from the current height by a growing share: at half a second it covers half of
        // what is left. The share ends at 1, which puts the picture exactly on its place.
        y = std::lerp(y, place, std::min(elapsed / dropSeconds, 1.f));
    }
}

void ClickToStackQManager::Describe(Type<ClickToStackQManager>& type) {
    type.Extends<QuestionManager>();
    type.Method("AddCount", &ClickToStackQManager::AddCount);
}

void ClickToStackQManager::AddCount(int count) {
    if (!AcceptsInput()) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    currentCount += count;
    // Tested before any picture is shown, so indices stay within the grid: 8 of 10 plus 5 gives 13
    // and fails.
    if (currentCount > answerCount) return Fail();

    clickToStackQAnswerInfoHolder->OpenAnswerImage(count);
    if (currentCount != answerCount) return;
    CorrectElementButtonInteractable();
    Solve(fullGridSeconds);
}

void ClickToStackQManager::CorrectElementButtonInteractable() {
    for (const Ref<Object>& element : GetCurDerivedQuestion().elementGOs) {
        element->Get<Button>().interactable = false;
        if (auto* idle = element->Find<Animator>()) {
            idle->SetEnabled(false);
            idle->Rebind();
        }
    }
}

void ClickToStackQManager::ResetAfterWrongAnswer() { clickToStackQAnswerInfoHolder->ResetQuestionAnswer(); }

}  // namespace zendalo
