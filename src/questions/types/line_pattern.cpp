/*
 * Draws lines that follow the finger from dot to dot and judges a link as soon as it is made. A
 * press selects a dot and gives it a line; that dot's OnUpdate moves the line's end until the
 * finger meets another dot, then hands the stroke over, ends it or reports a mistake. The dots
 * share the manager's two names, for the dot last linked from and the dot the stroke is at, and
 * its counter for each figure. A press and a new link each take one from the counter, and a stroke
 * that ends with the figure unfinished gives one back.
 */
#include "questions/types/line_pattern.h"

#include "data/drag_data.h"
#include "frame/widgets.h"
#include "questions/question_data_manager.h"
#include "runtime/physics.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr float solvedDelay = 0.3f;

void MarkStroke(int category) {
    QuestionDataManager::Instance->SetDragDataCategory(LinePatternQDot::dragDataIndex, category);
}

}  // namespace

void LinePatternQDot::Describe(Type<LinePatternQDot>& type) {
    type.Field("lpQManager", &LinePatternQDot::lpQManager);
    type.Field("linePos", &LinePatternQDot::linePos);
    type.Field("objectTypeNum", &LinePatternQDot::objectTypeNum);
    type.Field("objectOrderNum", &LinePatternQDot::objectOrderNum);
    type.Field("objectCountNum", &LinePatternQDot::objectCountNum);
    type.Field("elementImage", &LinePatternQDot::elementImage);
    type.Field("defaultSprite", &LinePatternQDot::defaultSprite);
    type.Field("changeSprite", &LinePatternQDot::changeSprite);
    type.Field("baseColor", &LinePatternQDot::baseColor);
    type.Field("SelectColor", &LinePatternQDot::SelectColor);
    type.Field("dotOutLineImage", &LinePatternQDot::dotOutLineImage);
}

void LinePatternQDot::OnEnable() {
    // The flag turns true on the first enable, so hiding and showing a dot does not count it
    // twice.
    if (std::exchange(isFirstEnable, true)) return;
    if (!lpQManager) lpQManager = Ancestor<LinePatternQManager>(2);
    lpQManager->allElementObjectList.emplace_back(this);
    objectTypeNumSave = objectTypeNum;
    objectOrderNumSave = objectOrderNum;
    objectCountNumSave = objectCountNum;
    if (objectTypeNum == noFigure) return;
    ++lpQManager->answerNumber.at(objectTypeNum);
    ++lpQManager->answerNumberSave.at(objectTypeNum);
}

void LinePatternQDot::OnDisable() {
    // Hiding ends the press, so no release will come.
    if (isSelected && lpQManager) ResetAllSelectedObject();
}

void LinePatternQDot::OnPress() {
    LinePatternQManager& manager = *lpQManager;
    if (!manager.AcceptsInput() || manager.IsStrokeGoingOn()) return;
    dragDataIndex = QuestionDataManager::Instance->dragDataIndex;
    ButtonClickSoundPlayer::GetInstance().Play();
    // noFigure is tested before inOrderNum.at, which would throw for index -1. The order reached
    // starts at 0, so a figure's first dot must have order 0.
    const bool isOutOfOrder =
        manager.isInOrder && (objectTypeNum == noFigure || objectOrderNum != manager.inOrderNum.at(objectTypeNum));
    if (isOutOfOrder || objectTypeNum == noFigure) {
        MarkStroke(DragData::wrong);
        if (manager.isInOrder) manager.AllElementReset();
        manager.OnIncorrect();
        return;
    }
    // A path of three dots starts at 3: the press makes 2, the two links 1 and 0. If the finger
    // lifts after the first link, the counter goes back from 1 to 2, and a second stroke takes 1
    // for its press and 1 for its link.
    --manager.answerNumber.at(objectTypeNum);
    isSelected = true;
    manager.currentSelectedObject = this;
    SelectObjectImageChaged();
    GenerationLineRenderer();
}

void LinePatternQDot::SelectObjectImageChaged() {
    dotOutLineImage->color = SelectColor;
    if (changeSprite) elementImage->sprite = changeSprite;
}

void LinePatternQDot::UnSelectObjectImageReset() {
    dotOutLineImage->color = white.WithAlpha(baseColor.a);
    if (defaultSprite) elementImage->sprite = defaultSprite;
}

void LinePatternQDot::GenerationLineRenderer() {
    LinePatternQManager& manager = *lpQManager;
    Object& copy = Instantiate(manager.lineRenderer->Owner(), &Owner());
    copy.SetLocalPosition(Vec3(0));
    copy.SetActive(true);
    lineRenderer = copy.Get<LineRenderer>();
    manager.lineList.push_back(lineRenderer);
    // Both points start at the anchor, in the copy's local space; point 0 stays there and
    // SetLineEnd moves point 1.
    lineRenderer->points.assign(2, Vec3(copy.ToLocal(Anchor()), 0));
}

void LinePatternQDot::SetLineEnd(Vec2 worldPoint) {
    lineRenderer->points.at(1) = Vec3(lineRenderer->Owner().ToLocal(worldPoint), 0);
}

void LinePatternQDot::OnUpdate() {
    if (isSelected && lpQManager->currentSelectedObject.Get() == this) FollowPointer();
}

void LinePatternQDot::FollowPointer() {
    LinePatternQManager& manager = *lpQManager;
    if (Pointer().isUp) {
        MarkStroke(manager.lastSelectedObject ? DragData::correct : DragData::neutral);
        ResetAllSelectedObject();
        return;
    }
    dragPos = Vec3(PointerInWorld(), Owner().Position().z);
    const Vec2 point = dragPos;
    SetLineEnd(point);
    if (!manager.AcceptsInput()) return;
    // Nothing at all under the finger, or something that is no dot, is the usual case.
    const Collider* under = ColliderAt(point);
    LinePatternQDot* reached = under ? under->Find<LinePatternQDot>() : nullptr;
    // The dot being drawn from is selected itself, so starting a stroke does not count as reaching
    // something. Finished dots have their colliders off.
    if (!reached || reached->isSelected) return;

    manager.lastSelectedObject = this;
    manager.currentSelectedObject = reached;
    if (!Check()) {
        MarkStroke(DragData::wrong);
        ResetAllSelectedObject();
        manager.OnIncorrect();
        return;
    }
    // A link is recorded at its lower end, so 3 to 4 and 4 to 3 both set the flag of dot 3, and
    // drawing over the link again does not count.
    LinePatternQDot& lower = objectOrderNum < reached->objectOrderNum ? *this : *reached;
    if (std::exchange(lower.isConnect, true)) {
        // The link is there already: the line goes on following the finger from this dot.
        manager.currentSelectedObject = this;
        manager.lastSelectedObject = nullptr;
        return;
    }
    MarkStroke(DragData::correct);
    if (manager.isInOrder) manager.inOrderNum.at(objectTypeNum) = reached->objectOrderNum;
    ButtonClickSoundPlayer::GetInstance().Play();
    reached->SelectObjectImageChaged();
    CountMinus();
    SetLineEnd(reached->Anchor());

    const bool isThisDone = objectCountNum <= 0, isReachedDone = reached->objectCountNum <= 0;
    if (isThisDone && isReachedDone) {
        // Goes before EndReset, because it reads currentSelectedObject when figures are still
        // unfinished.
        manager.QuestionCorrectCheck();
        EndReset();
    } else if (isReachedDone) {
        // The stroke ends here, but the manager still names both dots.
        ++manager.answerNumber.at(objectTypeNum);
        isSelected = reached->isSelected = false;
    } else {
        // The finger is still down, so the reached dot takes over the stroke with a line of its
        // own, while this dot's line stays as the link.
        reached->GenerationLineRenderer();
        reached->isSelected = true;
        isSelected = false;
    }
}

bool LinePatternQDot::Check() const {
    const LinePatternQDot& reached = *lpQManager->currentSelectedObject;
    // Neighbours differ by 1 in either direction: from dot 2 both 1 and 3 are right, 4 is not.
    return reached.objectTypeNum == objectTypeNum && objectTypeNum != noFigure &&
           std::abs(reached.objectOrderNum - objectOrderNum) == 1;
}

void LinePatternQDot::CountMinus() {
    LinePatternQManager& manager = *lpQManager;
    --manager.answerNumber.at(objectTypeNum);
    for (const Ref<LinePatternQDot>& end : {manager.lastSelectedObject, manager.currentSelectedObject}) {
        // A dot whose links are all made can no longer be pressed or reached: an inner dot goes 2,
        // 1, 0, and an end dot 1, 0.
        if (--end->objectCountNum <= 0) end->Get<Collider>().SetEnabled(false);
    }
}

void LinePatternQDot::ResetCurrentSelectedObject() {
    LinePatternQManager& manager = *lpQManager;
    LinePatternQDot& current = *manager.currentSelectedObject;
    // Cleared before IsUsed is asked, as that counts a selected dot as used and would keep its
    // reached look.
    current.isSelected = false;
    ++manager.answerNumber.at(current.objectTypeNum);
    if (!current.IsUsed()) current.UnSelectObjectImageReset();
    if (current.lineRenderer) {
        // This line came from the press or the last hand-over, so it is the dangling one; earlier
        // links drawn from the same dot stay in lineList.
        std::erase(manager.lineList, current.lineRenderer);
        current.lineRenderer->Owner().Destroy();
        current.lineRenderer = nullptr;
    }
    manager.currentSelectedObject = nullptr;
}

void LinePatternQDot::ResetAllSelectedObject() {
    // After a wrong link the current dot is the one reached, but the line to give up is this one's.
    lpQManager->currentSelectedObject = this;
    ResetCurrentSelectedObject();
    if (const Ref<LinePatternQDot> last = std::exchange(lpQManager->lastSelectedObject, nullptr))
        last->isSelected = false;
}

void LinePatternQDot::EndReset() {
    LinePatternQManager& manager = *lpQManager;
    for (const Ref<LinePatternQDot>& end : {manager.lastSelectedObject, manager.currentSelectedObject}) {
        if (end) end->isSelected = false;
    }
    manager.lastSelectedObject = manager.currentSelectedObject = nullptr;
}

void LinePatternQDot::ObjectAllReset() {
    isSelected = isConnect = false;
    Get<Collider>().SetEnabled(true);
    UnSelectObjectImageReset();
    objectTypeNum = objectTypeNumSave;
    objectOrderNum = objectOrderNumSave;
    objectCountNum = objectCountNumSave;
    lineRenderer = nullptr;
}

void LinePatternQManager::Describe(Type<LinePatternQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("lineRenderer", &LinePatternQManager::lineRenderer);
    type.Field("isInOrder", &LinePatternQManager::isInOrder);
    type.Field("maxPackageNumber", &LinePatternQManager::maxPackageNumber);
    type.Field("isAnswerCheckDelay", &LinePatternQManager::isAnswerCheckDelay);
}

void LinePatternQManager::OnCreate() {
    // Dots index these lists with at, so objectTypeNum has to stay below maxPackageNumber; a
    // greater one throws.
    inOrderNum.assign(maxPackageNumber, 0);
    answerNumber.assign(maxPackageNumber, 0);
    answerNumberSave.assign(maxPackageNumber, 0);
}

void LinePatternQManager::ResetAfterWrongAnswer() {
    // A time-out in the middle of a stroke ends it, as a release would.
    if (IsStrokeGoingOn()) currentSelectedObject->ResetAllSelectedObject();
}

bool LinePatternQManager::ClearCheck() const {
    return std::ranges::all_of(answerNumber, [](int left) { return left <= 0; });
}

void LinePatternQManager::QuestionCorrectCheck() {
    if (!ClearCheck()) {
        // The stroke ends here, so its figure gets back what the press took, unless it is finished.
        int& left = answerNumber.at(currentSelectedObject->objectTypeNum);
        // Example: in a path of five dots with 1-2 and 3-4 linked, joining 2 and 3 brings the
        // counter to 1. It goes back to 2, enough for the press and the link that still join 4 and
        // 5.
        if (left != 0) ++left;
        return;
    }
    AllOffCollider();
    // Zeroed before Solve, because dots enabled later add themselves to these counts with ++.
    AnswerNumZero();
    allElementObjectList.clear();
    Solve(isAnswerCheckDelay ? 0 : solvedDelay);
    lineList.clear();  // The lines stay on the screen.
}

void LinePatternQManager::OnIncorrect() {
    if (isInOrder) {
        AnswerNumReset();
        AllElementReset();
    }
    Fail();
}

void LinePatternQManager::AllElementReset() {
    std::ranges::fill(inOrderNum, 0);
    lastSelectedObject = currentSelectedObject = nullptr;
    for (const Ref<LinePatternQDot>& dot : allElementObjectList) dot->ObjectAllReset();
    // The dots have just dropped their own references, so lineList is what still leads to the
    // lines to destroy.
    for (const Ref<LineRenderer>& line : lineList) {
        if (line) line->Owner().Destroy();
    }
    lineList.clear();
}

void LinePatternQManager::AllOffCollider() {
    for (const Ref<LinePatternQDot>& dot : allElementObjectList) dot->Get<Collider>().SetEnabled(false);
    allElementObjectList.clear();
}

void LinePatternQManager::AnswerNumReset() {
    answerNumber = answerNumberSave;
    for (const Ref<LinePatternQDot>& dot : allElementObjectList) dot->isConnect = false;
}

void LinePatternQManager::AnswerNumZero() {
    std::ranges::fill(answerNumberSave, 0);
    std::ranges::fill(answerNumber, 0);
    std::ranges::fill(inOrderNum, 0);
}

}  // namespace zendalo
