/*
 * Toggles pieces and judges the selection once it is as large as the number of pieces tagged
 * "True". The manager changes the tapped piece, gathers the step's pieces afresh and hands the
 * verdict to Solve or Fail. The reset after a wrong answer unselects them and makes their buttons
 * work again.
 */
#include "questions/types/click_multiple.h"

#include "frame/debug_logger.h"
#include "runtime/controls.h"

namespace zendalo {

void ClickMultipleQObject::SetSelected(bool selected, bool isMarked) {
    constexpr float selectedScale = 1.1f;
    isSelected = selected;
    if (auto* idle = Find<Animator>()) idle->SetEnabled(!selected);
    // Scaled from the saved size, so repeated calls do not add up: a piece at 1.0 goes to 1.1 and
    // back to 1.0.
    Owner().localScale = defaultScale * (selected && isMarked ? selectedScale : 1);
    if (!isMarked) return;
    if (selectedImage) selectedImage->SetActive(selected);
    else DebugLogger::Log("The selected image is not set.");
}

void ClickMultipleQManager::Describe(Type<ClickMultipleQManager>& type) {
    type.Extends<QuestionManager>();
    type.Method("OnButtonClicked", &ClickMultipleQManager::OnButtonClicked);
}

std::vector<ClickMultipleQObject*> ClickMultipleQManager::Pieces() const {
    std::vector<ClickMultipleQObject*> pieces;
    for (const Ref<Object>& element : GetCurDerivedQuestion().elementGOs)
        pieces.push_back(&element->Get<ClickMultipleQObject>());
    return pieces;
}

void ClickMultipleQManager::OnButtonClicked(ClickMultipleQObject& qObject) {
    if (!AcceptsInput()) return;
    qObject.SetSelected(!qObject.isSelected, !isClickOneQ());
    const std::vector<ClickMultipleQObject*> pieces = Pieces();
    if (std::ranges::count_if(pieces, &ClickMultipleQObject::isSelected) != answerCount()) return;

    // Keeps the selection from changing while the verdict is delayed.
    for (ClickMultipleQObject* piece : pieces) piece->Get<Button>().interactable = false;
    // The numbers already match, so no wrong piece selected means that all right ones are. With
    // three right pieces, two right and one wrong fail on the third tap.
    const bool isRight = std::ranges::all_of(
        pieces, [](const auto* piece) { return !piece->isSelected || piece->Owner().tag == "True"; });
    const float delay = isClickOneQ() ? 0 : verdictSeconds;
    isRight ? Solve(delay) : Fail(delay);
}

void ClickMultipleQManager::ResetAfterWrongAnswer() {
    for (ClickMultipleQObject* piece : Pieces()) {
        piece->SetSelected(false, !isClickOneQ());
        piece->Get<Button>().interactable = true;
    }
}

}  // namespace zendalo
