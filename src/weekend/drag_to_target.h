#pragma once

#include "frame/draggable_object.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

/// What the drag-to-target games share: a question is solved when none of its pieces is tagged "True" any more.
class DragToTargetEQManager : public WeekendQManager {
public:
    std::vector<Ref<DraggableObject>> eqObjects;
    /// What a rightly placed piece sounds like. The game sets it at its creation.
    Ref<AudioSource> correctAudio;

protected:
    /// The seconds are what a solved question hands to OnCorrectAnswer.
    explicit DragToTargetEQManager(float correctAnimSeconds) : solvedSeconds(correctAnimSeconds) {}

    void OnCreate() override;
    void OnUpdate() override;

    /// Collects the question's children that have "Element" in their names.
    virtual void ResetQuestion();
    virtual Routine PlayBeginAnimation() = 0;

private:
    float solvedSeconds;
};

/// A piece of such a game, four levels below its manager.
class DragToTargetEQObject : public DraggableObject {
public:
    static void Describe(Type<DragToTargetEQObject>& type);

    /// Optional: shown when the piece has been placed.
    Ref<Object> placedEffect;

protected:
    Ref<DragToTargetEQManager> eqManager;

    void OnCreate() override;
    virtual void CorrectAnswer();

private:
    void IncorrectAnswer() { eqManager->OnIncorrectAnswer(); }
};

}  // namespace zendalo
