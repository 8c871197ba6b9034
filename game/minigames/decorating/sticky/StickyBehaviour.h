#pragma once

#include "engine/physics/Contacts.h"

namespace Corvane::Project {

class StickinessConfig;
class StickyConnection;

/// Holds whatever body its own touches, with small joints that form where they touch and tear when they are pulled
/// apart. The scene needs a `StickyPhysicsService`.
class StickyBehaviour : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<StickyBehaviour>& type);

    /// Without a preset it sticks to nothing.
    void Initialize(Ref<StickinessConfig> preset) { config = std::move(preset); }
    /// While off it neither makes nor feeds connections, and others don't stick to it.
    void SetEnableNewConnectionCreation(bool enable) { canCreateNewConnections = enable; }
    void DestroyConnections();
    /// For the connection, as it ends.
    void RemoveConnection(const Ref<StickyConnection>& connection);

private:
    void OnDisable() override { DestroyConnections(); }
    void OnCollisionStay(const Collision& collision) override;
    Ref<StickyConnection> GetOrAddConnection(const Ref<Rigidbody>& otherRigidbody);

    Ref<StickinessConfig> config;
    /// Those it takes part in, on either side.
    std::vector<Ref<StickyConnection>> connections;
    bool canCreateNewConnections = true;
};

/// Nothing sticks to the body on its object.
class NonSticking : public Component {};

}
