#pragma once

#include "questions/question_manager.h"

namespace zendalo {

class SamePictureQManager;

/// A picture with a UI button, two levels below its manager.
class SamePictureQObject final : public Component {
public:
    static constexpr int distractor = -1;

    static void Describe(Type<SamePictureQObject>& type);

    int objectNum = distractor;  ///< Its group, from 0. A group holds at least two pictures.
    Ref<Object> selectedImage;
    bool isSelected = false;

    /// Picks or unpicks it.
    void SelectQObject();
    /// Its group has been found, and stays so.
    void CorrectQObject();

private:
    Ref<SamePictureQManager> sManager;

    void OnCreate() override;
};

/// Pick all the pictures of one group, then those of the next, until every group is found.
class SamePictureQManager final : public QuestionManager {
public:
    static void Describe(Type<SamePictureQManager>& type);

    int maxPackageNumber = 0;  ///< The most groups that any step has.
    /// For each group, how many of its pictures are not picked.
    std::vector<int> answerNumber;
    /// The picks of the open group, first pick first; empty when no group is open.
    std::vector<Ref<SamePictureQObject>> selectedObjectList;

    void OnButtonClicked(SamePictureQObject& sObject);
    void QuestionCorrect() { ClearCheck(); }

private:
    void OnCreate() override { answerNumber.assign(std::max(maxPackageNumber, 0), 0); }
    void CorrectCheck(SamePictureQObject& sObject);
    void ClearCheck();
    void Incorrect();
    Routine OnIncorrectAnswerCoroutine();
    void ResetAfterWrongAnswer() override;
};

}  // namespace zendalo
