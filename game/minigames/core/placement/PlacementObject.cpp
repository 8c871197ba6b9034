/*
 * Keeps both ends of each placement link in step: the parent's list of children and the child's
 * pointer to its parent. Linking and unlinking normally start from the child, which updates its
 * own pointer and calls the parent's side; that side edits the list and then tells both objects
 * through their hooks. Calling the parent's side directly changes the list and runs the hooks, but
 * not the child's pointer.
 */
#include "game/minigames/core/placement/PlacementObject.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void PlacementObject::Reflect(TypeBuilder<PlacementObject>& type) {
    type.Base<InteractiveObject>().Field("rigidbody", &PlacementObject::rigidbody);
}

const std::vector<Ref<PlacementObject>>& PlacementObject::Children() {
    std::erase(children, nullptr);
    return children;
}

std::vector<Ref<PlacementObject>> PlacementObject::GetChildrenRecursive(int maxDepth) {
    std::vector<Ref<PlacementObject>> found = Children();
    // `direct` is fixed before anything is appended, so the loop doesn't walk into the deeper
    // levels it adds. A `maxDepth` of 0 gives the children alone, 1 adds the grandchildren.
    for (size_t i = 0, direct = found.size(); maxDepth > 0 && i < direct; ++i) {
        std::ranges::move(found[i]->GetChildrenRecursive(maxDepth - 1), std::back_inserter(found));
    }
    return found;
}

Ref<Rigidbody> PlacementObject::Rigidbody() {
    if (!rigidbody) rigidbody = GetComponentInParent<Engine::Rigidbody>();
    return rigidbody;
}

void PlacementObject::ConnectToParent(Ref<PlacementObject> newParent) {
    DisconnectFromParent();
    // Set before the parent is told, so `OnConnectedToParent` already sees the new `Parent`.
    // `newParent` must not be null.
    parent = newParent;
    newParent->ConnectChild(this);
}

void PlacementObject::DisconnectFromParent() {
    // When the child's own disconnection hook calls this, the parent is already at work on the
    // link, so just the pointer is cleared.
    if (parent && !isDisconnecting) parent->DisconnectChild(this, false);
    parent = nullptr;
}

void PlacementObject::ConnectChild(Ref<PlacementObject> child) {
    children.push_back(child);
    child->OnConnectedToParent(this);
    OnChildConnected(child);
}

void PlacementObject::DisconnectChild(Ref<PlacementObject> child, bool recursive) {
    if (const auto listed = std::ranges::find(children, child); listed != children.end()) children.erase(listed);
    child->isDisconnecting = true;
    Log::Guarded("a disconnection", [&] { child->OnDisconnectedFromParent(this); });
    child->isDisconnecting = false;
    OnChildDisconnected(child);
    if (recursive) child->DisconnectChildren(true);
}

void PlacementObject::DisconnectChildren(bool recursive) {
    // Walks backwards because each call erases its child from the list, which leaves the lower
    // indices where they were.
    for (size_t i = Children().size(); i-- > 0;) DisconnectChild(children.at(i), recursive);
}

}
