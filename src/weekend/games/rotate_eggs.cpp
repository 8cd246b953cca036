/*
 * Runs a puzzle in which the pieces of an egg are turned until they stand upright. ResetQuestion
 * gathers and dresses the pieces, PlayBeginAnimation gives them random target angles, and they
 * turn themselves there; the last to arrive, or the end of the tutorial, opens the question. From
 * then on the manager marks which piece is held, while the piece drags, snaps and judges itself
 * and reports through ConfirmAnswer. The flags isBeginAnimEnd, isQuestionReady, isShowingTutorial
 * and isRotationSet carry this order, so each must change at its place in the sequence.
 */
#include "weekend/games/rotate_eggs.h"

#include <fmt/core.h>

#include "frame/widgets.h"
#include "runtime/input.h"
#include "runtime/world.h"

namespace zendalo {

namespace {

/// The difference from `from` to `to` along the shorter way, in (-180, 180].
float ShorterWay(float from, float to) {
    const float turn = NormalizeDegrees(to - from);
    return turn > 180 ? turn - 360 : turn;
}

/// Two rotations about z count as one when they differ by less than this many degrees.
constexpr float sameRotation = 0.162f;

}  // namespace

void RotateEggsEQManager::Describe(Type<RotateEggsEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("eggs", &RotateEggsEQManager::eggs);
    type.Field("brokenEggs", &RotateEggsEQManager::brokenEggs);
    type.Field("rewards", &RotateEggsEQManager::rewards);
    type.Field("fixedEgg", &RotateEggsEQManager::fixedEgg);
    type.Field("brokenEgg", &RotateEggsEQManager::brokenEgg);
    type.Field("reward", &RotateEggsEQManager::reward);
    type.Field("rewardLight", &RotateEggsEQManager::rewardLight);
    type.Field("crackMask", &RotateEggsEQManager::crackMask);
    type.Field("lightPanel", &RotateEggsEQManager::lightPanel);
    type.Field("stars", &RotateEggsEQManager::stars);
    type.Field("tutorialObject", &RotateEggsEQManager::tutorialObject);
    type.Field("isTutorialLoad", &RotateEggsEQManager::isTutorialLoad);
}

void RotateEggsEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    DivideEggImagesToNestedList();
    OnReset.Add(this, &RotateEggsEQManager::ReserQuestionWrapper);
    correctAudio = AudioAt(0);
    eggRotatingAudio = AudioAt(1);
    eggDraggingAudio = AudioAt(2);
}

void RotateEggsEQManager::DivideEggImagesToNestedList() {
    // Four sprites make one egg, and an incomplete group at the end is left out: ten sprites give
    // two groups. Group i belongs to brokenEggs[i].
    for (std::size_t first = 0; first + 4 <= eggs.size(); first += 4)
        eggLists.emplace_back(eggs.begin() + static_cast<std::ptrdiff_t>(first),
                              eggs.begin() + static_cast<std::ptrdiff_t>(first + 4));
}

Routine RotateEggsEQManager::ResetQuestion() {
    isCorrectAnswer = isBeginAnimEnd = isQuestionReady = isShowingTutorial = false;
    questionAnimator->SetBool("end", false);
    while (questionAnimator->IsEnabled()) co_await NextFrame();
    fixedEgg->Owner().SetActive(true);
    for (Object* hidden : {&brokenEgg->Owner(), &*crackMask, &reward->Owner(), &*rewardLight, &*lightPanel, &*stars})
        hidden->SetActive(false);
    if (stopWatchText) stopWatchText->text = "0.0";
    eqObjects.clear();
    for (Object* child : curLevelQuestion->Children()) {
        if (child->name.find("Element") != std::string::npos) eqObjects.emplace_back(child->Get<RotateEggsEQObject>());
    }
    SetEggImages();
    // Done only after the sprites are dealt in child order. SelectEgg takes the first circle that
    // contains the pointer, so where circles overlap the later child now wins.
    std::ranges::reverse(eqObjects);
}

void RotateEggsEQManager::SetEggImages() {
    const int group = Dice().IndexIn(eggLists);
    fixedEgg->sprite = eggLists[group].at(0);
    brokenEgg->sprite = brokenEggs.at(group);
    const int prize = Dice().IndexIn(rewards);
    reward->sprite = rewards[prize];
    rewards.erase(rewards.begin() + prize);
    for (int j = 0; j < std::ssize(eqObjects); ++j) {
        // Sprite 0 is the fixed egg, so three pieces take 1, 2 and 3, while a lone piece takes 2.
        // With more than three pieces at() would throw.
        eqObjects[j]->Get<Image>().sprite = eggLists[group].at(eqObjects.size() == 1 ? 2 : j + 1);
    }
    // Used groups and prizes leave their lists, so no entry is dealt twice; both egg lists lose
    // the same index to stay matched.
    eggLists.erase(eggLists.begin() + group);
    brokenEggs.erase(brokenEggs.begin() + group);
}

void RotateEggsEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isAnimEnd) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
    // A press sends the hand away, and is the child's first move.
    if (isShowingTutorial && Pointer().isDown) EndTutorial();
    if (!isQuestionReady) return;
    if (!isCorrectAnswer) ShowTime();
    if (Pointer().isDown) SelectEgg();
    if (Pointer().isUp) UnSelectEggs();
}

void RotateEggsEQManager::ShowTime() {
    duration = static_cast<float>(Now() - eqHandler->startTime);
    if (stopWatchText) stopWatchText->text = fmt::format("{:.1f}", duration);
}

Routine RotateEggsEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    const bool hasTutorial = std::exchange(isTutorialLoad, false);
    co_await Seconds(1);
    auto& animator = curLevelQuestion->Get<Animator>();
    animator.SetBool("begin", true);
    eggRotatingAudio->Play();
    co_await Seconds(1.5f);
    animator.SetBool("begin", false);
    animator.SetEnabled(false);
    for (const Ref<RotateEggsEQObject>& piece : eqObjects)
        piece->targetRotation = RotateEggsEQObject::snapDegrees * static_cast<float>(Dice().Int(1, 11));
    // Set before isBeginAnimEnd lets the pieces turn, or the last one to rest would open the
    // question beneath the tutorial.
    isShowingTutorial = hasTutorial;
    co_await NextFrame();
    isBeginAnimEnd = true;
    if (!hasTutorial) co_return;
    // The hand shows the turning on the scrambled rings, not on the egg as it should be, and before the stopwatch
    // starts: it costs the child no time.
    const auto isAtRest = [](const Ref<RotateEggsEQObject>& piece) { return piece->isRotationSet; };
    while (isShowingTutorial && !std::ranges::all_of(eqObjects, isAtRest)) co_await NextFrame();
    if (!isShowingTutorial) co_return;
    tutorialObject->SetActive(true);
    const double end = Now() + tutorialSeconds;
    while (isShowingTutorial && Now() < end) co_await NextFrame();
    // Checked again because a press may have ended the tutorial already, and a second EndTutorial
    // would reset the question data in the middle of play.
    if (isShowingTutorial) EndTutorial();
}

void RotateEggsEQManager::EndTutorial() {
    isShowingTutorial = false;
    tutorialObject->SetActive(false);
    eqHandler->ResetLastQuestionData();
    isQuestionReady = true;
}

void RotateEggsEQManager::SelectEgg() {
    const Vec2 at = PointerInWorld();
    if (!ColliderAt(at)) return;
    for (const Ref<RotateEggsEQObject>& piece : eqObjects) {
        if (!piece->col->Contains(at)) continue;
        if (piece->isAnswered) return;
        ButtonClickSoundPlayer::GetInstance().Play();
        // Drag measures from here, so a new drag does not jump by the distance from where the last
        // one ended.
        piece->lastMousePos = Vec3(Pointer().position, 0);
        piece->isSelected = true;
        return;
    }
}

void RotateEggsEQManager::UnSelectEggs() {
    for (const Ref<RotateEggsEQObject>& piece : eqObjects) piece->isSelected = false;
}

void RotateEggsEQManager::ConfirmAnswer() {
    // A piece calls this once, when it is answered; only the last of them gets past.
    if (!std::ranges::all_of(eqObjects, [](const Ref<RotateEggsEQObject>& piece) { return piece->isAnswered; })) return;
    isCorrectAnswer = true;
    for (const Ref<RotateEggsEQObject>& piece : eqObjects) piece->Owner().SetActive(false);
    questionAnimator->SetEnabled(true);
    questionAnimator->SetBool("end", true);
    StartRoutine(OnCorrectAnswer(6));
}

void RotateEggsEQObject::OnCreate() {
    // The piece must sit exactly four levels below the manager's object.
    Object* manager = &Owner();
    for (int up = 0; up < 4; ++up) manager = manager->Parent();
    eqManager = manager->Get<RotateEggsEQManager>();
    col = Get<CircleCollider>();
    // A larger piece turns less for the same pointer movement: a radius of 113 gives 1 degree per
    // unit, 226 gives 0.5.
    sensitivity = 113 / col->radius;
}

// Gives the nearest multiple of snapDegrees, with a tie going up. Were the step 30, 44 would give
// 30, 45 would give 60, and 350 would give 360, which ShorterWay treats like 0.
float RotateEggsEQObject::SnapAngle(float degrees) {
    const float below = snapDegrees * std::floor(std::floor(degrees) / snapDegrees);
    return std::abs(degrees - below) < std::abs(degrees - (below + snapDegrees)) ? below : below + snapDegrees;
}

bool RotateEggsEQObject::IsUpright(float degrees) {
    const float turned = NormalizeDegrees(degrees);
    // Accepts 0 up to just under 1 degree, and a hair below 360 for an angle that rounding left
    // slightly under zero.
    return std::floor(turned) == 0 || turned > 360 - 1e-3f;
}

void RotateEggsEQObject::OnUpdate() {
    RotateEggsEQManager& manager = *eqManager;
    if (isAnswered || !manager.isBeginAnimEnd) return;
    if (!isRotationSet) return Turn();
    if (isSelected) Drag();
    else Rest();
    // Applies to any resting piece, held or not. Rest may just have answered this one, and it must
    // then stay still.
    if (Pointer().isUp && !isAnswered) Snap();
}

void RotateEggsEQObject::Turn() {
    const float angle = Owner().LocalAngle(), left = ShorterWay(angle, targetRotation);
    if (std::abs(left) >= sameRotation) {
        const float step = turnSpeed * DeltaTime();
        // Lands on the target when what is left fits in one step, since a full step would
        // overshoot and swing back and forth.
        Owner().SetLocalAngle(std::abs(left) <= step ? targetRotation : angle + std::copysign(step, left));
        return;
    }
    Owner().SetLocalAngle(targetRotation);
    isRotationSet = true;
    RotateEggsEQManager& manager = *eqManager;
    // Later turns, after a snap, stop here, so the question data is reset only when all pieces
    // first come to rest.
    if (manager.isQuestionReady || manager.isShowingTutorial) return;
    if (std::ranges::all_of(manager.eqObjects,
                            [](const Ref<RotateEggsEQObject>& piece) { return piece->isRotationSet; })) {
        manager.eqHandler->ResetLastQuestionData();
        manager.isQuestionReady = true;
    }
}

void RotateEggsEQObject::Drag() {
    RotateEggsEQManager& manager = *eqManager;
    if (!manager.eggDraggingAudio->IsPlaying()) manager.eggDraggingAudio->Play();
    const Vec3 pointer(Pointer().position, 0);
    mouseOffset = pointer - lastMousePos;
    coordinates = Vec3(PointerInWorld() - Vec2(Owner().Position()), 0);
    const bool isRight = coordinates.x >= 0, isUpper = coordinates.y >= 0;
    // The counter-clockwise tangent of each quadrant, so that circling the piece turns it the same way.
    directionX = isUpper ? -1.f : 1.f;
    directionY = isRight ? 1.f : -1.f;
    // With a sensitivity of 1, moving 10 up on the right side gives +10, and so does moving 10
    // left above the centre.
    rotation = {0, 0, sensitivity * (mouseOffset.x * directionX + mouseOffset.y * directionY)};
    Owner().SetLocalAngle(Owner().LocalAngle() + rotation.z);
    lastMousePos = pointer;
}

void RotateEggsEQObject::Rest() {
    if (!IsUpright(Owner().LocalAngle())) return;
    // Set before ConfirmAnswer, which checks this piece too.
    isAnswered = true;
    eqManager->correctAudio->Play();
    eqManager->ConfirmAnswer();
}

void RotateEggsEQObject::Snap() {
    eqManager->eggDraggingAudio->Stop();
    targetRotation = SnapAngle(NormalizeDegrees(Owner().LocalAngle()));
    // Hands the piece to Turn; Rest judges it again once it arrives.
    isRotationSet = false;
}

}  // namespace zendalo
