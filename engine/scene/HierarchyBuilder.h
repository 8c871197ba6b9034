#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Engine {

/// Puts objects into a scene without running any hook, so that loading and cloning can fill every field first.
class HierarchyBuilder {
public:
    explicit HierarchyBuilder(Scene& scene) : scene(scene) {}

    /// A root of the scene when `parent` is null.
    SceneObject& AddObject(std::string name, SceneObject* parent);
    /// Throws unless `type` is a component that can be created.
    static Component& AddComponent(SceneObject& object, const TypeInfo& type);

    /// Makes a live object a root of the scene, keeping its local pose.
    void AdoptRoot(SceneObject& object) { object.MoveUnder(nullptr, scene, Keep::LocalPose); }

    /// Runs the creation hooks of all that is active, then the enable hooks.
    void Awaken();

private:
    Scene& scene;
    /// The added objects whose parent was there before.
    std::vector<Ref<SceneObject>> tops;
};

}
