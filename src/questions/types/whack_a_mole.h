#pragma once

#include "frame/widgets.h"
#include "questions/question_manager.h"
#include "questions/types/pinned_place.h"
#include "runtime/animator.h"
#include "runtime/physics.h"

namespace zendalo {

/// A mole to hit if it is tagged "True", and to spare if "False".
class WhackAMoleQObject final : public SpriteButton, public ContactListener {
public:
    static void Describe(Type<WhackAMoleQObject>& type);

    float periodDuration = 1;  ///< How long the drift keeps one goal.
    float moveSpeed = 0;       ///< Of the drift, in local units a second; or of the animation.
    /// Pins that coordinate of its places. With both set, each place keeps one of them.
    float fixedX = unpinned, fixedY = unpinned;

    /// Vanishes for two frames, and comes back somewhere else.
    Routine UpdateObjectPosition();
    void MouseDownEffect() { SpriteButton::OnPress(); }

private:
    Rect bounds;
    double periodChangeTime = 0;
    std::optional<Vec2> newPosition;
    Asset<AnimatorController> animCont;
    bool isTriggered = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnPress() override;
    Routine ConfirmAnswer(Ref<WhackAMoleQObject> winner);
};

/// A step's row of markers, which are the children of its child 1.
class WhackAMoleQGridLayOutGroup final : public Component {
public:
    std::vector<Ref<Object>> presets;

private:
    void OnCreate() override;
};

/// Hit the right moles, until a count is reached, a row of markers is full or none of them is left.
class WhackAMoleQManager final : public QuestionManager {
public:
    enum class Category { RandomMoving, RandomAnimating, RandomFixed, HiddenPicture };
    enum class WhackAMoleCountMode { Default, Stack };

    static void Describe(Type<WhackAMoleQManager>& type);

    static inline Singleton<WhackAMoleQManager> instance;

    Ref<Object> bgRectTrans;  ///< The moles stay within it.
    Category qCategory{};
    WhackAMoleCountMode questionCountMode{};
    int answerCountLimit = 0;  ///< The hits still needed, or the number of markers.
    bool isForPop = false;     ///< A mole that is hit is gone for good.

    std::vector<Ref<WhackAMoleQObject>> whackAMoleQObjects;
    Ref<WhackAMoleQGridLayOutGroup> whackAMoleQGridLayOutGroup;
    int currentCount = 0;  ///< The markers that show.

    void ConfirmAnswer(WhackAMoleQObject& qObject);
    void ResetCountLimit() { answerCountLimit = countLimitForReset; }

private:
    int countLimitForReset = 0;

    void OnCreate() override;
    void Pop(WhackAMoleQObject& qObject);
    void StackModeConfirmAnswer(const std::string& tag);
};

}  // namespace zendalo
