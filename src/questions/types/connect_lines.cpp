/*
 * Lets the finger draw a line from one endpoint to another and checks that both are of one group.
 * A press selects the first endpoint, dragging moves the end of its line, and touching a second
 * endpoint selects that too and calls CheckAnswer. selectedObjectList holds the selected ends and
 * answerNumber the endpoints still open in each group; SelectQObject keeps the two in step. The
 * step is solved when the counts are all 0.
 */
#include "questions/types/connect_lines.h"

#include "data/drag_data.h"
#include "frame/widgets.h"
#include "questions/question_data_manager.h"
#include "runtime/camera.h"
#include "runtime/physics.h"

namespace zendalo {
namespace {

constexpr float wrongDelay = 0.1f, solvedDelay = 0.3f;

void MarkStroke(int stroke, int category) { QuestionDataManager::Instance->SetDragDataCategory(stroke, category); }

}  // namespace

void ConnectLinesQObject::Describe(Type<ConnectLinesQObject>& type) {
    type.Field("lineRenderer", &ConnectLinesQObject::lineRenderer);
    type.Field("linePos", &ConnectLinesQObject::linePos);
    type.Field("objectNum", &ConnectLinesQObject::objectNum);
    type.Field("outLineImage", &ConnectLinesQObject::outLineImage);
    type.Field("baseColor", &ConnectLinesQObject::baseColor);
    type.Field("SelectColor", &ConnectLinesQObject::SelectColor);
}

void ConnectLinesQObject::OnEnable() {
    // isFirstEnable turns true at the first enable and stays so; registering again would count the
    // endpoint twice.
    if (std::exchange(isFirstEnable, true)) return;
    clQManager = Ancestor<ConnectLinesQManager>(2);
    incorrectObject = objectNum == noGroup;
    clQManager->AddToGroup(objectNum, 1);
    lineRenderer->points.assign(2, Vec3(lineRenderer->Owner().ToLocal(Anchor()), 0));
}

void ConnectLinesQObject::OnDisable() {
    // Hiding ends the press, so no release will come.
    if (isSelected && clQManager) clQManager->ResetObject();
}

void ConnectLinesQObject::SetLineEnd(Vec2 worldPoint) {
    lineRenderer->points.at(1) = Vec3(lineRenderer->Owner().ToLocal(worldPoint), 0);
}

void ConnectLinesQObject::SelectQObject() {
    // OnDrag reuses dist.z to keep the moving end at this endpoint's depth.
    dist = Camera::Main().WorldToScreen(Vec3(Anchor(), Owner().Position().z));
    posX = Pointer().position.x - dist.x;
    posY = Pointer().position.y - dist.y;
    if (isSelected) {
        UnSelectObjectResetColor();
        if (!incorrectObject) clQManager->AddToGroup(objectNum, 1);
        std::erase(clQManager->selectedObjectList, Ref(this));
        SetLineEnd(Anchor());
        isSelected = false;
    } else {
        SelectObjectChagedColor();
        // With two endpoints in a group, its count goes 2, 1, 0 as both are selected, and
        // releasing them brings it back to 2.
        if (!incorrectObject) clQManager->AddToGroup(objectNum, -1);
        clQManager->selectedObjectList.emplace_back(this);
        isSelected = true;
    }
}

void ConnectLinesQObject::SelectObjectChagedColor() {
    Color& outline = outLineImage.at(0)->color;
    outline = SelectColor.WithAlpha(outline.a);
    outLineImage.at(1)->color = SelectColor;
}

void ConnectLinesQObject::UnSelectObjectResetColor() {
    Color& outline = outLineImage.at(0)->color;
    outline = baseColor.WithAlpha(outline.a);
    outLineImage.at(1)->color = white.WithAlpha(baseColor.a);
}

void ConnectLinesQObject::CorrectSetting() {
    Get<Collider>().SetEnabled(false);
    isSelected = false;  // It keeps the look of a selected one.
}

void ConnectLinesQObject::OnPress() {
    if (isSelected || !clQManager->AcceptsInput()) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    clQManager->selectedNum = objectNum;
    SelectQObject();
    clQManager->dragDataIndex = QuestionDataManager::Instance->dragDataIndex;
}

void ConnectLinesQObject::OnDrag() {
    if (!isSelected) return;
    dragPos = Camera::Main().ScreenToWorld(Vec3(Pointer().position, dist.z));
    const Vec2 point = dragPos;
    SetLineEnd(point);
    if (!clQManager->AcceptsInput()) return;
    // Nothing at all under the finger, or something that is no endpoint, is the usual case.
    const Collider* under = ColliderAt(point);
    ConnectLinesQObject* reached = under ? under->Find<ConnectLinesQObject>() : nullptr;
    // This endpoint is selected too, so the finger still resting on it does not count as a hit.
    if (!reached || reached->isSelected) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    reached->SelectQObject();
    SetLineEnd(reached->Anchor());
    clQManager->CheckAnswer();
    // Must follow CheckAnswer: cleared earlier, a wrong line would have SelectQObject count this
    // endpoint down a second time and leave its group one short. From here on, drags and the
    // release of this press do nothing.
    isSelected = false;
}

void ConnectLinesQObject::OnRelease() {
    if (!isSelected) return;
    // Still selected, so the line reached no endpoint, and the toggle lets this one go.
    SelectQObject();
    MarkStroke(clQManager->dragDataIndex, DragData::neutral);
}

void ConnectLinesQManager::Describe(Type<ConnectLinesQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("isAnswerCheckDelay", &ConnectLinesQManager::isAnswerCheckDelay);
    type.Field("maxPackageNumber", &ConnectLinesQManager::maxPackageNumber);
}

void ConnectLinesQManager::AddToGroup(int group, int change) {
    if (group != ConnectLinesQObject::noGroup) answerNumber.at(group) += change;
}

bool ConnectLinesQManager::isAnswer() const {
    // Endpoints without a group all carry -1 and would otherwise match each other.
    return selectedNum != ConnectLinesQObject::noGroup && selectedObjectList.size() == 2 &&
           selectedObjectList[1]->objectNum == selectedNum;
}

void ConnectLinesQManager::CheckAnswer() {
    if (!isAnswer()) {
        MarkStroke(dragDataIndex, DragData::wrong);
        ResetObject();
        Fail(isAnswerCheckDelay ? 0 : wrongDelay);
        return;
    }
    MarkStroke(dragDataIndex, DragData::correct);
    for (const Ref<ConnectLinesQObject>& end : selectedObjectList) end->CorrectSetting();
    // Emptied without SelectQObject, which would add the endpoints back to the open counts and
    // pull the line in.
    selectedObjectList.clear();
    selectedNum = ConnectLinesQObject::noGroup;
    if (isAllCorrected()) Solve(isAnswerCheckDelay ? 0 : solvedDelay);
}

void ConnectLinesQManager::ResetObject() {
    ReleaseSelected();
    selectedNum = ConnectLinesQObject::noGroup;
}

// SelectQObject takes an endpoint off the list as it lets it go, so the front is a new one each
// time and the loop ends.
void ConnectLinesQManager::ReleaseSelected() {
    while (!selectedObjectList.empty()) selectedObjectList.front()->SelectQObject();
}

}  // namespace zendalo
