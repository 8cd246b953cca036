#pragma once

#include "frame/widgets.h"
#include "questions/question_manager.h"
#include "runtime/physics.h"

namespace zendalo {

class StackQManager;

/// A shape to build with: a body that the finger can pick up.
class StackQObject final : public SpriteButton, public ContactListener {
public:
    enum class Shape { Circle, Triangle, Rect, Polygon };

    static void Describe(Type<StackQObject>& type);

    Shape shape = Shape::Circle;
    bool isDragging = false;

    /// The animator's bool that is set while it is held.
    std::string AnimParameter() const;
    /// At every physics step of a hold.
    void SelectObject();
    void UnselectObject();

private:
    Ref<StackQManager> stackQManager;
    Vec2 grip;  ///< From the shape to the finger, in the world.

    void OnEnable() override;
    void OnDisable() override { CancelAllInvokes(); }
    void OnUpdate() override;
    void OnCollisionStay(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsLost() const;
    void InvokeOnce(std::string_view method, float seconds);
    void Halt();
    void MoveToCenter();
    void StayOnGoalLine();
};

/// Pile the shapes up until one rests on the trigger tagged "Finish". There is no wrong answer.
class StackQManager final : public QuestionManager {
public:
    static void Describe(Type<StackQManager>& type);

    /// The play area. Lost shapes come back at its object's position.
    Ref<Collider> bgArea;

    bool IsAllUnselected() const { return !curSelectedStackQObj; }
    const std::vector<Ref<StackQObject>>& Shapes() const { return stackQObjs; }
    void AddStackQObjectToList(StackQObject& shape) { stackQObjs.emplace_back(shape); }
    void ResetStackQObjects() { stackQObjs.clear(); }

private:
    std::vector<Ref<StackQObject>> stackQObjs;
    Ref<StackQObject> curSelectedStackQObj;

    void OnPhysicsStep() override;
    void ResetAfterWrongAnswer() override { UnSelectAllObjects(); }
    void UnSelectAllObjects();
};

}  // namespace zendalo
