#pragma once

#include "questions/question_manager.h"

namespace zendalo {

/// A piece with a UI button that is selected and unselected by turns.
class ClickMultipleQObject final : public Component {
public:
    static void Describe(Type<ClickMultipleQObject>& type) {
        type.Field("selectedImage", &ClickMultipleQObject::selectedImage);
    }

    Ref<Object> selectedImage;
    bool isSelected = false;

    /// `isMarked` is false in a step with one right piece, where the verdict comes at once.
    void SetSelected(bool selected, bool isMarked);

private:
    Vec3 defaultScale{1};

    void OnEnable() override { defaultScale = Owner().localScale; }
};

/// Select as many pieces as are tagged "True"; the selection is then judged as a whole.
class ClickMultipleQManager final : public QuestionManager {
public:
    static void Describe(Type<ClickMultipleQManager>& type);

    void OnButtonClicked(ClickMultipleQObject& qObject);

private:
    /// Long enough to see the last mark appear.
    static constexpr float verdictSeconds = 0.2f;

    int answerCount() const { return GetCurDerivedQuestion().CountElementsTagged("True"); }
    bool isClickOneQ() const { return answerCount() == 1; }

    std::vector<ClickMultipleQObject*> Pieces() const;
    void ResetAfterWrongAnswer() override;
};

}  // namespace zendalo
