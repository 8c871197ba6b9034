/*
 * Keeps two things for a scene: the list of sticky connections and the set of pairs that must not
 * stick. Connections are ended in one place and dropped in another, since a fixed step first
 * updates the living ones and then erases those that report themselves destroyed. The service can
 * be found through the locator from creation until it is destroyed.
 */
#include "game/minigames/decorating/sticky/StickyPhysicsService.h"

#include "framework/core/services/ServiceLocator.h"
#include "game/minigames/decorating/sticky/StickyBehaviour.h"
#include "game/minigames/decorating/sticky/StickyConnection.h"

namespace Corvane::Project {

void StickyPhysicsService::OnCreate() {
    ServiceLocator::RegisterInstance<StickyPhysicsService>(this);
}

void StickyPhysicsService::OnDestroy() {
    // Connections end while the service is still registered with the locator.
    for (const auto& connection : connections) connection->DestroyConnection();
    ServiceLocator::Remove<StickyPhysicsService>();
}

void StickyPhysicsService::OnFixedUpdate() {
    for (const auto& connection : connections) {
        if (!connection->IsDestroyed()) connection->UpdateConnection();
    }
    std::erase_if(connections, [](const auto& connection) { return connection->IsDestroyed(); });
}

// Ends the newest connections first. The ended entries stay in the list until the next fixed step
// erases them, so nothing is erased during this walk.
void StickyPhysicsService::RemoveConnections(const Ref<StickyBehaviour>& stickyBehaviour) {
    for (auto at = connections.rbegin(); at != connections.rend(); ++at) {
        if ((*at)->Involves(stickyBehaviour)) (*at)->DestroyConnection();
    }
    stickyBehaviour->DestroyConnections();
}

void StickyPhysicsService::IgnoreStickiness(const Ref<Rigidbody>& a, const Ref<Rigidbody>& b, bool ignore) {
    SetIgnored(a, b, ignore);
    SetIgnored(b, a, ignore);
}

// Either entry is enough: one for the whole body that the collider belongs to, or one for this
// collider alone.
bool StickyPhysicsService::ShouldIgnoreStickiness(const Ref<Rigidbody>& a, const Ref<Collider>& b) const {
    return ignored.contains({a, b->AttachedBody()}) || ignored.contains({a, b});
}

void StickyPhysicsService::SetIgnored(const Ref<Rigidbody>& body, const Ref<Component>& other, bool ignore) {
    // Repeating a call does no harm, as the set holds a pair once and erasing an absent pair does
    // nothing. The casts give both branches the same type.
    ignore ? void(ignored.insert({body, other})) : void(ignored.erase({body, other}));
}

}
