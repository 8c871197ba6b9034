#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Framework {

template <class T> Ref<T> GetOrAddComponent(const Ref<SceneObject>& sceneObject) {
    const Ref<T> existing = sceneObject->GetComponent<T>();
    return existing ? existing : sceneObject->AddComponent<T>();
}

/// A copy of the component's object under the same parent.
template <class T> Ref<T> InstantiateAsSibling(const Ref<T>& component) {
    return Instantiate(component, component->Owner()->Parent());
}

/// They go at the end of the frame.
void DestroyAllChildren(const Ref<SceneObject>& parent);
/// No offset, no rotation, scale 1.
void ResetLocal(const Ref<SceneObject>& sceneObject);
/// With `recurseLevels` 0 the object alone, with 1 its children too, and with -1 everything below it.
void SetLayerRecursive(const Ref<SceneObject>& root, int layer, int recurseLevels = -1);

inline bool IsInLayerMask(const Ref<SceneObject>& target, LayerMask targetMask) {
    return targetMask.Contains(target->Layer());
}
inline Quaternion LocalToWorldRotation(const Ref<SceneObject>& space, Quaternion localRotation) {
    return space->Rotation() * localRotation;
}
inline Quaternion WorldToLocalRotation(const Ref<SceneObject>& space, Quaternion worldRotation) {
    return Inverse(space->Rotation()) * worldRotation;
}
/// The box in the object's space that encloses a world box.
inline Bounds WorldToLocalBounds(const Ref<SceneObject>& space, const Bounds& worldBounds) {
    return worldBounds.Transformed(space->WorldToLocal());
}

}
