#pragma once

#include "engine/physics/private/Solver.h"

#include <map>

namespace Corvane::Engine {

/// All enabled bodies, colliders and joints, and the step that moves them.
class PhysicsWorld final : public Object {
public:
    static PhysicsWorld& Get();
    PhysicsWorld();

    void Add(BodyState& body);
    void Add(ColliderState& collider);
    void Add(JointState& joint);
    void Remove(BodyState& body);
    void Remove(ColliderState& collider);
    void Remove(JointState& joint);
    /// Colliders may now belong to other bodies.
    void HierarchyChanged() { ++hierarchyVersion; }

    /// Brings a collider, enabled or not, and its body in step with their objects.
    void Sync(ColliderState& collider);
    void SyncAll();
    const std::vector<ColliderState*>& Colliders() const { return colliders; }

    PhysicsSettings settings;

private:
    void BeginFrame();
    void Step();
    void ShowBodies(float fraction, bool betweenSteps);
    void AimKinematic(BodyState& body, float duration) const;
    void FindPairs(float duration);
    void UpdatePair(ColliderState& first, ColliderState& second, float duration);
    bool MayMeet(const ColliderState& first, const ColliderState& second) const;
    void WakeIslands();
    void CountRest(BodyState& body, float duration) const;
    void JudgeTouching(ColliderPair& pair) const;
    void ReportPairs();

    std::vector<BodyState*> bodies;
    std::vector<ColliderState*> colliders;
    std::vector<JointState*> joints;
    /// By the colliders' ids, the lower first.
    std::map<std::pair<uint32_t, uint32_t>, ColliderPair> pairs;
    uint32_t lastId = 0;
    int hierarchyVersion = 0;
    Solver solver;

    /// Game time at the start of this frame, and the length of the last.
    double frameTime = 0;
    float frameDelta = 0;
    /// The moment of the frames' motion that kinematic bodies have reached, and how much of the rest this step covers.
    double kinematicTime = 0;
    float kinematicShare = 1;

    // Scratch for one step.
    std::vector<JointState*> holding;
    std::vector<std::pair<const BodyState*, const BodyState*>> jointedApart;
};

}
