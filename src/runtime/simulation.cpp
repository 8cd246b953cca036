/*
 * Keeps a Box2D world in step with the scene's rigid bodies and colliders. Step lists the mirrors
 * it wants, one per simulated object, and Reconcile matches them with those of the step before,
 * building or destroying Box2D bodies where they differ. Push then carries scene changes into the
 * bodies, the world advances by one fixed step, and Pull writes the motion back. Reconcile has to
 * come first, as the later stages rely on a mirror having a body. The result is the pairs of
 * colliders that touch.
 */
#include "runtime/simulation.h"

#include <box2d/box2d.h>

#include "runtime/polygon.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr float gravity = 9.81f;
constexpr int velocityIterations = 10, positionIterations = 6;
constexpr float groundFriction = 0.6f;
// Serves as a distance in world units, as an angle in degrees and as a fraction of an object's
// scale.
constexpr float noticeableChange = 1e-3f;

b2Vec2 ToBox(Vec2 v) { return {v.x, v.y}; }
Vec2 FromBox(b2Vec2 v) { return {v.x, v.y}; }

// The search starts at the object itself and passes over bodies that are not running, so a
// collider can end up with one further up.
RigidBody* BodyAbove(const Object* object) {
    for (; object; object = object->Parent()) {
        if (auto* body = object->Find<RigidBody>(); body && body->IsRunning()) return body;
    }
    return nullptr;
}

/// Box2D takes convex pieces of at most eight corners, and none that is almost flat.
std::vector<std::vector<b2Vec2>> ConvexPieces(const std::vector<Vec2>& outline) {
    std::vector<std::vector<b2Vec2>> pieces;
    const auto add = [&](const auto& corners) {
        float doubleArea = 0;
        std::vector<b2Vec2> piece;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            piece.push_back(ToBox(corners[i]));
            doubleArea += b2Cross(piece.back(), ToBox(corners[(i + 1) % corners.size()]));
        }
        const Vec2 extent = polygon::Bounds({corners.begin(), corners.end()}).Size();
        // Drops slivers by comparing twice the area with the length of the bounds' diagonal. With
        // b2_linearSlop at 0.005, a box of 1 by 0.01 has 0.02 against about 0.020001 and is
        // dropped, while 1 by 0.02 has 0.04 and stays.
        if (std::abs(doubleArea) > 4 * b2_linearSlop * glm::length(extent)) pieces.push_back(std::move(piece));
    };
    if (outline.size() <= b2_maxPolygonVertices && polygon::IsConvex(outline)) {
        add(outline);
    } else {
        // Triangles meet both of Box2D's demands, being convex and having three corners.
        for (const auto& triangle : polygon::Triangulate(outline)) add(triangle);
    }
    return pieces;
}

}  // namespace

Simulation::Simulation() = default;
Simulation::~Simulation() = default;

std::vector<std::pair<Collider*, Collider*>> Simulation::Step(const std::vector<Collider*>& solids, Object& root) {
    std::vector<Mirror> wanted;
    for (RigidBody* body : root.FindAllBelow<RigidBody>()) {
        if (body->IsRunning()) wanted.push_back({body->Owner(), body});
    }
    // Without a running rigid body nothing can move, so the world goes, and the mirrors with it,
    // since their body pointers would dangle.
    if (wanted.empty()) {
        mirrors.clear();
        world.reset();
        return {};
    }
    for (Collider* collider : solids) {
        const RigidBody* body = BodyAbove(&collider->Owner());
        // A collider with no rigid body above it gets a mirror of its own object without one,
        // which stays static. Several such colliders on one object share that mirror.
        const Ref<Object> object = body ? body->Owner() : collider->Owner();
        const auto mirror = std::ranges::find(wanted, object, &Mirror::object);
        (mirror != wanted.end() ? *mirror : wanted.emplace_back(object)).colliders.emplace_back(collider);
    }
    Reconcile(std::move(wanted));

    for (Mirror& mirror : mirrors) Push(mirror);
    world->Step(World::physicsStepSeconds, velocityIterations, positionIterations);
    for (Mirror& mirror : mirrors) Pull(mirror);

    std::vector<std::pair<Collider*, Collider*>> touching;
    const auto placeOf = [&](b2Fixture* fixture) {
        // The search succeeds because Reconcile has left just the fixtures of colliders in
        // `solids`.
        return std::ranges::find(solids, reinterpret_cast<Collider*>(fixture->GetUserData().pointer));
    };
    for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext()) {
        const auto a = placeOf(contact->GetFixtureA()), b = placeOf(contact->GetFixtureB());
        // Ordering by place in `solids` gives a pair one form whichever fixture Box2D names first,
        // so that the count below also catches repeats from colliders made of several pieces.
        const std::pair pair(*std::min(a, b), *std::max(a, b));
        // Box2D lists a contact as soon as the bounding boxes overlap, hence the check for real
        // touching.
        if (contact->IsTouching() && std::ranges::count(touching, pair) == 0) touching.push_back(pair);
    }
    return touching;
}

void Simulation::Reconcile(std::vector<Mirror> wanted) {
    if (!world) world = std::make_unique<b2World>(b2Vec2(0, -gravity));
    for (Mirror& mirror : wanted) {
        mirror.scale = mirror.object->ToWorld().Scale();
        // Fixtures have the scale and the set of colliders built into them, so a change in either
        // calls for a new body. At a scale of length 2, a difference up to 0.002 is let pass.
        const auto old = std::ranges::find_if(mirrors, [&](const Mirror& known) {
            return known.object == mirror.object && known.rigidBody == mirror.rigidBody &&
                   known.colliders == mirror.colliders &&
                   glm::distance(known.scale, mirror.scale) <= noticeableChange * glm::length(mirror.scale);
        });
        if (old == mirrors.end()) {
            Build(mirror);
        } else {
            // Takes over the old scale too, the one the fixtures were built with, so that a slow
            // drift adds up until it triggers a rebuild.
            mirror = *old;
            // Marks the body as carried over, which spares it from the loop below.
            old->body = nullptr;
        }
    }
    for (const Mirror& gone : std::exchange(mirrors, std::move(wanted))) {
        if (gone.body) world->DestroyBody(gone.body);
    }
}

// Box2D bodies start out static, and Push changes the type just for mirrors with a rigid body.
void Simulation::Build(Mirror& mirror) {
    mirror.lastPosition = mirror.object->Position();
    mirror.lastAngle = mirror.object->Angle();
    b2BodyDef definition;
    definition.position = ToBox(mirror.lastPosition);
    definition.angle = glm::radians(mirror.lastAngle);
    mirror.body = world->CreateBody(&definition);

    // Undoes position and angle but not scale, which thus stays in the shapes. For an object at
    // (3, 0) turned by 90 degrees, the world point (3, 1) becomes (1, 0).
    const Affine toBody = Affine::Of({mirror.lastPosition, 0}, mirror.lastAngle, Vec3(1)).Inverse();
    for (const Ref<Collider>& collider : mirror.colliders) {
        b2FixtureDef fixture;
        // Gives a first mass equal to the area, which Push replaces when the settings hold a
        // positive one.
        fixture.density = 1;
        fixture.friction = mirror.rigidBody ? mirror.rigidBody->friction : groundFriction;
        fixture.restitution = mirror.rigidBody ? mirror.rigidBody->bounciness : 0;
        fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(collider.Get());

        std::vector<Vec2> outline = collider->WorldOutline();
        for (Vec2& point : outline) point = toBody(point);
        if (dynamic_cast<const CircleCollider*>(collider.Get())) {
            const Rect bounds = polygon::Bounds(outline);
            b2CircleShape circle;
            circle.m_p = ToBox(bounds.Centre());
            // The lower bound keeps a circle scaled down to nothing from having a radius of 0.
            circle.m_radius = std::max(bounds.Size().x / 2, b2_linearSlop);
            fixture.shape = &circle;
            mirror.body->CreateFixture(&fixture);
            continue;
        }
        for (const std::vector<b2Vec2>& piece : ConvexPieces(outline)) {
            b2PolygonShape shape;
            shape.Set(piece.data(), static_cast<int>(piece.size()));
            fixture.shape = &shape;
            // Box2D clones the shape, so the local one may go out of scope.
            mirror.body->CreateFixture(&fixture);
        }
    }
}

void Simulation::Push(Mirror& mirror) {
    b2Body& body = *mirror.body;
    const Vec2 position = mirror.object->Position();
    const float angle = mirror.object->Angle();
    // The last values are those that Build, Push or Pull recorded, so a difference means that
    // something else moved the object.
    if (glm::distance(position, mirror.lastPosition) > noticeableChange ||
        std::abs(angle - mirror.lastAngle) > noticeableChange) {
        body.SetTransform(ToBox(mirror.lastPosition = position), glm::radians(mirror.lastAngle = angle));
        // A sleeping body would not notice that what it rests on has moved away.
        for (b2Body* any = body.GetWorld()->GetBodyList(); any; any = any->GetNext()) any->SetAwake(true);
    }
    if (!mirror.rigidBody) return;

    RigidBody& settings = *mirror.rigidBody;
    // A kinematic body ignores forces and contacts, so with its velocities at 0 it stands still.
    if (settings.isFrozen) settings.velocity = {}, settings.angularVelocity = 0;
    body.SetType(settings.isKinematic || settings.isFrozen ? b2_kinematicBody : b2_dynamicBody);
    body.SetFixedRotation(settings.isRotationFrozen);
    if (body.GetGravityScale() != settings.gravityScale) body.SetAwake(true);
    body.SetGravityScale(settings.gravityScale);
    body.SetLinearDamping(settings.linearDamping);
    body.SetAngularDamping(settings.angularDamping);
    // Comes after SetType and SetFixedRotation, since a change in either makes Box2D work out the
    // mass from the density again.
    if (body.GetType() == b2_dynamicBody && settings.mass > 0 && body.GetMass() != settings.mass) {
        b2MassData data;
        body.GetMassData(&data);
        // Scales the inertia along with the mass: a 2 by 1 box goes from mass 2 to 6 and from
        // inertia 0.83 to 2.5.
        data.I *= data.mass > 0 ? settings.mass / data.mass : 0;
        data.mass = settings.mass;
        body.SetMassData(&data);
    }
    // Setting a velocity other than 0 restarts Box2D's sleep timer, so an unchanged one is not
    // written. The angular velocity is compared in degrees, the form in which Pull stored it, to
    // keep rounding from looking like a change.
    if (FromBox(body.GetLinearVelocity()) != settings.velocity) body.SetLinearVelocity(ToBox(settings.velocity));
    if (glm::degrees(body.GetAngularVelocity()) != settings.angularVelocity)
        body.SetAngularVelocity(glm::radians(settings.angularVelocity));
    // Emptied as it is applied, so a force lasts for one step unless it is set again.
    if (settings.force != Vec2(0)) body.ApplyForceToCenter(ToBox(std::exchange(settings.force, {})), true);
}

void Simulation::Pull(Mirror& mirror) {
    if (!mirror.rigidBody) return;
    const b2Body& body = *mirror.body;
    RigidBody& settings = *mirror.rigidBody;
    settings.velocity = FromBox(body.GetLinearVelocity());
    settings.angularVelocity = glm::degrees(body.GetAngularVelocity());
    // A body at rest leaves its object untouched.
    if (settings.velocity == Vec2(0) && settings.angularVelocity == 0) return;
    mirror.object->SetPosition(FromBox(body.GetPosition()));
    mirror.object->SetAngle(glm::degrees(body.GetAngle()));
    // Read back from the object, so that Push compares like with like and does not take rounding
    // for a move.
    mirror.lastPosition = mirror.object->Position();
    mirror.lastAngle = mirror.object->Angle();
}

}  // namespace zendalo
