/*
 * Turns contact between bodies into sticky connections and keeps the list of those this object
 * takes part in. OnCollisionStay filters the contact, GetOrAddConnection finds or makes the one
 * connection for the pair, and that connection builds its joints from the contact points. When
 * both sides are sticky they list the same connection, which calls RemoveConnection on each as it
 * ends.
 */
#include "game/minigames/decorating/sticky/StickyBehaviour.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/decorating/sticky/StickyConnection.h"
#include "game/minigames/decorating/sticky/StickyPhysicsService.h"

namespace Corvane::Project {

void StickyBehaviour::Reflect(TypeBuilder<StickyBehaviour>& type) {
    type.Base<Component>().Field("config", &StickyBehaviour::config).Shorthand();
}

void StickyBehaviour::OnCollisionStay(const Collision& collision) {
    if (!canCreateNewConnections) return;
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    if (!body) return Log::Error("Sticky Behaviour does not have an attached rigidbody!");
    const Ref<StickyPhysicsService> service = Svc::StickyPhysics();
    const Ref<Rigidbody>& other = collision.rigidbody;
    // The config check also covers GetOrAddConnection, which reads the preset without a check of
    // its own.
    if (!service || !config || !other || service->ShouldIgnoreStickiness(body, collision.collider)) return;
    const auto otherSticky = other->GetComponent<StickyBehaviour>();
    if (other->GetComponent<NonSticking>() || (otherSticky && !otherSticky->canCreateNewConnections)) return;
    GetOrAddConnection(other)->AddCollision(collision);
}

Ref<StickyConnection> StickyBehaviour::GetOrAddConnection(const Ref<Rigidbody>& otherRigidbody) {
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    // Comes first, because the loop dereferences each entry and empty() below must count only real
    // ones.
    std::erase(connections, nullptr);
    for (const Ref<StickyConnection>& connection : connections) {
        if (connection->IsConnected(body, otherRigidbody)) return connection;
    }
    if (connections.empty()) {
        body->drag = config->StickyDrag();
        body->angularDrag = config->StickyAngularDrag();
    }

    const auto otherSticky = otherRigidbody->GetComponent<StickyBehaviour>();
    const auto connection = std::make_shared<StickyConnection>(this, otherSticky, body, otherRigidbody, config);
    Svc::StickyPhysics()->RegisterConnection(connection);
    // The other side lists it too, so disabling either one ends it.
    if (otherSticky) otherSticky->connections.push_back(connection);
    return connections.emplace_back(connection);
}

void StickyBehaviour::DestroyConnections() {
    // Runs over a copy, newest first: DestroyConnection calls back into RemoveConnection, which
    // erases from connections during the loop.
    for (const Ref<StickyConnection>& connection : std::vector(connections.rbegin(), connections.rend())) {
        if (connection) connection->DestroyConnection();
    }
    connections.clear();
}

void StickyBehaviour::RemoveConnection(const Ref<StickyConnection>& connection) {
    std::erase(connections, connection);
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    // Unconnected drag returns only with the end of the last connection; with two, ending one
    // leaves the drag as it is.
    if (!connections.empty() || !body || !config) return;
    body->drag = config->UnconnectedDrag();
    body->angularDrag = config->UnconnectedAngularDrag();
}

}
