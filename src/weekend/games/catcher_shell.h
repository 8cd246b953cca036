#pragma once

#include "runtime/physics.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class CatcherShellEQObject;
class CatcherShellEQCompleteHandler;

/// Things pass through a catcher, and the child taps it while a wanted one ("True") is inside: each such tap
/// catches that thing and counts a right answer. A question always lasts its time limit.
///
/// A question has its own animator and a CatcherShellEQCompleteHandler; its children 0, 2 and 3 are shown as it
/// begins, and its last child is the catcher.
class CatcherShellEQManager final : public WeekendQManager {
public:
    static constexpr float openingSeconds = 21.1f, beginWaitSeconds = 1.1f, beginOpenSeconds = 2.1f;
    static constexpr float catchSeconds = 1.25f, missSeconds = 0.1f;

    Ref<CatcherShellEQObject> eqObjects;
    Ref<CatcherShellEQCompleteHandler> eqComplete;
    bool isBeginAnimEnd = false, isOpeningAnimEnd = false;
    Ref<AudioSource> correctAudio, clickAudio;
    int tempCount = 0;  ///< The whole seconds of `duration`.
    Ref<Animator> catcherAnim;

    Routine StartOpAnim();
    Routine PlayBeginAnimation();
    void TimeLimiter();
    Routine CorrectAnswer();
    Routine IncorrectAnswer();

private:
    RoutineHandle opening;
    bool hasTimedOut = false;

    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion();
};

/// The catcher, four levels below its manager, with a trigger that the wanted things' colliders pass through.
class CatcherShellEQObject final : public Component, public ContactListener {
public:
    static void Describe(Type<CatcherShellEQObject>& type);

    Ref<CatcherShellEQManager> eqManager;
    bool isCorrectAnimEnd = true;  ///< It takes a tap.
    bool isInAnswerArea = false;   ///< A wanted thing is inside.
    Ref<Collider> answerAreaCollider;
    Ref<Object> item;  ///< Its children are the moving things.
    std::vector<Ref<Object>> correctItems;
    /// The place in `correctItems` of the wanted thing that is caught next, or was caught last.
    int itemCount = -1;

    /// Its tap.
    void OnClick();

private:
    /// The wanted things inside, in the order they came in. Things come round again, so what is inside is known
    /// only by which they are.
    std::vector<Ref<Object>> inside;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    int PlaceOf(const Object& thing) const;
};

/// Shows what has been caught, at the levels B and C: one piece for each wanted thing.
class CatcherShellEQCompleteHandler final : public Component {
public:
    static void Describe(Type<CatcherShellEQCompleteHandler>& type) {
        type.Field("completeItems", &CatcherShellEQCompleteHandler::completeItems);
    }

    std::vector<Ref<Object>> completeItems{5};

    /// Brings that piece in front of its neighbours.
    void OrangeItems(int itemCount) { completeItems.at(itemCount)->SetAsLastSibling(); }
};

}  // namespace zendalo
