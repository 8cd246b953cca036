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

    /// Collects the children of PiecesOf the question that have "Element" in their names.
    virtual void ResetQuestion();
    /// Where a question keeps its pieces.
    virtual Object& PiecesOf(Object& question) const { return question; }
    /// The begin routine waits for this as well as for `isAnimEnd`.
    virtual bool IsReady() const { return true; }
    virtual Routine PlayBeginAnimation() = 0;

    void ShowQuestionChildren(bool isShown) const;

private:
    float solvedSeconds;
};

/// A piece of such a game, by default four levels below its manager: its question, the level step and the area.
class DragToTargetEQObject : public DraggableObject {
public:
    static void Describe(Type<DragToTargetEQObject>& type);

    /// Optional: shown when the piece has been placed.
    Ref<Object> placedEffect;

protected:
    Ref<DragToTargetEQManager> eqManager;

    explicit DragToTargetEQObject(int managerDepth = 4) : managerDepth(managerDepth) {}

    void OnCreate() override;
    virtual void CorrectAnswer();

private:
    int managerDepth;

    void IncorrectAnswer() { eqManager->OnIncorrectAnswer(); }
};

}  // namespace zendalo
