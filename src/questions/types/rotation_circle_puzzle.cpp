/*
 * Lets the player turn rings about their centres until each rests upright, and then solves the
 * step. The manager picks the ring under a press, while the ring itself follows the pointer, snaps
 * on release and reports once to ConfirmAnswer. Rings register and count themselves when first
 * shown, so the manager's Instance must be set by then.
 */
#include "questions/types/rotation_circle_puzzle.h"

#include "frame/widgets.h"
#include "runtime/input.h"
#include "runtime/world.h"

namespace zendalo {

void RotationCirclePuzzleQObject::Init() {
    // Set once, so that hiding and showing a ring again neither lists nor counts it twice.
    isInitialized = true;
    thisCollider = Get<CircleCollider>();
    rotationCirclePuzzleQManager = RotationCirclePuzzleQManager::Instance;
    rotationCirclePuzzleQManager->rotationCirclePuzzleQObject.emplace_back(this);
    ++rotationCirclePuzzleQManager->answerCount;
}

void RotationCirclePuzzleQObject::OnEnable() {
    if (!isInitialized) Init();
    if (answeredMark) answeredMark->SetActive(isAnswered);
}

void RotationCirclePuzzleQObject::OnDisable() {
    // Hidden in the middle of a turn, it gets no release.
    if (isSelected) Release();
}

void RotationCirclePuzzleQObject::Select(Vec2 scenePoint) {
    ButtonClickSoundPlayer::GetInstance().Play();
    lastMousePos = scenePoint;
    isSelected = true;
}

float RotationCirclePuzzleQObject::SnapAngle(float degrees) {
    // For 44 degrees lower is 30, and 14 is less than 16, so it snaps to 30. At 45 the two gaps
    // are equal and it goes up to 60, and 350 goes up to 360.
    const float lower = snapDegrees * std::floor(std::trunc(degrees) / snapDegrees);
    return degrees - lower < lower + snapDegrees - degrees ? lower : lower + snapDegrees;
}

void RotationCirclePuzzleQObject::Release() {
    isSelected = false;
    targetRotation = SnapAngle(Owner().LocalAngle());
    Owner().SetLocalAngle(targetRotation);
}

void RotationCirclePuzzleQObject::OnUpdate() {
    RotationCirclePuzzleQManager& manager = *rotationCirclePuzzleQManager;
    if (isAnswered || !manager.AcceptsInput()) return;
    if (isSelected) {
        // The ring turns by the angle that the finger swept about its centre, so that the point under the finger
        // stays there whatever the size of the window.
        const Vec2 point = manager.PointerInScene();
        const Vec2 last = lastMousePos - Centre();
        mouseOffset = point - lastMousePos;
        coordinates = point - Centre();
        const float cross = last.x * coordinates.y - last.y * coordinates.x;
        // This is the signed angle between the two arms, at most 180 degrees either way, so there
        // is no jump where a full circle closes. From (1, 0) to (0, 1) the cross is 1 and the dot
        // 0, which gives 90.
        rotation.z = glm::degrees(std::atan2(cross, glm::dot(last, coordinates)));
        Owner().SetLocalAngle(Owner().LocalAngle() + rotation.z);
        lastMousePos = point;
    } else if (std::trunc(Owner().LocalAngle()) == 0) {
        // Reached only while the ring is not held, so turning it through upright does not answer
        // it.
        isAnswered = true;
        if (answeredMark) answeredMark->SetActive(true);
        manager.ConfirmAnswer();
        return;
    }
    // This does not test isSelected, because the manager may already have cleared it in this
    // frame.
    if (Pointer().isUp) Release();
}

void RotationCirclePuzzleQManager::OnCreate() {
    Instance = this;
    if (Object* camera = FindObjectTagged("QuestionCamera")) questionCamera = camera->Find<Camera>();
}

Vec2 RotationCirclePuzzleQManager::PointerInScene() const {
    const Camera& camera = questionCamera ? *questionCamera : Camera::Main();
    return camera.ScreenToWorld(Pointer().position);
}

void RotationCirclePuzzleQManager::OnUpdate() {
    if (Pointer().isDown) SelectElement();
    if (Pointer().isUp) UnSelectElement();
}

void RotationCirclePuzzleQManager::SelectElement() {
    if (!AcceptsInput()) return;
    const Vec2 point = PointerInScene();
    for (const Ref<RotationCirclePuzzleQObject>& ring : rotationCirclePuzzleQObject) {
        if (!ring || !ring->Owner().IsActive() || !ring->Contains(point)) continue;
        // An answered ring still takes the press, so that a ring behind it does not turn instead.
        if (!ring->isAnswered) ring->Select(point);
        return;
    }
}

void RotationCirclePuzzleQManager::UnSelectElement() {
    // Each ring snaps itself in the same frame.
    for (const Ref<RotationCirclePuzzleQObject>& ring : rotationCirclePuzzleQObject) {
        if (ring) ring->isSelected = false;
    }
}

void RotationCirclePuzzleQManager::ResetAfterWrongAnswer() {
    for (const Ref<RotationCirclePuzzleQObject>& ring : rotationCirclePuzzleQObject) {
        if (ring && ring->isSelected) ring->Release();
    }
}

void RotationCirclePuzzleQManager::ConfirmAnswer() {
    if (--answerCount > 0) return;
    // The next step's rings register afresh.
    rotationCirclePuzzleQObject.clear();
    answerCount = 0;
    Solve(outcomeDelay);
}

}  // namespace zendalo
