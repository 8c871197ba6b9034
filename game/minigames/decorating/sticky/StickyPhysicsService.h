#pragma once

#include "engine/physics/Rigidbody.h"

#include <set>

namespace Corvane::Project {

class StickyBehaviour;
class StickyConnection;

/// Owns and updates a scene's sticky connections, and knows which pairs must not stick.
class StickyPhysicsService : public Component {
public:
    /// It lets go of the connection once that has ended.
    void RegisterConnection(std::shared_ptr<StickyConnection> connection) {
        connections.push_back(std::move(connection));
    }
    void RemoveConnections(const Ref<StickyBehaviour>& stickyBehaviour);

    // Ignoring stops new connections and new contact points; it ends nothing.
    /// Both ways.
    void IgnoreStickiness(const Ref<Rigidbody>& a, const Ref<Rigidbody>& b, bool ignore);
    /// One way: the collider's own body may still stick to `a`.
    void IgnoreStickiness(const Ref<Rigidbody>& a, const Ref<Collider>& b, bool ignore) { SetIgnored(a, b, ignore); }
    bool ShouldIgnoreStickiness(const Ref<Rigidbody>& a, const Ref<Rigidbody>& b) const {
        return ignored.contains({a, b});
    }
    bool ShouldIgnoreStickiness(const Ref<Rigidbody>& a, const Ref<Collider>& b) const;

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;
    void SetIgnored(const Ref<Rigidbody>& body, const Ref<Component>& other, bool ignore);

    /// In the order they were made.
    std::vector<std::shared_ptr<StickyConnection>> connections;
    /// A body, and a body or a collider that it must not stick to.
    std::set<std::pair<Ref<Rigidbody>, Ref<Component>>> ignored;
};

}
