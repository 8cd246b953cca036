/*
 * Judges hits on moles that drift, animate, change places or stay still. A press looks for the
 * topmost sprite at the pointer, shows that mole as pressed, waits a moment and hands it to the
 * manager, which goes by its tag. Progress is kept in one of three ways: a limit counting down, a
 * row of markers that fills and empties, or the number of "True" moles left after each removal.
 * The moles register with the manager as they are created, so its instance must be set before
 * that.
 */
#include "questions/types/whack_a_mole.h"

#include "frame/debug_logger.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

using Category = WhackAMoleQManager::Category;

WhackAMoleQManager& Manager() { return *WhackAMoleQManager::instance; }

/// The mole that is drawn on top at that point. Null if what is there is not a mole.
WhackAMoleQObject* TopMoleAt(Vec2 point) {
    const SpriteRenderer* top = nullptr;
    for (const Collider* collider : CollidersAt(point)) {
        const auto* renderer = collider->Find<SpriteRenderer>();
        // One collider without a sprite at that point voids the whole search, even if a mole is
        // there too.
        if (!renderer) return nullptr;
        // With equal sorting orders the first one found stays: of 2, 5 and 5 the first 5 wins.
        if (!top || renderer->sortingOrder > top->sortingOrder) top = renderer;
    }
    return top ? top->Find<WhackAMoleQObject>() : nullptr;
}

}  // namespace

void WhackAMoleQObject::Describe(Type<WhackAMoleQObject>& type) {
    type.Extends<SpriteButton>();
    type.Field("periodDuration", &WhackAMoleQObject::periodDuration);
    type.Field("moveSpeed", &WhackAMoleQObject::moveSpeed);
    type.Field("fixedX", &WhackAMoleQObject::fixedX);
    type.Field("fixedY", &WhackAMoleQObject::fixedY);
    type.Method("MouseDownEffect", &WhackAMoleQObject::MouseDownEffect);
}

void WhackAMoleQObject::OnCreate() {
    SpriteButton::OnCreate();
    Manager().whackAMoleQObjects.emplace_back(this);
    bounds = RoomWithin(*Manager().bgRectTrans, Owner());
    // In the other categories animCont stays empty, which is how UpdateObjectPosition knows to
    // leave the animator alone.
    if (Manager().qCategory != Category::RandomAnimating) return;
    animCont = Get<Animator>().controller;
    Get<Animator>().speed = moveSpeed;
}

void WhackAMoleQObject::OnEnable() {
    SpriteButton::OnEnable();
    // The first physics step after this moment already picks a goal for the drift.
    periodChangeTime = Now();
    // UpdateObjectPosition and ConfirmAnswer change the alpha and the collider for a while, so
    // both are set afresh in case the mole was disabled in between.
    spriteRenderer->color.a = 1;
    Get<Collider>().SetEnabled(true);
    if (Manager().qCategory != Category::HiddenPicture) StartRoutine(UpdateObjectPosition());
}

Routine WhackAMoleQObject::UpdateObjectPosition() {
    // While this is set, OnTriggerStay starts no second move.
    isTriggered = true;
    spriteRenderer->color.a = 0;
    // Without its controller the animation cannot override the new position; it is put back once
    // the mole has been placed.
    if (animCont) Get<Animator>().controller = nullptr;
    co_await NextFrame();
    Owner().SetLocalPosition(RandomPlaceIn(bounds, fixedX, fixedY));
    co_await NextFrame();
    isTriggered = false;
    if (animCont) Get<Animator>().controller = animCont;
    spriteRenderer->color.a = 1;
}

void WhackAMoleQObject::OnPhysicsStep() {
    if (Manager().qCategory != Category::RandomMoving || Now() <= periodChangeTime) return;
    // Adding the period, instead of starting from the current time, keeps late steps from shifting
    // the schedule: enabled at 10 with a period of 1.5, the changes fall due at 10, 11.5 and 13.
    periodChangeTime += periodDuration;
    newPosition = RandomPlaceIn(bounds, fixedX, fixedY);
}

void WhackAMoleQObject::OnUpdate() {
    if (newPosition)
        Owner().SetLocalPosition(MoveTowards(Vec2(Owner().LocalPosition()), *newPosition, moveSpeed * DeltaTime()));
}

void WhackAMoleQObject::OnTriggerStay(Collider& other) {
    if (Manager().qCategory == Category::RandomAnimating && other.Owner().tag == "Finish" && !isTriggered)
        StartRoutine(UpdateObjectPosition());
}

void WhackAMoleQObject::OnPress() {
    // The mole that gets the press may lie under another one, so the hit goes to the one drawn on
    // top.
    WhackAMoleQObject* winner = TopMoleAt(PointerInWorld());
    if (winner && Manager().AcceptsInput()) StartRoutine(ConfirmAnswer(*winner));
}

Routine WhackAMoleQObject::ConfirmAnswer(Ref<WhackAMoleQObject> winner) {
    constexpr float pressedSeconds = 0.1f;
    winner->MouseDownEffect();
    ButtonClickSoundPlayer::GetInstance().Play();
    // This mole takes no second press until the first has been dealt with.
    Get<Collider>().SetEnabled(false);
    co_await Seconds(pressedSeconds);
    // The winner may have been destroyed during the wait, so the reference is tested again.
    if (winner) {
        // The release goes to the mole that took the press, which need not be the one that was dimmed.
        if (winner.Get() != this) winner->OnRelease();
        Manager().ConfirmAnswer(*winner);
    }
    co_await NextFrame();
    Get<Collider>().SetEnabled(true);
}

void WhackAMoleQGridLayOutGroup::OnCreate() {
    for (Object* marker : Owner().Child(1).Children()) presets.emplace_back(marker)->SetActive(false);
    Manager().whackAMoleQGridLayOutGroup = this;
    // The number of markers replaces the limit that was set on the manager.
    Manager().answerCountLimit = static_cast<int>(presets.size());
}

void WhackAMoleQManager::Describe(Type<WhackAMoleQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("bgRectTrans", &WhackAMoleQManager::bgRectTrans);
    type.Field("qCategory", &WhackAMoleQManager::qCategory);
    type.Field("questionCountMode", &WhackAMoleQManager::questionCountMode);
    type.Field("answerCountLimit", &WhackAMoleQManager::answerCountLimit);
    type.Field("isForPop", &WhackAMoleQManager::isForPop);
    type.Method("ResetCountLimit", &WhackAMoleQManager::ResetCountLimit);
}

void WhackAMoleQManager::OnCreate() {
    instance = this;
    // Hits count answerCountLimit down, so its starting value is kept for the next round.
    countLimitForReset = answerCountLimit;
}

void WhackAMoleQManager::ConfirmAnswer(WhackAMoleQObject& qObject) {
    // Time has passed since the check in OnPress, and another hit may have settled the step
    // meanwhile.
    if (!AcceptsInput()) return;
    if (qCategory != Category::HiddenPicture && !isForPop) {
        // All moles change places after a hit, right or wrong, and not just the one that was hit.
        for (const auto& mole : whackAMoleQObjects) StartRoutine(mole->UpdateObjectPosition());
    }
    const std::string& tag = qObject.Owner().tag;
    if (questionCountMode == WhackAMoleCountMode::Stack) return StackModeConfirmAnswer(tag);
    if (tag == "False") return Fail();
    if (tag != "True") return DebugLogger::Log("The tag of the WAMQObject is not set properly.");

    if (isForPop) Pop(qObject);
    else --answerCountLimit;
    if (answerCountLimit > 0) return;
    // The limit is at 0 here and must be restored, or the first right hit of the next round would
    // solve it.
    ResetCountLimit();
    Solve();
}

void WhackAMoleQManager::Pop(WhackAMoleQObject& qObject) {
    qObject.Owner().Destroy();
    std::erase_if(GetCurDerivedQuestion().elementGOs, [&](const auto& each) { return each.Get() == &qObject.Owner(); });
    std::erase_if(whackAMoleQObjects, [&](const auto& mole) { return mole.Get() == &qObject; });
    // The count comes after the erasing, or the mole just hit would still be counted: of 3 "True"
    // moles, 2 must remain.
    answerCountLimit = static_cast<int>(
        std::ranges::count_if(whackAMoleQObjects, [](const auto& mole) { return mole->Owner().tag == "True"; }));
}

void WhackAMoleQManager::StackModeConfirmAnswer(const std::string& tag) {
    constexpr float pauseSeconds = 0.3f;
    const auto& markers = whackAMoleQGridLayOutGroup->presets;
    if (tag == "False" && currentCount == 0) return Fail();
    // currentCount is also the index of the next marker to show, so it is lowered before hiding
    // and raised after showing. With 3 markers, the hits True, True, False, True, True give 1, 2,
    // 1, 2, 3 and solve the step.
    if (tag == "False") markers.at(--currentCount)->SetActive(false);
    if (tag == "True") markers.at(currentCount++)->SetActive(true);
    if (currentCount < answerCountLimit) return;

    // With the moles hidden, none can be hit during the pause before the step is solved.
    for (const auto& mole : whackAMoleQObjects) mole->Owner().SetActive(false);
    currentCount = 0;
    Solve(pauseSeconds);
}

}  // namespace zendalo
