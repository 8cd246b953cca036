#pragma once

#include "frame/draggable_object.h"
#include "questions/question_manager.h"

namespace zendalo {

/// Drag the pieces tagged "True" onto their areas. The step is solved on the frame after the last one is placed.
class DragAndDropQManager final : public QuestionManager {
public:
    static void Describe(Type<DragAndDropQManager>& type);

    /// A piece was placed since the last check.
    bool hasTheAnswerToBeChecked = false;
    /// Pieces still to be placed.
    int answerCount = 0;
    /// The current step's pieces have been counted.
    bool isQObejctSet = false;

    /// Counts the step's "True" pieces, once a step.
    void ResetAnswerCount();

private:
    static constexpr float outcomeDelay = 0.5f;

    void OnUpdate() override;
    void ResetAfterWrongAnswer() override;
};

/// A piece of a step, two levels below its manager. Its stroke of the touch trace is marked with its outcome.
class DragAndDropQObject final : public DraggableObject {
public:
    static void Describe(Type<DragAndDropQObject>& type);

    /// The stroke of the last press, shared by all pieces.
    static inline Static<int> dragDataIndex;

    /// Optional: the piece's shadow, hidden once it is placed.
    Ref<Object> shadow;

    /// Back home, and no longer held.
    void PutBack();

private:
    Ref<DragAndDropQManager> dManager;
    bool isDelegateSet = false;
    /// Pressed while the step took answers.
    bool isHeld = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnPress() override;
    void OnDrag() override;
    void OnRelease() override;

    void CorrectAnswer();
    void SetDragDataCategoryToTheWrong();
    void SetDragDataCategoryToTheNone();
};

}  // namespace zendalo
