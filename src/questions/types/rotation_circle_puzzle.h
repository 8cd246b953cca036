#pragma once

#include "questions/question_manager.h"
#include "runtime/camera.h"
#include "runtime/physics.h"

namespace zendalo {

class RotationCirclePuzzleQManager;

/// A ring that the child turns with a finger around it. Let go, it snaps to the nearest 30 degrees, and once it rests
/// upright it is answered and turns no more. It carries a circle collider, and must be shown after its manager.
class RotationCirclePuzzleQObject final : public Component {
public:
    static void Describe(Type<RotationCirclePuzzleQObject>& type) {
        type.Field("answeredMark", &RotationCirclePuzzleQObject::answeredMark);
    }

    static constexpr float snapDegrees = 30;

    /// Optional: shown once the ring is answered.
    Ref<Object> answeredMark;

    Ref<RotationCirclePuzzleQManager> rotationCirclePuzzleQManager;
    float targetRotation = 0;  ///< The angle of the last snap.
    Ref<CircleCollider> thisCollider;
    /// The pointer's scene point at the previous frame of a turn, and its movement since.
    Vec2 lastMousePos, mouseOffset;
    Vec3 rotation;  ///< The turn of this frame; only z is set.
    /// The pointer's scene point from the ring's centre.
    Vec2 coordinates;
    bool isSelected = false, isAnswered = false;

    void Init();
    bool Contains(Vec2 scenePoint) const { return thisCollider->Contains(scenePoint); }
    void Select(Vec2 scenePoint);
    /// Lets go of the ring where it is, snapped.
    void Release();

    /// The angle at which a ring let go at `degrees` comes to rest, in [0, 360].
    static float SnapAngle(float degrees);

private:
    bool isInitialized = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    Vec2 Centre() const { return Vec2(Owner().Position()); }
};

/// Turn every ring upright. Only a time-out can go wrong.
class RotationCirclePuzzleQManager final : public QuestionManager {
public:
    static void Describe(Type<RotationCirclePuzzleQManager>& type) { type.Extends<QuestionManager>(); }

    static inline Singleton<RotationCirclePuzzleQManager> Instance;

    /// The rings of the step being played, in the order in which they were first shown. A press goes to the first
    /// one under it, so inner rings must come before the rings around them.
    std::vector<Ref<RotationCirclePuzzleQObject>> rotationCirclePuzzleQObject;
    Ref<Camera> questionCamera;
    int answerCount = 0;  ///< Rings shown and not yet answered.

    void ConfirmAnswer();
    /// The pointer's place in the scene.
    Vec2 PointerInScene() const;

private:
    static constexpr float outcomeDelay = 0.5f;

    void OnCreate() override;
    void OnUpdate() override;
    /// A time-out in the middle of a turn lets go of the ring.
    void ResetAfterWrongAnswer() override;
    void SelectElement();
    void UnSelectElement();
};

}  // namespace zendalo
