/*
 * Keeps track of the colliders, finds what touches and tells the listeners on both objects.
 * Colliders enter the tracked list when they are created, and Step drops the entries whose
 * collider is gone. Each Step first runs the simulation on the solid colliders, then looks for
 * trigger overlaps itself, and compares the resulting contacts with those of the step before to
 * choose between enter, stay and exit. Point queries such as CollidersAt read the same tracked
 * list.
 */
#include "runtime/physics.h"

#include "runtime/guard.h"
#include "runtime/polygon.h"
#include "runtime/simulation.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

/// A collider that moved further than this in one step was put there, and did not pass what lies between.
constexpr float longestSweep = 1;
constexpr float sweepStride = 0.05f;

// The sibling indices from the root down to the object. Compared as vectors they give the order of
// the tree, with a parent before its children: {0, 2} < {0, 2, 1} < {0, 3}.
std::vector<int> PlaceInTree(const Object* object) {
    std::vector<int> place;
    for (; object; object = object->Parent()) place.insert(place.begin(), object->SiblingIndex());
    return place;
}

using Callback = void (ContactListener::*)(Collider&);

void Tell(const Object& object, Callback callback, Collider& other) {
    // Goes by index and asks for the size anew each round, because a callback may add components
    // while the loop runs.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        auto* listener = dynamic_cast<ContactListener*>(&component);
        if (listener && component.IsRunning()) Guard(&component, [&] { (listener->*callback)(other); });
    }
}

}  // namespace

void Collider::Describe(Type<Collider>& type) {
    type.Field("offset", &Collider::offset);
    type.Field("isTrigger", &Collider::isTrigger);
}

void Collider::OnCreate() { World::Current().Contacts().tracked.push_back({this}); }

std::vector<Vec2> Collider::WorldOutline() const {
    const Affine toWorld = Owner().ToWorld();
    std::vector<Vec2> outline = Outline();
    // The offset is added before the transform, so it turns and scales with the object.
    for (Vec2& point : outline) point = toWorld(point + offset);
    return outline;
}

Rect Collider::WorldBounds() const { return polygon::Bounds(WorldOutline()); }

bool Collider::Contains(Vec2 worldPoint) const { return IsRunning() && polygon::Contains(WorldOutline(), worldPoint); }

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Extends<Collider>();
    type.Field("size", &BoxCollider::size);
}

std::vector<Vec2> BoxCollider::Outline() const {
    const Vec2 half = size / 2.f;
    return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

void CircleCollider::Describe(Type<CircleCollider>& type) {
    type.Extends<Collider>();
    type.Field("radius", &CircleCollider::radius);
}

std::vector<Vec2> CircleCollider::Outline() const {
    constexpr int degreesPerSide = 10;
    std::vector<Vec2> outline;
    // Whole degrees from 0 to 350 give exactly 36 corners, and the first is not repeated at the
    // end.
    for (int degrees = 0; degrees < 360; degrees += degreesPerSide)
        outline.push_back(Direction(static_cast<float>(degrees)) * radius);
    return outline;
}

void PolygonCollider::Describe(Type<PolygonCollider>& type) {
    type.Extends<Collider>();
    type.Field("points", &PolygonCollider::points);
}

std::vector<Collider*> CollidersAt(Vec2 worldPoint) {
    std::vector<Collider*> hits;
    for (const auto& entry : World::Current().Contacts().tracked) {
        // A collider destroyed since the last Step still has an entry here, with an empty
        // reference.
        if (entry.collider && entry.collider->Contains(worldPoint)) hits.push_back(entry.collider.Get());
    }
    // Sorted from the greatest key down. With z negated the lowest z comes first: -1 and 2 become
    // 1 and -2, so the collider at -1 is in front. At equal z the later in the tree wins.
    std::ranges::stable_sort(hits, std::greater(), [](const Collider* hit) {
        return std::pair(-hit->Owner().Position().z, PlaceInTree(&hit->Owner()));
    });
    return hits;
}

Collider* ColliderAt(Vec2 worldPoint) {
    const std::vector<Collider*> hits = CollidersAt(worldPoint);
    return hits.empty() ? nullptr : hits.front();
}

void RigidBody::Describe(Type<RigidBody>& type) {
    type.Field("mass", &RigidBody::mass);
    type.Field("gravityScale", &RigidBody::gravityScale);
    type.Field("friction", &RigidBody::friction);
    type.Field("bounciness", &RigidBody::bounciness);
    type.Field("linearDamping", &RigidBody::linearDamping);
    type.Field("angularDamping", &RigidBody::angularDamping);
    type.Field("isKinematic", &RigidBody::isKinematic);
    type.Field("isFrozen", &RigidBody::isFrozen);
    type.Field("isRotationFrozen", &RigidBody::isRotationFrozen);
}

Physics::Physics() : simulation(std::make_unique<Simulation>()) {}
// Defined here, where Simulation is a complete type, as the unique_ptr needs to delete it.
Physics::~Physics() = default;

// Contacts are equal only if all fields match, including the order of a and b. FindOverlaps keeps
// to the order of tracked, so a lasting pair looks the same at each step. If one collider is
// switched off and on in between, the sum goes from 2 to 3, say, and the pair exits and enters
// again.
Physics::Contact Physics::Between(Collider& a, Collider& b, bool isTrigger) {
    return {a, b, a.enableCount + b.enableCount, isTrigger};
}

// Expects the empty entries to be erased already, since it dereferences each one unchecked.
std::vector<Physics::Contact> Physics::FindOverlaps() {
    struct Shape {
        Collider* collider;
        std::vector<Vec2> outline;
        Vec2 movement;
        bool isHeard;
    };
    std::vector<Shape> shapes;
    for (Tracked& entry : tracked) {
        Collider& collider = *entry.collider;
        if (!collider.IsRunning()) continue;
        const Vec2 centre = collider.Owner().Position();
        // A collider that is new, or was enabled again since the last look, has no path to sweep
        // and counts as unmoved.
        const Vec2 movement =
            entry.lastEnableCount == collider.enableCount ? centre - entry.lastCentre.value_or(centre) : Vec2(0);
        entry = {collider, centre, collider.enableCount};
        shapes.push_back({&collider, collider.WorldOutline(),
                          glm::length(movement) <= longestSweep ? movement : Vec2(0),
                          collider.Find<ContactListener>() != nullptr});
    }

    std::vector<Contact> found;
    for (auto a = shapes.begin(); a != shapes.end(); ++a) {
        for (auto b = std::next(a); b != shapes.end(); ++b) {
            // Touches of two solid colliders come from the simulation, and a pair that neither
            // side listens to need not be tested.
            if (!(a->collider->isTrigger || b->collider->isTrigger) || !(a->isHeard || b->isHeard)) continue;
            if (&a->collider->Owner() == &b->collider->Owner()) continue;
            // Looks back along the way that they came, so that a fast mover skips nothing thin.
            const Vec2 approach = a->movement - b->movement;
            // Rounded so that the strides stay shorter than sweepStride: an approach of 0.12 makes
            // 3 of them, which test a at 0, 0.04 and 0.08 back along its way relative to b. The
            // first test is at the present place.
            const int strides = 1 + static_cast<int>(glm::length(approach) / sweepStride);
            for (int i = 0; i < strides; ++i) {
                if (!polygon::Overlap(a->outline, -approach * static_cast<float>(i) / static_cast<float>(strides),
                                      b->outline))
                    continue;
                found.push_back(Between(*a->collider, *b->collider, true));
                break;
            }
        }
    }
    return found;
}

void Physics::Step() {
    std::erase_if(tracked, [](const Tracked& entry) { return !entry.collider; });
    std::vector<Collider*> solids;
    bool hasTrigger = false;
    for (const Tracked& entry : tracked) {
        if (!entry.collider->IsRunning()) continue;
        if (entry.collider->isTrigger) hasTrigger = true;
        else solids.push_back(entry.collider.Get());
    }

    // Runs before FindOverlaps, so that triggers are tested where the bodies end up in this step.
    const auto touching = simulation->Step(solids, World::Current().Root());
    std::vector<Contact> now = hasTrigger ? FindOverlaps() : std::vector<Contact>();
    for (const auto& [a, b] : touching) now.push_back(Between(*a, *b, false));

    // The callbacks below can change the world, so the loops run over local lists and contacts is
    // already up to date.
    const std::vector<Contact> before = std::exchange(contacts, now);
    const auto tell = [](const Contact& contact, Callback forTrigger, Callback forCollision, bool needsBoth) {
        for (const auto& [self, other] : {std::pair(contact.a, contact.b), std::pair(contact.b, contact.a)}) {
            // Checked again before the second side is told, because the first callback may have
            // destroyed or disabled either collider.
            if (!self || !other || (needsBoth && !(self->IsRunning() && other->IsRunning()))) return;
            Tell(self->Owner(), contact.isTrigger ? forTrigger : forCollision, *other);
        }
    };
    // Exits go out before enters, so a pair that was switched off and on hears its end first. An
    // exit does not need both colliders running, since being switched off is one way for a contact
    // to end.
    for (const Contact& contact : before) {
        if (std::ranges::count(now, contact) == 0)
            tell(contact, &ContactListener::OnTriggerExit, &ContactListener::OnCollisionExit, false);
    }
    for (const Contact& contact : now) {
        if (std::ranges::count(before, contact) == 0)
            tell(contact, &ContactListener::OnTriggerEnter, &ContactListener::OnCollisionEnter, true);
        else tell(contact, &ContactListener::OnTriggerStay, &ContactListener::OnCollisionStay, true);
    }
}

}  // namespace zendalo
