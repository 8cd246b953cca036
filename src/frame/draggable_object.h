#pragma once

#include "runtime/animator.h"
#include "runtime/audio.h"
#include "runtime/input.h"
#include "runtime/physics.h"

namespace zendalo {

/// An answer piece that the child drags onto one of its answer areas. Areas are objects with a collider.
class DraggableObject : public Component, public PointerListener {
public:
    static void Describe(Type<DraggableObject>& type);

    Ref<Object> defaultArea;
    std::vector<Ref<Object>> answerAreas;
    /// Hidden when the area of the same index takes the piece.
    std::vector<Ref<Object>> questionMarks;

    /// Dropped on a free answer area; anywhere else but at home; back at home.
    Event<> OnCorrectAnswer, OnIncorrectAnswer, OnDefaultAnswer;

protected:
    static constexpr float heldScale = 1.1f;

    Ref<AudioSource> audioSource;
    Ref<Animator> animator;
    Ref<Collider> col;
    float posX = 0, posY = 0;  ///< From the piece to the pointer at the press, in pixels.
    float colliderOffsetX = 0, colliderOffsetY = 0;
    Vec3 dist;  ///< The piece's screen position at the press.
    Vec3 dragPos;
    Vec3 defaultLocalScale, defaultPosition;
    float defaultRotation = 0;

    /// Takes the piece's components and makes its present place its home. Call it before the first press.
    void Init();
    /// Notes where the piece is on the screen and where the pointer holds it.
    void Grab();

    void OnPress() override;
    void OnDrag() override;
    void OnRelease() override;
    virtual void ResetPosition();
};

}  // namespace zendalo
