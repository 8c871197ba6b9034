#pragma once

#include "engine/physics/Rigidbody.h"
#include "game/minigames/core/interaction/InteractionController.h"

namespace Corvane::Project {

/// A node of the tree of what has been placed on what: a layer carries a cookie, the cookie a flower. The tree is
/// separate from the scene's, since a thing held by a joint stays where it is there.
class PlacementObject : public InteractiveObject {
public:
    static void Reflect(TypeBuilder<PlacementObject>& type);

    bool IsInteractable() const override { return false; }

    const Ref<PlacementObject>& Parent() const { return parent; }
    /// In the order they were connected. Those that have been destroyed are left out.
    const std::vector<Ref<PlacementObject>>& Children();
    /// The children, then what lies under each in turn, down to `maxDepth` more levels.
    std::vector<Ref<PlacementObject>> GetChildrenRecursive(int maxDepth);

    /// The one it was given, or else the nearest on its object or above.
    Ref<Engine::Rigidbody> Rigidbody();
    void SetRigidbody(Ref<Engine::Rigidbody> value) { rigidbody = std::move(value); }

    /// Ends its earlier link first.
    void ConnectToParent(Ref<PlacementObject> newParent);
    void DisconnectFromParent();

    // The parent's side of a link. These leave the child's `Parent` as it is.
    void ConnectChild(Ref<PlacementObject> child);
    void DisconnectChild(Ref<PlacementObject> child, bool recursive);
    /// The last connected goes first.
    void DisconnectChildren(bool recursive);

protected:
    virtual void OnChildConnected(Ref<PlacementObject> child) {}
    virtual void OnChildDisconnected(Ref<PlacementObject> child) {}
    virtual void OnDisconnectedFromParent(Ref<PlacementObject> oldParent) {}
    virtual void OnConnectedToParent(Ref<PlacementObject> newParent) {}

private:
    Ref<Engine::Rigidbody> rigidbody;
    std::vector<Ref<PlacementObject>> children;
    Ref<PlacementObject> parent;
    /// It is being told of a disconnection, which starting another must not repeat.
    bool isDisconnecting = false;
};

}
