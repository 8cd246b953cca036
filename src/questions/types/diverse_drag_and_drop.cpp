/*
 * Tells a tap on a piece from a drag: a tap changes the piece's state, and a drag ends in an
 * attempt to place it. On release the piece first goes home; then an answer area under the finger
 * may take it, depending on the manager's mode and the piece's state. Pieces with areas add
 * themselves to the manager's answerCount, a fitting drop lowers it, and the step is solved when
 * it reaches 0. Placed pieces are left alone by later resets.
 */
#include "questions/types/diverse_drag_and_drop.h"

#include <cmath>

#include "frame/widgets.h"
#include "questions/question_handler.h"

namespace zendalo {
namespace {

using Mode = DiverseDragAndDropMode;
using enum Mode;

// Indexed by state, like shadowOffsets, so the two must keep the same order. In state 1, for
// example, the offset (10, 10) turned by 270 degrees comes out as (10, -10).
constexpr std::array<int, 4> anglesByState{0, 270, 180, 90};
/// Turned by the angle of their state, each falls to the lower right.
constexpr std::array<Vec2, 4> shadowOffsets{Vec2(10, -10), Vec2(10, 10), Vec2(-10, 10), Vec2(-10, -10)};

// Rounds before the remainder, so that tiny errors do not spoil a match: 89.9998 gives 90, and
// 359.7 gives 360 and then 0.
int WholeDegrees(float degrees) { return static_cast<int>(std::lround(degrees)) % 360; }

}  // namespace

void DiverseDragAndDropQManager::Describe(Type<DiverseDragAndDropQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("diverseDragAndDropMode", &DiverseDragAndDropQManager::diverseDragAndDropMode);
}

void DiverseDragAndDropQManager::ConfirmAnswer() {
    if (answerCount == 0) Solve(outcomeDelay);
}

void DiverseDragAndDropQManager::ResetAfterWrongAnswer() {
    // A time-out may come while a piece is held: it lets go of it.
    for (const Ref<Object>& element : GetCurDerivedQuestion().elementGOs) {
        auto* piece = element->Find<DiverseDragAndDropQObject>();
        if (piece && !piece->isCorrectCheck) piece->PutBack();
    }
}

void DiverseDragAndDropQObject::Describe(Type<DiverseDragAndDropQObject>& type) {
    type.Extends<DraggableObject>();
    type.Field("diverseDragAndDropQObjectImage", &DiverseDragAndDropQObject::diverseDragAndDropQObjectImage);
    type.Field("sprites", &DiverseDragAndDropQObject::sprites);
    type.Field("shadow", &DiverseDragAndDropQObject::shadow);
}

void DiverseDragAndDropQObject::OnEnable() {
    // Only the first enabling takes the home position and counts the piece; doing it again would
    // raise answerCount twice.
    if (!isInitialized) InitDiverseDragAndDropQObject();
    else if (!isCorrectCheck) PutBack();  // It may have been hidden under a finger.
}

void DiverseDragAndDropQObject::InitDiverseDragAndDropQObject() {
    isInitialized = true;
    defaultLocalScale = Owner().localScale;
    defaultPosition = Owner().Position();
    DiverseDragAndDropQManager& manager = *DiverseDragAndDropQManager::Instance;
    if (!answerAreas.empty()) ++manager.answerCount;
    switch (manager.diverseDragAndDropMode) {
        case ChangeImage:
        case ChangeImageToSame: ImageModeInit(); break;
        case Square: SquareInit(); break;
        case Mode::CardFlip: break;
    }
}

void DiverseDragAndDropQObject::ImageModeInit() {
    if (!diverseDragAndDropQObjectImage) diverseDragAndDropQObjectImage = &Get<Image>();
    // Here only the number of entries matters: SetSpriteState wraps at it.
    stateIndices.assign(sprites.size(), 0);
    const auto shown = std::ranges::find(sprites, diverseDragAndDropQObjectImage->sprite);
    if (shown != sprites.end()) {
        currentStateIndex = static_cast<int>(shown - sprites.begin());
        return;
    }
    // A piece that shows none of its pictures starts with the second, so it needs at least two:
    // at() throws otherwise.
    diverseDragAndDropQObjectImage->sprite = sprites.at(1);
    currentStateIndex = 1;
}

void DiverseDragAndDropQObject::SquareInit() {
    stateIndices.assign(anglesByState.begin(), anglesByState.end());
    const auto turned = std::ranges::find(stateIndices, static_cast<int>(Owner().LocalAngle()));
    if (turned == stateIndices.end()) return;
    currentStateIndex = static_cast<int>(turned - stateIndices.begin());
    ChanageShadow(currentStateIndex);
}

void DiverseDragAndDropQObject::ChanageShadow(int /*state*/) {
    if (shadow && currentStateIndex >= 0 && currentStateIndex < std::ssize(shadowOffsets))
        shadow->SetLocalPosition(shadowOffsets.at(currentStateIndex));
}

void DiverseDragAndDropQObject::PutBack() {
    isHeld = isMoveMode = false;
    SetElementTransform();
    // The flip must stop before the turn is set, or it would go on turning the piece. Cut off at
    // 81 degrees it falls back to 0, at 99 it goes on to 180. The flip had switched the collider
    // off, so it comes back on here.
    if (StopRoutines("CardFlipRoutine"); !isCorrectCheck) {
        // A flip cut short lands on the nearer face.
        Owner().turn.y = NormalizeDegrees(std::round(Owner().turn.y / 180) * 180);
        col->SetEnabled(true);
    }
    if (animator) animator->SetEnabled(true);
}

void DiverseDragAndDropQObject::OnPress() {
    isHeld = DiverseDragAndDropQManager::Instance->AcceptsInput();
    isMoveMode = false;
    if (isHeld) DraggableObject::OnPress();
}

void DiverseDragAndDropQObject::OnDrag() {
    if (!isHeld || !DiverseDragAndDropQManager::Instance->AcceptsInput()) return;
    if (!isMoveMode) {
        // The first movement only marks the press as a drag; the piece follows from the next call
        // on. Without movement the release counts as a tap.
        isMoveMode = Pointer().movement != Vec2();
        return;
    }
    // It follows the finger as every dragged piece does, but keeps its turn.
    const float angle = Owner().Angle();
    DraggableObject::OnDrag();
    Owner().SetAngle(angle);
}

void DiverseDragAndDropQObject::OnRelease() {
    // The point and the kind of press are read first, because PutBack moves the piece home and
    // clears isMoveMode.
    const Vec2 dropPoint = PointerInWorld();
    const bool wasMoving = isMoveMode;
    const bool counts = std::exchange(isHeld, false) && DiverseDragAndDropQManager::Instance->AcceptsInput();
    PutBack();
    if (!counts) return;
    if (!wasMoving) return ChangeDiverseDragAndDropElement();
    bool isMisfit = false;
    for (const Ref<Object>& area : answerAreas) {
        Collider& areaCollider = area->Get<Collider>();
        if (!areaCollider.Contains(dropPoint)) continue;
        if (ConfirmAnswer(areaCollider, *area)) return;
        isMisfit = true;
    }
    // One drop is one answer, however many areas turned it away.
    if (isMisfit || !defaultArea->Get<Collider>().Contains(dropPoint)) DiverseDragAndDropQManager::Instance->Fail();
}

// False leaves the piece at home, where OnRelease has put it; true means that it is placed and out
// of play.
bool DiverseDragAndDropQObject::ConfirmAnswer(Collider& areaCollider, Object& area) {
    switch (DiverseDragAndDropQManager::Instance->diverseDragAndDropMode) {
        case Square:
            if (WholeDegrees(Owner().Angle()) != WholeDegrees(area.Angle())) return false;
            break;
        case ChangeImage: diverseDragAndDropQObjectImage->sprite = sprites.at(0); break;
        case ChangeImageToSame:
            if (diverseDragAndDropQObjectImage->sprite != sprites.at(0)) return false;
            break;
        case Mode::CardFlip:
            // The area takes on the piece's turn, so that copying the area's turn back below keeps
            // the face that is showing.
            area.turn = Owner().turn;
            area.SetAngle(Owner().Angle());
            break;
    }
    isCorrectCheck = true;
    // questionMarks runs parallel to answerAreas and may be shorter; an area beyond its end has no
    // mark to hide.
    const auto index = std::ranges::find(answerAreas, Ref<Object>(&area)) - answerAreas.begin();
    if (index < std::ssize(questionMarks)) questionMarks[index]->SetActive(false);
    areaCollider.SetEnabled(false);
    Owner().SetPosition(area.Position());
    Owner().SetAngle(area.Angle());
    Owner().turn = area.turn;
    col->SetEnabled(false);
    // This lowers answerCount, so it must come before the manager's check for 0.
    CorrectAnswer();
    DiverseDragAndDropQManager::Instance->ConfirmAnswer();
    return true;
}

void DiverseDragAndDropQObject::CorrectAnswer() {
    --DiverseDragAndDropQManager::Instance->answerCount;
    ButtonClickSoundPlayer::GetInstance().Play();
    if (shadow) shadow->SetActive(false);
}

void DiverseDragAndDropQObject::SetElementTransform() {
    Owner().localScale = defaultLocalScale;
    Owner().SetPosition(defaultPosition);
}

void DiverseDragAndDropQObject::SetSpriteState() {
    if (stateIndices.empty()) return;
    currentStateIndex = (currentStateIndex + 1) % static_cast<int>(stateIndices.size());
}

void DiverseDragAndDropQObject::ChangeDiverseDragAndDropElement() {
    SetElementTransform();
    switch (DiverseDragAndDropQManager::Instance->diverseDragAndDropMode) {
        case Square:
            SetSpriteState();
            Owner().SetLocalAngle(static_cast<float>(stateIndices.at(currentStateIndex)));
            ChanageShadow(currentStateIndex);
            break;
        case ChangeImage:
        case ChangeImageToSame:
            SetSpriteState();
            diverseDragAndDropQObjectImage->sprite = sprites.at(currentStateIndex);
            break;
        case Mode::CardFlip: CardFlip(); break;
    }
}

// The name must match the one PutBack stops.
void DiverseDragAndDropQObject::CardFlip() { StartRoutine(CardFlipRoutine(), "CardFlipRoutine"); }

Routine DiverseDragAndDropQObject::CardFlipRoutine() {
    // Off during the flip, so that a second tap cannot start another. The 20 steps of 9 degrees
    // make 180, with waits adding up to 0.2 seconds.
    col->SetEnabled(false);
    startingRotation = Owner().turn;
    for (int i = 0; i < flipSteps; ++i) {
        Owner().turn.y = NormalizeDegrees(Owner().turn.y + flipStepDegrees);
        co_await Seconds(flipStepSeconds);
    }
    col->SetEnabled(true);
}

}  // namespace zendalo
