/*
 * Walks the scene tree and gathers the components that cast to `T` into lists taken from the pool.
 * Two helpers do the work: one looks at a single object, the other goes down its tree depth first.
 * The public queries obtain a list, pick where to start and hand the list to the caller, whose
 * scope returns the storage. The starting object is searched even when it is inactive, except for
 * a scene's roots.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "framework/core/collections/PoolList.h"

// The engine's component queries, into pooled lists. Those on an object allocate nothing once the pool is warm.
namespace Corvane::Framework {

/// Where a query starts: a scene object, or the object of a component.
struct QueryStart {
    // Not explicit, so that callers can pass a handle as it is. It must not be empty, since the
    // queries dereference it.
    QueryStart(Ref<SceneObject> object) : object(std::move(object)) {}
    template <std::derived_from<Component> C> QueryStart(const Ref<C>& component) : object(component->Owner()) {}

    Ref<SceneObject> object;
};

namespace PoolListDetail {

template <class T> void AppendOwn(const SceneObject& object, PoolList<Ref<T>>& found) {
    for (const auto& component : object.OwnedComponents()) {
        // A cast rather than a comparison of types, so derived classes and interfaces match too.
        if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
}

// Skipping an inactive child leaves out its whole subtree, active objects included.
template <class T> void AppendTree(const SceneObject& object, Inactive inactive, PoolList<Ref<T>>& found) {
    AppendOwn(object, found);
    for (const auto& child : object.OwnedChildren()) {
        if (child->ActiveSelf() || inactive == Inactive::Include) AppendTree(*child, inactive, found);
    }
}

}

template <class T> PoolList<Ref<T>> GetComponentsPooled(const QueryStart& start) {
    auto found = PoolList<Ref<T>>::Obtain();
    PoolListDetail::AppendOwn(*start.object, found);
    return found;
}

template <class T>
PoolList<Ref<T>> GetComponentsInChildrenPooled(const QueryStart& start, Inactive inactive = Inactive::Skip) {
    auto found = PoolList<Ref<T>>::Obtain();
    PoolListDetail::AppendTree(*start.object, inactive, found);
    return found;
}

template <class T>
PoolList<Ref<T>> GetComponentsInParentPooled(const QueryStart& start, Inactive inactive = Inactive::Skip) {
    auto found = GetComponentsPooled<T>(start);
    // An inactive ancestor is passed over, but the climb goes on, so active ones above it still
    // count.
    for (Ref<SceneObject> above = start.object->Parent(); above; above = above->Parent()) {
        if (above->ActiveSelf() || inactive == Inactive::Include) PoolListDetail::AppendOwn(*above, found);
    }
    return found;
}

template <class T> int GetComponentsCount(const QueryStart& start) {
    // The temporary list goes back to the pool at the end of this statement.
    return int(GetComponentsPooled<T>(start).size());
}

template <class T> int GetComponentsInChildrenCount(const QueryStart& start, Inactive inactive = Inactive::Skip) {
    return int(GetComponentsInChildrenPooled<T>(start, inactive).size());
}

template <class T> int GetComponentsInParentCount(const QueryStart& start, Inactive inactive = Inactive::Skip) {
    return int(GetComponentsInParentPooled<T>(start, inactive).size());
}

inline PoolList<Ref<SceneObject>> GetRootSceneObjectsPooled(const Ref<Scene>& scene) {
    auto roots = PoolList<Ref<SceneObject>>::Obtain();
    std::ranges::copy(scene->Roots(), std::back_inserter(roots));
    return roots;
}

/// Every `T` in the scene.
template <class T> PoolList<Ref<T>> GetComponentsPooled(const Ref<Scene>& scene, Inactive inactive = Inactive::Skip) {
    auto found = PoolList<Ref<T>>::Obtain();
    for (const Ref<SceneObject>& root : scene->Roots()) {
        // `AppendTree` doesn't test its starting object, so an inactive root has to be stopped
        // here.
        if (root->ActiveSelf() || inactive == Inactive::Include) PoolListDetail::AppendTree(*root, inactive, found);
    }
    return found;
}

}
