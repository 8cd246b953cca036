/*
 * Counts down, for each group of pictures, how many are still to be picked. A click goes to
 * OnButtonClicked: the first pick opens a group, and later ones are compared with it in
 * CorrectCheck. Pictures and manager share answerNumber, so a group is found when its entry
 * reaches 0, and the step is solved when all entries are 0.
 */
#include "questions/types/same_picture.h"

#include "runtime/controls.h"

namespace zendalo {

void SamePictureQObject::Describe(Type<SamePictureQObject>& type) {
    type.Field("objectNum", &SamePictureQObject::objectNum);
    type.Field("selectedImage", &SamePictureQObject::selectedImage);
}

void SamePictureQObject::OnCreate() {
    sManager = Ancestor<SamePictureQManager>(2);
    // The manager must have sized answerNumber by now; at() throws for a group number that is not
    // below maxPackageNumber.
    if (objectNum != distractor) ++sManager->answerNumber.at(objectNum);
}

void SamePictureQObject::SelectQObject() {
    if (objectNum == distractor) return;
    isSelected = !isSelected;
    selectedImage->SetActive(isSelected);
    sManager->answerNumber.at(objectNum) += isSelected ? -1 : 1;
    if (isSelected) sManager->selectedObjectList.emplace_back(this);
    else std::erase_if(sManager->selectedObjectList, [&](const auto& pick) { return pick.Get() == this; });
}

void SamePictureQObject::CorrectQObject() { Get<Button>().interactable = false; }

void SamePictureQManager::Describe(Type<SamePictureQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("maxPackageNumber", &SamePictureQManager::maxPackageNumber);
    type.Method("OnButtonClicked", &SamePictureQManager::OnButtonClicked);
    type.Method("QuestionCorrect", &SamePictureQManager::QuestionCorrect);
}

void SamePictureQManager::OnButtonClicked(SamePictureQObject& sObject) {
    if (!AcceptsInput()) return;
    if (sObject.objectNum == SamePictureQObject::distractor) Incorrect();
    else if (selectedObjectList.empty()) sObject.SelectQObject();
    else CorrectCheck(sObject);
}

void SamePictureQManager::CorrectCheck(SamePictureQObject& sObject) {
    const int selectedNum = selectedObjectList.front()->objectNum;
    if (sObject.objectNum != selectedNum) return Incorrect();
    // A second click on a picked picture unpicks it: in a group of 3 the count goes 3, 2, 3, and
    // the emptied list closes the group.
    sObject.SelectQObject();
    if (answerNumber.at(selectedNum) > 0) return;
    // The list is emptied here, so the next click opens a new group.
    for (const auto& pick : std::exchange(selectedObjectList, {})) pick->CorrectQObject();
    ClearCheck();
}

void SamePictureQManager::ClearCheck() {
    if (std::ranges::all_of(answerNumber, [](int left) { return left == 0; })) Solve();
}

void SamePictureQManager::Incorrect() {
    if (JudgeWrong()) StartRoutine(OnIncorrectAnswerCoroutine());
}

Routine SamePictureQManager::OnIncorrectAnswerCoroutine() {
    co_await NextFrame();
    OnIncorrectAnswer();
}

void SamePictureQManager::ResetAfterWrongAnswer() {
    // SelectQObject erases from selectedObjectList, so the loop walks a copy.
    for (const auto& pick : std::vector(selectedObjectList)) pick->SelectQObject();
}

}  // namespace zendalo
