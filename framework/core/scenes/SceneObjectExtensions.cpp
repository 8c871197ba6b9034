/*
 * Small helpers that change a scene object, its children or its whole subtree in place.
 */
#include "framework/core/scenes/SceneObjectExtensions.h"

namespace Corvane::Framework {

void DestroyAllChildren(const Ref<SceneObject>& parent) {
    // Counts down, so a child that leaves the list does not shift those still to come.
    for (int index = parent->ChildCount() - 1; index >= 0; --index) Destroy(parent->Child(index));
}

void ResetLocal(const Ref<SceneObject>& sceneObject) {
    sceneObject->SetLocalPosition(Vector3(0));
    sceneObject->SetLocalRotation(Quaternion());
    sceneObject->SetLocalScale(Vector3(1));
}

void SetLayerRecursive(const Ref<SceneObject>& root, int layer, int recurseLevels) {
    root->SetLayer(layer);
    if (recurseLevels == 0) return;
    for (const Ref<SceneObject>& child : root->Children()) {
        // A negative level is passed on unchanged and so never reaches 0, while 2 becomes 1 and
        // then stops at 0.
        SetLayerRecursive(child, layer, recurseLevels < 0 ? recurseLevels : recurseLevels - 1);
    }
}

}
