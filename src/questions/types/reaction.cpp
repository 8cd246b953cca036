/*
 * Turns presses and trigger contacts into catches or mistakes, and moves the targets by the
 * manager's MovingMode. A press tints the target, waits a moment and goes to the sub-manager's
 * ConfirmAnswer, which has the manager move or hide the target and then counts the catch or the
 * mistake. Targets and travellers enter themselves in the manager's lists on creation, so the
 * manager must exist first, and the sub-manager before they start. The sub-manager's routines set
 * travellers and animations going, and the last catch empties those lists before the step is
 * solved.
 */
#include "questions/types/reaction.h"

#include "base/text.h"
#include "frame/debug_logger.h"
#include "frame/widgets.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"

namespace zendalo {
namespace {

using Mode = ReactionQManager::ReactionQObjectMovingMode;

constexpr auto launchPassName = "ReactionQMovingObjectCoroutine";

ReactionQManager& Manager() { return *ReactionQManager::Instance; }
ReactionQSubManager& SubManager() { return *Manager().reactionQSubManager; }
bool HasMarkers() { return Manager().CorrectCountMode == ReactionQManager::ReactionCorrectCountMode::Stack; }

/// A shuffle after which no item is in its old place.
void Displace(auto& items) {
    // Each item swaps with one strictly before it, never with itself, so each of them moves. The
    // cast precedes the subtraction so that an empty list starts at -1 and skips the loop; a
    // single item stays where it is.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Dice().Int(0, i - 1)]);
}

}  // namespace

void ReactionQMovingObject::OnCreate() {
    Manager().reactionQMovingObjects.emplace_back(this);
    isPackage = !Find<ReactionQObject>();
}

void ReactionQMovingObject::OnStart() {
    moveSpeed = SubManager().reactionQMovingObjectMoveInOrderMoveSpeed;
    if (isPackage) GoToStart();
}

void ReactionQMovingObject::OnUpdate() {
    constexpr float closeEnough = 0.001f;
    if (!isMove) return;
    const auto& waypoints = SubManager().reactionQMovingObjectMovePosition;
    const Vec2 goal(waypoints.at(currentLocation)->Position());
    const Vec2 place = MoveTowards(Vec2(Owner().Position()), goal, moveSpeed * DeltaTime());
    Owner().SetPosition(place);
    // The index moves on only when the goal is reached. The first waypoint is the start itself, so
    // with three of them the first frame steps to 1, later arrivals give 2 and 3, and 3 ends the
    // round. The reset puts it back to 0 before at() could be asked for 3.
    if (glm::length(goal - place) <= closeEnough && ++currentLocation == waypoints.size())
        MovingObjectMoveInOrderReset();
}

void ReactionQMovingObject::GoToStart() {
    currentLocation = 0;
    Owner().SetPosition(Vec2(SubManager().reactionQMovingObjectMovePosition.at(0)->Position()));
    if (!isPackage) return;
    // Riders caught on the last round were switched off by MoveAfterAnswer. This runs their
    // OnEnable, which hides those again that must stay caught.
    for (Object* rider : Owner().Children()) rider->SetActive(true);
}

void ReactionQMovingObject::MovingObjectMoveInOrderReset() {
    isMove = false;
    GoToStart();
    SubManager().QueueForRelaunch(*this);
}

void ReactionQObject::Describe(Type<ReactionQObject>& type) {
    type.Field("periodDuration", &ReactionQObject::periodDuration);
    type.Field("moveSpeed", &ReactionQObject::moveSpeed);
    type.Field("isRandomAnimatorSpeed", &ReactionQObject::isRandomAnimatorSpeed);
    type.Field("minAnimatorSpeed", &ReactionQObject::minAnimatorSpeed);
    type.Field("maxAnimatorSpeed", &ReactionQObject::maxAnimatorSpeed);
    type.Method("DisableWhackAMoleQObject", &ReactionQObject::DisableWhackAMoleQObject);
}

float ReactionQObject::Depth() const {
    constexpr float inFront = -10;  // Where two overlap, the right one takes the press.
    return Owner().tag == "True" ? inFront : 0;
}

void ReactionQObject::OnCreate() {
    Owner().localZ = Depth();
    Manager().reactionQObjects.emplace_back(this);
    // The other three modes draw places within moveBounds, and OnEnable already draws one, so the
    // bounds must be set by then.
    if (Manager().MovingMode != Mode::DefaultFixed && Manager().MovingMode != Mode::MoveInOrder) AreaSetting();
}

void ReactionQObject::OnStart() {
    // The sub-manager's OnCreate sets the count to 0 in this mode, so it must run before any
    // target starts; three "True" targets then make it 3.
    if (Manager().isElementDisable && Owner().tag == "True") ++SubManager().answerCount;
}

void ReactionQObject::OnEnable() {
    Tint(white);
    if (Manager().isElementDisable && isCorrectClicked) Owner().SetActive(false);
    if (Manager().MovingMode == Mode::RandomFixed || Manager().MovingMode == Mode::RandomMoving) UpdateObjectPosition();
    if (Manager().MovingMode != Mode::Animating) return;
    MovingModeAnimatorRebind();
    Get<Animator>().SetEnabled(false);  // Until the sub-manager says that it is this one's turn.
    if (isRandomAnimatorSpeed) Get<Animator>().speed = Dice().Float(minAnimatorSpeed, maxAnimatorSpeed);
}

void ReactionQObject::AreaSetting() {
    const auto& areas = Manager().reactionQObjectMoveArea;
    const Object& area = *areas.at(areas.size() == 1 ? 0 : ContentsController::Instance->derivedIndex);
    // Taking off the target's own size leaves 700 of an area 800 wide for a target of 100. A
    // target of 150 in an area of 100 would give -50, and so a min above the max, which std::clamp
    // does not allow; that axis then uses the full 100.
    Vec2 room = area.Size() - Owner().Size();
    if (room.x < 0) room.x = area.Size().x;
    if (room.y < 0) room.y = area.Size().y;
    moveBounds = Rect::Around(Vec2(area.LocalPosition()), room);
}

Vec3 ReactionQObject::GetNewPosition() const {
    constexpr float outwards = 1.5f;
    // Stretching a draw before clamping it favours the edges: between -350 and 350, a draw of 200
    // becomes 300, while 300 becomes 450 and is cut to 350.
    const auto draw = [](float min, float max) { return std::clamp(outwards * Dice().Float(min, max), min, max); };
    return {draw(moveBounds.min.x, moveBounds.max.x), draw(moveBounds.min.y, moveBounds.max.y), Depth()};
}

void ReactionQObject::UpdateObjectPosition() {
    newPosition = GetNewPosition();
    Owner().SetLocalPosition(GetNewPosition());
}

void ReactionQObject::MovingModeAnimatorRebind() {
    Owner().SetLocalPosition(GetNewPosition());
    Get<Animator>().Rebind();
}

void ReactionQObject::OnUpdate() {
    if (Manager().MovingMode != Mode::RandomMoving) return;
    periodChangeTime += DeltaTime();
    // A target waits at a goal that it reaches early: with the defaults, 400 units take 0.4
    // seconds, and the rest of the one-second period is spent there.
    if (periodChangeTime > periodDuration) {
        newPosition = GetNewPosition();
        periodChangeTime = 0;
    }
    Owner().SetLocalPosition(MoveTowards(Owner().LocalPosition(), newPosition, moveSpeed * DeltaTime()));
}

void ReactionQObject::OnPress() {
    // ConfirmAnswer asks this again, because the step can end between the press and its judgement.
    if (Manager().AcceptsInput()) StartRoutine(ReactionQObjectClickedCoroutine());
}

Routine ReactionQObject::ReactionQObjectClickedCoroutine() {
    constexpr float pressedGrey = 200 / 255.f, pressedSeconds = 0.1f;
    ButtonClickSoundPlayer::GetInstance().Play();
    Tint(Color::Grey(pressedGrey));
    co_await Seconds(pressedSeconds);
    Tint(white);
    SubManager().ConfirmAnswer(*this);
}

void ReactionQObject::Tint(Color color) {
    if (auto* own = Find<Image>()) own->color = color;
    for (const Object* child : Owner().Children()) {
        if (auto* image = child->Find<Image>()) image->color = color;
    }
}

void ReactionQHitObject::OnTriggerEnter(Collider& other) {
    if (other.Owner().tag != "True" || !Manager().AcceptsInput()) return;
    if (auto* animator = Find<Animator>()) animator->SetTrigger("hit");
    // ConfirmAnswer would count the "True" tag as a catch, so the contact goes straight to the
    // wrong-answer path.
    SubManager().InCorrectConfirmAnswer(other.Get<ReactionQObject>());
}

void ReactionQManager::Describe(Type<ReactionQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("isElementDisable", &ReactionQManager::isElementDisable);
    type.Field("CorrectCountMode", &ReactionQManager::CorrectCountMode);
    type.Field("ResetObjectPositionMode", &ReactionQManager::ResetObjectPositionMode);
    type.Field("IncorrectMode", &ReactionQManager::IncorrectMode);
    type.Field("MovingMode", &ReactionQManager::MovingMode);
    type.Method("ReactionQObjectsAllOnEnable", &ReactionQManager::ReactionQObjectsAllOnEnable);
}

void ReactionQManager::OnCreate() {
    Instance = this;
    ClassifyChildren();
    if (!exampleGO) return;
    for (Object* child : exampleGO->Children()) {
        if (Contains(child->name, "ObjectArea")) reactionQObjectMoveArea.emplace_back(child);
    }
}

// In MoveInOrder right and wrong answers act alike: a traveller returns to the start, and a rider
// vanishes until its carrier comes round. Elsewhere isElementDisable hides a right one. Failing
// that, the target, or each target under AllResetPosition, gets a new place, except in
// DefaultFixed.
void ReactionQManager::MoveAfterAnswer(ReactionQObject& target, bool isRight) {
    if (MovingMode == Mode::MoveInOrder) {
        if (auto* traveller = target.Find<ReactionQMovingObject>()) traveller->MovingObjectMoveInOrderReset();
        else target.Owner().SetActive(false);
    } else if (isRight && isElementDisable) {
        target.Owner().SetActive(false);
    } else if (MovingMode != Mode::DefaultFixed) {
        for (const Ref<ReactionQObject>& each : reactionQObjects) {
            if (!ResetsAll() && each.Get() != &target) continue;
            MovingMode == Mode::Animating ? each->MovingModeAnimatorRebind() : each->UpdateObjectPosition();
        }
    }
}

// With Sound, Fail is not called and play goes on, so the targets have to be reset here.
void ReactionQManager::ReactionQManagerIncorrectAnswer() {
    if (IncorrectMode == ReactionQObjectIncorrectMode::Default) return Fail();
    ResetAfterWrongAnswer();
    OnSoundIncorrectAnswer();
}

void ReactionQManager::ResetAfterWrongAnswer() {
    // Travellers restart together only under AllResetPosition, while the animations below restart
    // whatever that setting says.
    if (MovingMode == Mode::MoveInOrder && ResetsAll()) reactionQSubManager->RestartTravellers();
    if (MovingMode != Mode::Animating) return;
    for (const Ref<ReactionQObject>& target : reactionQObjects) target->MovingModeAnimatorRebind();
}

void ReactionQManager::ReactionQObjectsAllOnEnable() {
    for (const Ref<ReactionQObject>& target : reactionQObjects) target->Owner().SetActive(true);
}

void ReactionQSubManager::Describe(Type<ReactionQSubManager>& type) {
    using Self = ReactionQSubManager;
    type.Field("answerCount", &Self::answerCount);
    type.Field("isListRandom", &Self::isListRandom);
    type.Field("reactionQMovingObjectMoveInOrderMoveSpeed", &Self::reactionQMovingObjectMoveInOrderMoveSpeed);
    type.Field("reactionQMovingObjectMoveInOrderStartDelay", &Self::reactionQMovingObjectMoveInOrderStartDelay);
    type.Field("reactionQMovingObjectMoveInOrderDelay", &Self::reactionQMovingObjectMoveInOrderDelay);
    type.Field("isAllStart", &Self::isAllStart);
    type.Field("reactionQMovingObjectAnimatingStartDelay", &Self::reactionQMovingObjectAnimatingStartDelay);
    type.Field("reactionQMovingObjectAnimatingDelay", &Self::reactionQMovingObjectAnimatingDelay);
}

void ReactionQSubManager::OnCreate() {
    Manager().reactionQSubManager = this;
    if (Manager().isElementDisable) answerCount = 0;
    if (HasMarkers()) {
        for (Object* marker : Owner().Child(Owner().ChildCount() - 1).Children())
            presets.emplace_back(marker)->SetActive(false);
    }
    if (Manager().MovingMode != Mode::MoveInOrder) return;
    for (Object* waypoint : Owner().Child(0).Children()) reactionQMovingObjectMovePosition.emplace_back(waypoint);
    for (const auto& traveller : Manager().reactionQMovingObjects)
        traveller->Owner().SetPosition(Vec2(reactionQMovingObjectMovePosition.at(0)->Position()));
}

void ReactionQSubManager::OnEnable() {
    if (Manager().MovingMode == Mode::Animating) StartRoutine(ReactionQObjectAnimatingCoroutine());
    if (Manager().MovingMode != Mode::MoveInOrder) return;
    reactionQMovingObjectSet.clear();  // The pass launches them all.
    StartLaunchPass();
}

void ReactionQSubManager::ConfirmAnswer(ReactionQObject& target) {
    const std::string& tag = target.Owner().tag;
    // Any other tag is logged and then judged as wrong.
    if (tag != "True" && tag != "False") DebugLogger::Log("***Set Not Tag***");
    if (tag != "True") return InCorrectConfirmAnswer(target);
    if (!Manager().AcceptsInput()) return;

    target.isCorrectClicked = true;
    Manager().MoveAfterAnswer(target, true);
    if (HasMarkers()) presets.at(currentAnswerCount++)->SetActive(true);
    // With three markers, counts of 1 and 2 return and 3 solves the step. Without markers, an
    // answerCount of 3 falls to 2 and 1, and solves it at 0.
    if (HasMarkers() ? currentAnswerCount < std::ssize(presets) : --answerCount > 0) return;
    // Emptied before Solve, so that the next step's targets do not join these. A launch routine
    // that is still waiting finds nothing left and ends.
    Manager().reactionQObjects.clear();
    Manager().reactionQMovingObjects.clear();
    Manager().Solve();
}

void ReactionQSubManager::InCorrectConfirmAnswer(ReactionQObject& target) {
    if (!Manager().AcceptsInput()) return;
    Manager().MoveAfterAnswer(target, false);
    // A mistake takes back a marker while one shows, so with two showing only the third mistake
    // reaches the manager. Without markers the count stays 0, and each mistake goes there.
    if (currentAnswerCount > 0) presets.at(--currentAnswerCount)->SetActive(false);
    else Manager().ReactionQManagerIncorrectAnswer();
}

void ReactionQSubManager::QueueForRelaunch(ReactionQMovingObject& traveller) {
    reactionQMovingObjectSet.emplace_back(traveller);
}

void ReactionQSubManager::RestartTravellers() {
    // Each is queued for a relaunch as well, as when it comes back by itself.
    for (const auto& traveller : Manager().reactionQMovingObjects) traveller->MovingObjectMoveInOrderReset();
    StartLaunchPass();
}

// While isAllMove is false, OnUpdate leaves the queue alone, so returning travellers cannot slip
// in among those of the pass. Stopping the earlier routine keeps two passes from overlapping.
void ReactionQSubManager::StartLaunchPass() {
    readyTime = 0;
    isAllMove = false;
    StopRoutines(launchPassName);
    StartRoutine(ReactionQMovingObjectCoroutine(), launchPassName);
}

void ReactionQSubManager::OnUpdate() {
    if (!isAllMove) return;
    // The time stops growing once it is past the delay. Queued travellers leave one delay apart,
    // but one that returns after a longer lull leaves without a further wait.
    if (readyTime <= reactionQMovingObjectMoveInOrderDelay) {
        readyTime += DeltaTime();
    } else if (!reactionQMovingObjectSet.empty()) {
        readyTime = 0;
        reactionQMovingObjectSet.front()->isMove = true;
        reactionQMovingObjectSet.erase(reactionQMovingObjectSet.begin());
    }
}

Routine ReactionQSubManager::WaitForStart(float secondsWithoutTimer) {
    const bool hasTimer = static_cast<bool>(Manager().GetCurTimer());
    co_await Seconds(hasTimer ? 1 : secondsWithoutTimer);
    if (hasTimer) co_await Until([] { return !Manager().audioSource->IsPlaying(); });
}

// Both routines go by index, because solving the step empties the lists while they wait.
Routine ReactionQSubManager::ReactionQMovingObjectCoroutine() {
    co_await StartRoutine(WaitForStart(reactionQMovingObjectMoveInOrderStartDelay));
    auto& travellers = Manager().reactionQMovingObjects;
    if (isListRandom) Displace(travellers);
    for (std::size_t i = 0; i < travellers.size(); ++i) {
        travellers[i]->isMove = true;
        // No wait follows the last one: with a delay of 2, three travellers leave at 0, 2 and 4
        // seconds, and the queue opens at 4.
        if (i + 1 < travellers.size()) co_await Seconds(reactionQMovingObjectMoveInOrderDelay);
    }
    isAllMove = true;
}

Routine ReactionQSubManager::ReactionQObjectAnimatingCoroutine() {
    co_await StartRoutine(WaitForStart(reactionQMovingObjectAnimatingStartDelay));
    auto& targets = Manager().reactionQObjects;
    Displace(targets);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!isAllStart) co_await Seconds(reactionQMovingObjectAnimatingDelay);
        // The wait above lies between the loop's test and this access, so the size must be tested
        // again.
        if (i < targets.size()) targets[i]->Get<Animator>().SetEnabled(true);
    }
}

}  // namespace zendalo
