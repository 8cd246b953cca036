/*
 * Lets a piece be dragged by pointer and decides on release where it belongs. Init records the
 * home pose, a press records the grip, and each drag step places the piece from that grip. A
 * release over an answer area fixes the piece there; otherwise it returns home. One of three
 * events then reports the result.
 */
#include "frame/draggable_object.h"

#include "frame/constants.h"
#include "frame/widgets.h"
#include "runtime/camera.h"

namespace zendalo {

void DraggableObject::Describe(Type<DraggableObject>& type) {
    type.Field("defaultArea", &DraggableObject::defaultArea);
    type.Field("answerAreas", &DraggableObject::answerAreas);
    type.Field("questionMarks", &DraggableObject::questionMarks);
}

void DraggableObject::Init() {
    audioSource = Find<AudioSource>();
    // Assigned only when found, so an animator set beforehand stays in place.
    if (auto* own = Find<Animator>()) animator = own;
    col = Get<Collider>();
    colliderOffsetX = col->offset.x;
    colliderOffsetY = col->offset.y;
    defaultLocalScale = Owner().localScale;
    defaultPosition = Owner().Position();
    defaultRotation = Owner().Angle();
}

void DraggableObject::Grab() {
    dist = Camera::Main().WorldToScreen(Owner().Position());
    // Keeps the grip under the finger: a piece at x 500 pressed at 520 gives 20, so a pointer at
    // 620 puts it at 600, before the collider offset.
    posX = Pointer().position.x - dist.x;
    posY = Pointer().position.y - dist.y;
}

void DraggableObject::OnPress() {
    Grab();
    if (animator) animator->SetEnabled(false);
    Owner().localScale = defaultLocalScale * heldScale;
    ButtonClickSoundPlayer::GetInstance().Play();
}

void DraggableObject::OnDrag() {
    constexpr float lift = 0.1f;  // Towards the camera, so that it passes over the other pieces.
    // The offset is scaled from the design resolution to the real screen: 10 becomes 5 on a screen
    // 1280 wide.
    const Vec2 offset = Vec2(colliderOffsetX, colliderOffsetY) * ScreenSize() / Constants::defaultResolution;
    dragPos = Camera::Main().ScreenToWorld(Vec3(Pointer().position - Vec2(posX, posY) + offset, dist.z - lift));
    Owner().SetAsLastSibling();
    Owner().SetPosition(dragPos);
    Owner().SetAngle(defaultRotation);
}

void DraggableObject::OnRelease() {
    Owner().localScale = defaultLocalScale;
    const Vec2 dropPoint = PointerInWorld();
    // Where areas overlap, the one with the lowest index takes the piece.
    for (std::size_t i = 0; i < answerAreas.size(); ++i) {
        Object& area = *answerAreas[i];
        if (!area.Get<Collider>().Contains(dropPoint)) continue;
        if (i < questionMarks.size()) questionMarks[i]->SetActive(false);
        // Switching the collider off marks the area as taken.
        area.Get<Collider>().SetEnabled(false);
        Owner().SetPosition(area.Position());
        Owner().SetAngle(area.Angle());
        col->SetEnabled(false);
        Owner().tag = "False";
        return OnCorrectAnswer.Raise();
    }
    // The piece is home before the event is raised, so handlers see it in its final place. Only a
    // returned piece gets its animator back; a placed one keeps it off.
    ResetPosition();
    if (animator) animator->SetEnabled(true);
    (defaultArea->Get<Collider>().Contains(dropPoint) ? OnDefaultAnswer : OnIncorrectAnswer).Raise();
}

void DraggableObject::ResetPosition() {
    Owner().SetPosition(defaultPosition);
    Owner().SetAngle(defaultRotation);
}

}  // namespace zendalo
