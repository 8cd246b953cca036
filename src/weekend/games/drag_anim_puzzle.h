#pragma once

#include "weekend/drag_to_target.h"

namespace zendalo {

/// Pieces go into the holes of a picture, the question's first child, which then comes alive.
class DragAnimPuzzleEQManager final : public DragToTargetEQManager {
public:
    static constexpr float beginSeconds = 2.5f, celebrationSeconds = 5, rippleSeconds = 7;

    DragAnimPuzzleEQManager() : DragToTargetEQManager(0) {}

    Routine OnCorrectAnswer(float correctAnimSeconds) override;

private:
    Ref<AudioSource> rippleAudio, holeAudio, completeAudio;
    Ref<Animator> stepAnim;

    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion() override;
    Routine PlayBeginAnimation() override;
};

/// Once placed it vanishes together with its hole. Its first child has an animator that is told to "begin".
class DragAnimPuzzleEQObject final : public DragToTargetEQObject {
public:
    static void Describe(Type<DragAnimPuzzleEQObject>& type);

    Ref<Object> thisDefaultImage;

    Animator& obAnim() const { return Owner().Child(0).Get<Animator>(); }

private:
    void CorrectAnswer() override;
};

}  // namespace zendalo
