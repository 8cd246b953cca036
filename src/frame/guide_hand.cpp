#include "frame/guide_hand.h"

#include "runtime/input.h"

namespace zendalo {

void GuideHand::OnEnable() {
    isStarted = false;
    if (gesture) gesture->SetActive(false);
}

void GuideHand::OnUpdate() {
    if (!gesture) return;
    if (isStarted) {
        if (Pointer().isDown) gesture->SetActive(false);
        return;
    }
    // A destroyed piece no longer holds the hand back.
    if (waitsFor && !waitsFor->IsActive()) return;
    isStarted = true;
    gesture->SetActive(true);
}

}  // namespace zendalo
