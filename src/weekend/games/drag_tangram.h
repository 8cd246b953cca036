#pragma once

#include "weekend/drag_to_target.h"

namespace zendalo {

/// Shapes go into the outline of a figure. A question's first child is the figure and its second holds the pieces.
class DragTangramEQManager final : public DragToTargetEQManager {
public:
    static constexpr float showDelay = 0.5f, beginSeconds = 1.5f, endDelay = 0.4f, admireSeconds = 5;

    DragTangramEQManager() : DragToTargetEQManager(0) {}

    Routine OnCorrectAnswer(float correctAnimSeconds) override;

private:
    Ref<AudioSource> splashAudio, completeAudio;
    Ref<Animator> stepAnim;

    void OnCreate() override;
    void ResetQuestion() override;
    Object& PiecesOf(Object& question) const override { return question.Child(1); }
    Routine PlayBeginAnimation() override;
};

/// It lies one level deeper than the pieces of the other games, and stays where it was placed.
class DragTangramEQObject final : public DragToTargetEQObject {
public:
    DragTangramEQObject() : DragToTargetEQObject(5) {}
};

}  // namespace zendalo
