// The world's dealings with pairs of colliders: finding them, and telling their components.

#include "engine/core/Log.h"
#include "engine/physics/private/Casts.h"
#include "engine/physics/private/World.h"

namespace Corvane::Engine {
namespace {

/// Shapes this close have begun to touch.
constexpr float TouchDistance = 0.001f;

// A collider with no body, or with a resting one, counts as moving only while `changed` is set,
// which FindPairs clears at the end of its run.
bool IsMoving(const ColliderState& collider) {
    return collider.changed || (collider.body && !collider.body->IsResting());
}

Vector3 VelocityOf(const ColliderState& collider) {
    return collider.body ? collider.body->velocity : Vector3();
}

/// The fastest that turning moves any of its points.
float SwingOf(const ColliderState& collider) {
    if (!collider.body) return 0;
    const Bounds& bounds = collider.shape.LocalBounds();
    // An upper bound: spin times the farthest that a point can lie from the body's localCenter.
    // With a spin of 2, a distance of 1 to the bounds' center and extents of length 0.5, the
    // result is 2 * 1.5 = 3 units per second.
    return Length(collider.body->spin) *
           (Distance(collider.local * bounds.center, collider.body->localCenter) + Length(bounds.Extents()));
}

void Wake(const Ref<Collider>& collider) {
    const Ref<Rigidbody> body = collider ? collider->AttachedBody() : nullptr;
    if (body && !body->isKinematic) body->WakeUp();
}

/// Calls `tell` with each listener on the collider's object and on its body's.
void ForEachListener(const Ref<Collider>& collider, FunctionRef<void(IContactListener&)> tell) {
    if (!collider) return;
    const BodyState* body = collider->IsActiveAndEnabled() ? ColliderState::Of(*collider).body : nullptr;
    const SceneObject* own = collider->Owner().Get();
    const SceneObject* bodyObject = body ? body->rigidbody.Owner().Get() : nullptr;
    // When the collider sits on the body's own object, the second entry becomes null, so its
    // listeners are told once instead of twice.
    for (const SceneObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        for (size_t i = 0; object && i < object->OwnedComponents().size(); ++i) {
            Component& component = *object->OwnedComponents()[i];
            auto* listener = component.IsActiveAndEnabled() ? dynamic_cast<IContactListener*>(&component) : nullptr;
            if (!listener) continue;
            // An exception ends only the listener that threw it; the loop goes on to the others.
            try {
                tell(*listener);
            } catch (const std::exception& error) {
                Log::Exception(error, component.Describe());
            }
        }
    }
}

// The hook follows from this step and the one before: not touching is an exit, touching twice
// running a stay, and touching for the first time an enter.
void ReportOverlap(const ColliderPair& pair, const Ref<Collider>& own, const Ref<Collider>& other) {
    const auto hook = !pair.touching     ? &IContactListener::OnTriggerExit
                      : pair.wasTouching ? &IContactListener::OnTriggerStay
                                         : &IContactListener::OnTriggerEnter;
    if (other) ForEachListener(own, [&](IContactListener& listener) { (listener.*hook)(other); });
}

// Unlike ReportOverlap, this also reports when `other` is empty; the listener then gets a null
// collider, body and object.
void ReportContact(const ColliderPair& pair, const Ref<Collider>& own, const Ref<Collider>& other) {
    const auto hook = !pair.touching     ? &IContactListener::OnCollisionExit
                      : pair.wasTouching ? &IContactListener::OnCollisionStay
                                         : &IContactListener::OnCollisionEnter;
    ForEachListener(own, [&](IContactListener& listener) {
        // JudgeTouching leaves normals pointing from the second collider to the first. Flipping
        // them for the second makes each listener see normals that point towards its own collider.
        const float side = own == pair.first ? 1 : -1;
        thread_local std::vector<ContactPoint> points;
        // Works on a copy, refilled for each listener, so the flip below never reaches the pair.
        // On an exit the list is empty.
        points.assign(pair.contacts.begin(), pair.touching ? pair.contacts.end() : pair.contacts.begin());
        for (ContactPoint& point : points) point.normal *= side;
        const Ref<Rigidbody> body = other ? other->AttachedBody() : nullptr;
        const Ref<SceneObject> object = body ? body->Owner() : other ? other->Owner() : nullptr;
        (listener.*hook)({own, other, body, object, points, pair.impulse * side, pair.relativeVelocity * side});
    });
}

}

// Sweeps boxes along x to find the pairs that could meet within `duration`, then settles the pairs
// that were not found again. It sets `wasTouching` and zeroes the impulses, on which JudgeTouching
// and ReportPairs depend later in the step.
void PhysicsWorld::FindPairs(float duration) {
    struct Reach {
        Vector3 min, max;
        ColliderState* collider;
    };
    std::vector<Reach> reaches;
    // The distance that gravity can add within the step: at 9.81 and 0.02 s, about 0.0039.
    const float fall = Length(settings.gravity) * duration * duration;
    for (ColliderState* collider : colliders) {
        if (!collider->IsTangible()) continue;
        const Bounds bounds = collider->SimulatedPose().Around(collider->shape.LocalBounds());
        const Vector3 travel = VelocityOf(*collider) * duration;
        // Halved because both boxes of a pair are widened, so the two halves add up to the full
        // contact offset and fall.
        const float slack = (settings.contactOffset + fall) / 2 + SwingOf(*collider) * duration;
        // Travel stretches the box only on the side it heads for: moving 0.5 along +x raises max.x
        // by 0.5 and leaves min.x to the slack alone.
        reaches.push_back(
            {bounds.Min() + glm::min(travel, 0.0f) - slack, bounds.Max() + glm::max(travel, 0.0f) + slack, collider});
    }
    // The inner loop below relies on this order: once one box starts beyond a->max.x, all later
    // ones do too, and it can stop.
    std::ranges::sort(reaches, {}, [](const Reach& reach) { return reach.min.x; });

    for (auto& [ids, pair] : pairs) {
        pair.current = false;
        pair.wasTouching = pair.touching;
        pair.impulse = {};
    }
    for (auto a = reaches.begin(); a != reaches.end(); ++a) {
        for (auto b = a + 1; b != reaches.end() && b->min.x <= a->max.x; ++b) {
            if (b->min.y > a->max.y || a->min.y > b->max.y || b->min.z > a->max.z || a->min.z > b->max.z) continue;
            // Ordered by id so that a pair has one key whichever box comes first: ids 7 and 3
            // always give {3, 7}.
            const auto [first, second] =
                std::minmax(a->collider, b->collider, [](auto* x, auto* y) { return x->id < y->id; });
            if (MayMeet(*first, *second)) UpdatePair(*first, *second, duration);
        }
    }

    for (auto& [ids, pair] : pairs) {
        if (pair.current) continue;
        // ReportPairs turns this into one last exit before it erases the entry.
        pair.touching = false;
        // What rested on something that has gone must fall.
        if (pair.manifold.points.empty()) continue;
        Wake(pair.first);
        Wake(pair.second);
    }
    // Cleared only now, since a collider's flag may be read for several pairs above.
    for (ColliderState* collider : colliders) collider->changed = false;
}

// Colliders of the same body never meet, nor do two without a body, since both pointers are null.
bool PhysicsWorld::MayMeet(const ColliderState& first, const ColliderState& second) const {
    if (first.body == second.body) return false;
    if (std::ranges::find(first.ignored, Ref(&second.collider)) != first.ignored.end()) return false;
    // Decided before the tests below, so triggers need no dynamic body and ignore jointedApart.
    if (first.collider.isTrigger || second.collider.isTrigger) return true;
    const auto isDynamic = [](const BodyState* body) { return body && body->IsDynamic(); };
    const std::pair<const BodyState*, const BodyState*> both = std::minmax(first.body, second.body);
    // The binary search needs `jointedApart` sorted, with the lower pointer first in each entry,
    // which is how `both` is built.
    return (isDynamic(first.body) || isDynamic(second.body)) && !std::ranges::binary_search(jointedApart, both);
}

void PhysicsWorld::UpdatePair(ColliderState& first, ColliderState& second, float duration) {
    const auto [entry, isNew] = pairs.try_emplace({first.id, second.id});
    ColliderPair& pair = entry->second;
    const bool isTrigger = first.collider.isTrigger || second.collider.isTrigger;
    // A pair that has changed its nature ends now and begins anew in the next step.
    if (!isNew && pair.isTrigger != isTrigger) return;
    if (isNew) pair = {.first = &first.collider, .second = &second.collider, .isTrigger = isTrigger};
    pair.current = true;
    // With neither side moving, the manifold and `touching` stay valid from the last step.
    if (!isNew && !IsMoving(first) && !IsMoving(second)) return;

    const Pose firstPose = first.SimulatedPose(), secondPose = second.SimulatedPose();
    if (isTrigger) {
        // Overlaps takes a convex shape first, so the shapes swap places when only the second is
        // convex. Two shapes that are both not convex never count as touching.
        pair.touching = first.shape.IsConvex() ? Overlaps({first.shape.convex, firstPose}, second.shape, secondPose)
                                               : second.shape.IsConvex() && Overlaps({second.shape.convex, secondPose},
                                                                                     first.shape, firstPose);
        return;
    }

    const bool hadPoints = !pair.manifold.points.empty();
    if (first.changed || second.changed) pair.manifold.Invalidate();
    // The fastest the surfaces can approach each other. Velocities of 3 and -1 along x with swings
    // totalling 1 give 5, so a step of 0.02 s looks 0.1 beyond the contact offset.
    const float closing = Distance(VelocityOf(first), VelocityOf(second)) + SwingOf(first) + SwingOf(second);
    pair.manifold.Update(first.shape, firstPose, second.shape, secondPose, settings.contactOffset + closing * duration);
    const bool hasPoints = !pair.manifold.points.empty();
    // This can only clear the flag; a new contact starts to touch in JudgeTouching.
    pair.touching &= hasPoints;
    // Wakes both bodies when a changed collider has contact points, or when the last point is lost
    // and a body may have lost its support.
    if (((first.changed || second.changed) && hasPoints) || (hadPoints && !hasPoints)) {
        Wake(pair.first);
        Wake(pair.second);
    }
}

void PhysicsWorld::JudgeTouching(ColliderPair& pair) const {
    const Pose first = ColliderState::Of(*pair.first).SimulatedPose(),
               second = ColliderState::Of(*pair.second).SimulatedPose();
    float nearest = Infinity;
    pair.contacts.clear();
    for (const ManifoldPoint& point : pair.manifold.points) {
        const Vector3 onFirst = first * point.onFirst, onSecond = second * point.onSecond,
                      normal = second.rotation * point.normal;
        // Negative when the shapes overlap, positive when there is a gap.
        nearest = std::min(nearest, Dot(onFirst - onSecond, normal));
        pair.contacts.push_back({(onFirst + onSecond) / 2.0f, normal, Dot(onFirst - onSecond, normal)});
    }
    // With a contact offset of 0.02 and a nearest point at 0.005, points up to 0.02 stay. If the
    // nearest is at 0.03 the limit becomes 0.03, so at least that point is kept.
    std::erase_if(pair.contacts, [&](const ContactPoint& point) {
        return point.separation > std::max(nearest, settings.contactOffset);
    });
    // Touching begins within TouchDistance but lasts up to the contact offset, so a small wobble
    // doesn't cause alternating exits and enters. An impulse counts as touch at any distance.
    // Without points `nearest` stays infinite, and only an impulse can make the pair touch.
    pair.touching =
        pair.impulse != Vector3(0) || nearest <= (pair.wasTouching ? settings.contactOffset : TouchDistance);
}

void PhysicsWorld::ReportPairs() {
    // Listeners can't change the table: only the next step does.
    for (const auto& [ids, pair] : pairs) {
        if (!pair.touching && !pair.wasTouching) continue;
        const auto report = pair.isTrigger ? ReportOverlap : ReportContact;
        report(pair, pair.first, pair.second);
        report(pair, pair.second, pair.first);
    }
    // Comes after the reports, so that a pair which was not found again can still tell its exit.
    std::erase_if(pairs, [](const auto& entry) { return !entry.second.current; });
}

}
