#pragma once

#include "engine/physics/Physics.h"

namespace Corvane::Project {

class StickinessConfig;
class StickyBehaviour;

/// The joints between two bodies that have stuck together: one for each cell of the first body that they touch in.
class StickyConnection : public Object {
public:
    static constexpr float JOINT_CELL_SIZE = 0.5f;
    /// A joint whose anchors are further apart than this tears.
    static constexpr float MaxJointDistance = 0.02f;

    /// The joints lie on the first body's object. `otherSticky` may be empty.
    StickyConnection(Ref<StickyBehaviour> sticky, Ref<StickyBehaviour> otherSticky, Ref<Rigidbody> rigidbody,
                     Ref<Rigidbody> otherRigidbody, Ref<StickinessConfig> config);

    /// In either order.
    bool IsConnected(const Ref<Rigidbody>& a, const Ref<Rigidbody>& b) const;
    bool Involves(const Ref<StickyBehaviour>& sticky) const {
        return sticky == stickyBehaviour || sticky == otherStickyBehaviour;
    }
    bool IsDestroyed() const { return isDestroyed; }

    void AddCollision(const Collision& collision);
    /// In each physics step: tears what is stretched, and ends once nothing holds or a body is gone.
    void UpdateConnection();
    /// Only the first call counts.
    void DestroyConnection();

private:
    /// Pins the middle of a cell's contact patch on one body to its counterpart on the other.
    struct StickyJoint {
        Vector3Int id;
        Ref<ConfigurableJoint> joint;
        /// Around the contact points so far, in each body's object.
        Bounds thisBounds, otherBounds;
    };

    float GetSqrJointDistance(const ConfigurableJoint& joint) const;
    void UpdateMassScale();

    Ref<StickyBehaviour> stickyBehaviour, otherStickyBehaviour;
    Ref<Rigidbody> rigidbody, otherRigidbody;
    Ref<StickinessConfig> config;
    std::vector<StickyJoint> joints;
    bool isDestroyed = false;
};

}
