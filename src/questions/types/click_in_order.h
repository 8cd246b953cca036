#pragma once

#include "questions/question_manager.h"

namespace zendalo {

/// Tap the pieces tagged "True" in their order. A wrong answer leaves the pieces that are done as they are.
class ClickInOrderQManager final : public QuestionManager {
public:
    static void Describe(Type<ClickInOrderQManager>& type);

    /// The `answerIndex` expected next.
    int orderIndex = 0;

    /// After a right tap: ends the step once no piece is left.
    void Advance();
    void ConfirmAnswer();

private:
    /// Long enough to see the last mark appear.
    static constexpr float confirmSeconds = 0.2f;
};

/// A piece with a UI button, two levels below its manager.
class ClickInOrderQObject final : public Component {
public:
    static void Describe(Type<ClickInOrderQObject>& type);

    int answerIndex = 0;
    Ref<Object> selectedImage, selectedCover;

    void OnButtonClicked();

private:
    Vec3 defaultScale;
    float defaultRotation = 0;

    void OnCreate() override;
};

}  // namespace zendalo
