#pragma once

#include "questions/question_manager.h"
#include "runtime/input.h"

namespace zendalo {

class DetectionQManager;

/// A place with a collider, two levels below its manager. One tagged "True" has a sprite, which vanishes.
class DetectionQObject final : public Component, public PointerListener {
public:
    bool isDetected = false;

private:
    Ref<DetectionQManager> dqManager;

    bool IsWanted() const { return Owner().tag == "True"; }
    void OnEnable() override;
    void OnPress() override;
    Routine ShowExample(float exampleSeconds);
    void SetTransparency(float alphaValue);
};

/// Some pieces are seen for a while and vanish; the child taps the places where they were.
class DetectionQManager final : public QuestionManager {
public:
    static void Describe(Type<DetectionQManager>& type);

    float exampleSeconds = 0;
    /// The pieces to be found in this attempt.
    std::vector<Ref<DetectionQObject>> answerQObjects;

    void ConfirmAnswer();
    void ResetQObjects() { answerQObjects.clear(); }

private:
    static constexpr float revealSeconds = 0.5f;

    void SetInactiveToElements();
    void ResetAfterWrongAnswer() override { ResetQObjects(); }
};

}  // namespace zendalo
