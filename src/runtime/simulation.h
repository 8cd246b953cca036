#pragma once

#include "runtime/physics.h"

class b2Body;
class b2World;

namespace zendalo {

/// Mirrors rigid bodies and solid colliders into Box2D. It costs nothing while the scene has no body.
class Simulation {
public:
    Simulation();
    ~Simulation();

    /// Advances by one physics step, moves the bodies' objects, and returns the pairs that touch.
    std::vector<std::pair<Collider*, Collider*>> Step(const std::vector<Collider*>& solids, Object& root);

private:
    /// The Box2D body of one object: one with a RigidBody, or one with immovable colliders.
    struct Mirror {
        Ref<Object> object;
        Ref<RigidBody> rigidBody;
        std::vector<Ref<Collider>> colliders;
        Vec2 scale;
        b2Body* body = nullptr;
        Vec2 lastPosition;
        float lastAngle = 0;
    };

    std::unique_ptr<b2World> world;
    std::vector<Mirror> mirrors;

    void Reconcile(std::vector<Mirror> wanted);
    void Build(Mirror& mirror);
    static void Push(Mirror& mirror);
    static void Pull(Mirror& mirror);
};

}  // namespace zendalo
