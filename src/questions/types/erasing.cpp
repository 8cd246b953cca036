/*
 * Fades the cover under a held, moving pointer. ErasingQManager works out in its own update
 * whether the movement counts as dragging; a cover that is faint enough tags itself and has the
 * manager check the list that covers join on being enabled.
 */
#include "questions/types/erasing.h"

#include "frame/widgets.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

// A full alpha of 1 reaches 0.3 after 0.7 / 5 = 0.14 seconds of rubbing; the rest then vanishes at
// once.
constexpr float alphaPerSecond = 5, erasedAlpha = 0.3f;
constexpr float leastMovementPixels = 1;

}  // namespace

void ErasingQObject::OnEnable() {
    eqManager = Ancestor<ErasingQManager>(2);
    eqManager->eqObjects.emplace_back(this);
}

void ErasingQObject::OnUpdate() {
    if (!Pointer().isHeld || !eqManager->isDragging || !eqManager->AcceptsInput() || Owner().tag == "True") return;
    auto& collider = Get<Collider>();
    if (ColliderAt(PointerInWorld()) != &collider) return;
    float& alpha = Get<SpriteRenderer>().color.a;
    alpha -= alphaPerSecond * DeltaTime();
    if (alpha > erasedAlpha) return;
    alpha = 0;
    Owner().tag = "True";
    collider.SetEnabled(false);
    eqManager->ConfirmAnswer();
    ButtonClickSoundPlayer::GetInstance().Play();
}

void ErasingQManager::OnUpdate() {
    const Vec2 movement = glm::abs(Pointer().movement);
    isDragging = std::max(movement.x, movement.y) >= leastMovementPixels;
}

void ErasingQManager::ConfirmAnswer() {
    if (!std::ranges::all_of(eqObjects, [](const auto& cover) { return cover->Owner().tag == "True"; })) return;
    // Emptied before Solve, so that covers enabled afterwards start a new list.
    eqObjects.clear();
    Solve();
}

}  // namespace zendalo
