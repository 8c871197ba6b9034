#pragma once

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/HierarchyBuilder.h"

namespace Corvane::Engine {

/// Builds the objects of a scene or a template from content: first all objects and components, then their fields, so
/// that a field may name any of them.
///
/// A name means the nearest object that has what the field needs: the search goes breadth first below the component's
/// own object, then below each ancestor in turn. So the names inside a nested template keep meaning its own objects.
class HierarchyReader final : public AssetReader {
public:
    HierarchyReader(AssetBundle& bundle, Scene& scene) : AssetReader(bundle), scene(scene), builder(scene) {}

    SceneObject& AddObject(std::string name, const Value& description, SceneObject* parent);
    void AddRoots(const Value& sceneDescription);
    void ReadComponents();
    void Awaken() { builder.Awaken(); }

private:
    struct Pending {
        Ref<Component> component;
        /// Its key is the component's label, such as "BoxCollider#2".
        const Value* fields;
    };
    using Objects = std::vector<SceneObject*>;

    void AddChildren(const Value& children, SceneObject* parent);
    Object* Resolve(const Value& name, const ValueType& reference) override;
    /// What `reference` can hold of `object`; with a label, only the component of that label.
    Object* Pick(SceneObject& object, std::string_view label, const ValueType& reference) const;
    /// The objects that `path` leads to from `holder` and that `fits` accepts, if any; more than one is a tie.
    Objects Locate(SceneObject& holder, std::string_view path, FunctionRef<bool(SceneObject&)> fits) const;
    Objects Roots() const;

    Scene& scene;
    HierarchyBuilder builder;
    std::vector<Pending> pending;
    std::vector<std::string> objectNames;
};

}
