/*
 * Builds and clones trees of objects without waking them. Objects under construction count as
 * inactive until `Awaken` clears the marks and reconciles all tops together. A clone gets its
 * whole structure first, then its fields, then the caller's changes, and only then its hooks.
 */
#include "engine/scene/HierarchyBuilder.h"

#include "engine/core/Error.h"
#include "engine/core/reflection/CopyFields.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace Corvane::Engine {
namespace {

struct Cloning {
    HierarchyBuilder builder;
    ObjectRemap remap;
    std::vector<const Component*> originals;
    Ref<SceneObject> top;

    SceneObject& CopyStructure(const SceneObject& original, SceneObject* parent) {
        SceneObject& copy = builder.AddObject(original.Name(), parent);
        remap[&original] = &copy;
        // Set before any child is visited, since the clone may already be among the children of
        // the original or of a descendant.
        if (!top) top = &copy;
        copy.SetActive(original.ActiveSelf());
        copy.SetLayer(original.Layer());
        copy.SetTag(original.Tag());
        copy.SetLocalPosition(original.LocalPosition());
        copy.SetLocalRotation(original.LocalRotation());
        copy.SetLocalScale(original.LocalScale());
        for (const auto& component : original.OwnedComponents()) {
            // Components are added in the original's order, which `CounterpartOf` relies on.
            remap[component.get()] = &HierarchyBuilder::AddComponent(copy, component->Type());
            originals.push_back(component.get());
        }
        for (const Ref<SceneObject>& child : original.Children()) {
            // An object can be cloned into itself; the clone must not be cloned in turn.
            if (child != top) CopyStructure(*child, &copy);
        }
        return copy;
    }
};

}

SceneObject& HierarchyBuilder::AddObject(std::string name, SceneObject* parent) {
    auto& siblings = parent ? parent->children : scene.roots;
    SceneObject& object = *siblings.emplace_back(std::make_unique<SceneObject>(std::move(name), scene));
    object.parent = parent;
    object.underConstruction = true;
    // With A added to a live parent and B added under A, only A is a top, as finishing A reaches
    // B. An empty list means that a parent under construction belongs to another builder, so the
    // object must be noted here.
    if (!parent || !parent->underConstruction || tops.empty()) tops.push_back(&object);
    return object;
}

Component& HierarchyBuilder::AddComponent(SceneObject& object, const TypeInfo& type) {
    if (!type.createObject || !type.IsA(TypeOf<Component>())) {
        throw ArgumentError("{} is not a component that can be created; does its Reflect name its base?", type.name);
    }
    // The cast holds only because of the `IsA` check above. Ownership passes from the created
    // object's pointer to the new one, and then to the scene object.
    return object.Attach(std::unique_ptr<Component>(static_cast<Component*>(type.createObject().release())));
}

void HierarchyBuilder::Awaken() {
    const auto finish = [](const auto& self, SceneObject& object) -> void {
        object.underConstruction = false;
        for (const auto& child : object.children) self(self, *child);
    };
    // Every mark is cleared before the first hook runs, so no hook meets a tree that is still
    // partly under construction. Taking `tops` leaves the builder empty, and a second call wakes
    // nothing twice.
    for (const Ref<SceneObject>& top : tops) finish(finish, *top);
    Lifecycle::Reconcile(std::exchange(tops, {}));
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Ref<SceneObject> parent,
                             FunctionRef<void(SceneObject&)> configure) {
    // Without a parent the clone becomes a root of the active scene.
    Cloning cloning{HierarchyBuilder(parent ? *parent->GetScene() : *Scenes::Active())};
    const Ref<SceneObject> clone = &cloning.CopyStructure(*original, parent.Get());
    // Fields wait until the map is complete, because a component may refer to an object or
    // component that comes later in the tree.
    for (const Component* component : cloning.originals) {
        CopyFields(InstanceOf(*component), InstanceOf(*cloning.remap[component]), cloning.remap);
    }
    // Runs before the hooks, so `OnCreate` already finds the caller's changes, such as the pose
    // set by the overload below.
    configure(*clone);
    cloning.builder.Awaken();
    return clone;
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation,
                             Ref<SceneObject> parent) {
    return Instantiate(original, parent, [&](SceneObject& clone) { clone.SetPose(position, rotation); });
}

// Matches by place: the original's third component gives the clone's third. That holds only while
// neither list has changed since cloning; `at` throws if the clone's is too short.
Ref<Object> CounterpartOf(const Component& original, const SceneObject& clone) {
    const auto& components = original.Owner()->OwnedComponents();
    const auto place = std::ranges::find(components, &original, &std::unique_ptr<Component>::get);
    return clone.OwnedComponents().at(size_t(place - components.begin())).get();
}

}
