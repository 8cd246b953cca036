#pragma once

#include "frame/draggable_object.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

/// Three drag stages on a journey, played to a fixed script of cues to the moving backgrounds, with a point after
/// each stage. The game runs its own sequence and ends itself.
class MovingPuzzleEQManager final : public WeekendQManager {
public:
    static constexpr float firstWaitSeconds = 4;

    static void Describe(Type<MovingPuzzleEQManager>& type);

    /// Both receive every cue of the script.
    std::vector<Ref<Animator>> backGroundAnim;
    /// One small view for each level.
    std::vector<Ref<Object>> miniCamera;

    Ref<AudioSource> correctAudio;
    /// Pieces of the shown stage still to place.
    int correctCount = 0;
    /// Stages shown.
    int stepCount = 0;
    bool firstStart = false;

    void BaseSetting(const std::string& userLevel);

private:
    void OnCreate() override;
    /// Leaves out the base question step: this game never waits for `startReset`.
    void OnUpdate() override;
    Routine MovingPuzzleStartCoroutine();
    Wait Cue(const char* parameter, float seconds);
    Wait Stage();
};

/// A piece of a stage. It counts itself the first time it is shown, and vanishes into its spot.
class MovingPuzzleEQObject final : public DraggableObject {
public:
    static void Describe(Type<MovingPuzzleEQObject>& type);

    Ref<MovingPuzzleEQManager> mPManager;
    /// The mark of the piece's own spot.
    Ref<Object> thisDefaultImage;
    bool firstStart = false;

private:
    void OnEnable() override;
    void CorrectAnswer();
    void IncorrectAnswer() { mPManager->OnIncorrectAnswer(); }
};

}  // namespace zendalo
