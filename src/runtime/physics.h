#pragma once

#include "runtime/component.h"

namespace zendalo {

/// A shape in its object's own units. It follows the transform, ignores z, and is gone while disabled or hidden.
class Collider : public Component {
public:
    static void Describe(Type<Collider>& type);

    Vec2 offset;
    /// A trigger reports what overlaps it, and stops no body.
    bool isTrigger = false;

    bool Contains(Vec2 worldPoint) const;
    /// The outline in the world; a circle is a polygon of many sides.
    std::vector<Vec2> WorldOutline() const;
    Rect WorldBounds() const;

protected:
    /// Around the offset.
    virtual std::vector<Vec2> Outline() const = 0;
    void OnCreate() override;
    void OnEnable() override { ++enableCount; }

private:
    friend class Physics;

    int enableCount = 0;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);

    Vec2 size{1};

private:
    std::vector<Vec2> Outline() const override;
};

class CircleCollider final : public Collider {
public:
    static void Describe(Type<CircleCollider>& type);

    float radius = 0.5f;

private:
    std::vector<Vec2> Outline() const override;
};

/// Any outline that does not cross itself.
class PolygonCollider final : public Collider {
public:
    static void Describe(Type<PolygonCollider>& type);

    std::vector<Vec2> points;

private:
    std::vector<Vec2> Outline() const override { return points; }
};

/// Every collider at a world point, triggers included, frontmost first: by z, then the later in the tree.
std::vector<Collider*> CollidersAt(Vec2 worldPoint);
/// The frontmost of them, or null.
Collider* ColliderAt(Vec2 worldPoint);

/// Hands its object, and the solid colliders on it and below it, to the simulation. Colliders with no body above
/// them are immovable to it. Code may still move the object, which teleports the body.
class RigidBody final : public Component {
public:
    static void Describe(Type<RigidBody>& type);

    float mass = 1;
    float gravityScale = 1;
    float friction = 0.6f, bounciness = 0;
    float linearDamping = 0, angularDamping = 0.05f;
    /// Moved only by its velocity, or by code.
    bool isKinematic = false;
    /// Holds still where it is, and still bears others.
    bool isFrozen = false;
    bool isRotationFrozen = false;

    Vec2 velocity;              ///< World units a second.
    float angularVelocity = 0;  ///< Degrees a second.

    /// Acts during the next physics step only.
    void AddForce(Vec2 newtons) { force += newtons; }

private:
    friend class Simulation;

    Vec2 force;
};

/// Implemented by a component that wants to know what touches its object's colliders. A trigger contact is an
/// overlap of two colliders of which one is a trigger, however they were moved; a collision is a touch of two solid
/// ones of which one belongs to a body. Both objects are told. Stay follows at every step, at rest too.
class ContactListener {
public:
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collider&) {}
    virtual void OnCollisionStay(Collider&) {}
    virtual void OnCollisionExit(Collider&) {}

protected:
    ~ContactListener() = default;
};

/// The colliders of a World and the contacts between them.
class Physics {
public:
    Physics();
    ~Physics();

    void Step();

private:
    friend class Collider;
    friend std::vector<Collider*> CollidersAt(Vec2 worldPoint);

    struct Tracked {
        Ref<Collider> collider;
        std::optional<Vec2> lastCentre;
        int lastEnableCount = 0;
    };
    struct Contact {
        Ref<Collider> a, b;
        int enableCounts = 0;  ///< Their sum, so that a pair that was switched off and on enters again.
        bool isTrigger = false;

        bool operator==(const Contact&) const = default;
    };

    std::vector<Tracked> tracked;
    std::vector<Contact> contacts;
    std::unique_ptr<class Simulation> simulation;

    std::vector<Contact> FindOverlaps();
    static Contact Between(Collider& a, Collider& b, bool isTrigger);
};

}  // namespace zendalo
