#include "frame/guide_hand.h"

#include "runtime/input.h"

namespace zendalo {

void GuideHand::OnEnable() {
    isDismissed = false;
    if (gesture) gesture->SetActive(false);
}

bool GuideHand::IsHeldBack() const {
    // A piece that has been destroyed no longer holds the hand back.
    const auto isShown = [](const Ref<Object>& object) { return object && object->IsActive(); };
    return (waitsFor && !waitsFor->IsActive()) || std::ranges::any_of(yieldsTo, isShown);
}

void GuideHand::OnUpdate() {
    if (!gesture || isDismissed) return;
    if (!gesture->IsActiveSelf()) {
        if (!IsHeldBack()) gesture->SetActive(true);
        return;
    }
    // Until the hand fades in, a tap is no answer to it; but a finger that is still down when it comes is a stroke
    // that the child has begun, which the hand must not play over.
    const bool isSeen = !hand || hand->opacity > 0;
    if (isSeen && (Pointer().isDown || Pointer().isHeld)) isDismissed = true;
    if (isDismissed || IsHeldBack()) gesture->SetActive(false);
}

}  // namespace zendalo
