/*
 * Implements the hierarchy side of a scene object: creation, moving, lookup and components. Each
 * object is owned by exactly one list, its parent's children or its scene's roots, and Siblings
 * picks that list from the parent and scene pointers. Every move therefore detaches by the old
 * pointers, changes them, and inserts by the new ones. Changes to the structure or the active flag
 * are finished first and then handed to Lifecycle, because the hooks it runs may change the
 * hierarchy again.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/scene/HierarchyBuilder.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace Corvane::Engine {

// All but the tag go through setters, so a stored value is treated like one set in code: the layer
// is clamped and a change of the active flag runs hooks.
void SceneObject::Reflect(TypeBuilder<SceneObject>& type) {
    type.Base<Object>()
        .Property("active", &SceneObject::ActiveSelf, &SceneObject::SetActive)
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Field("tag", &SceneObject::tag)
        .Property("position", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition)
        .Property("rotation", &SceneObject::LocalEuler, &SceneObject::SetLocalEuler)
        .Property("scale", &SceneObject::LocalScale, &SceneObject::SetLocalScale);
}

// A child takes its parent's scene, not the active one; an object and its parent must share a
// scene.
Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    HierarchyBuilder builder(parent ? *parent->scene : *Scenes::Active());
    const Ref<SceneObject> object = &builder.AddObject(std::move(name), parent.Get());
    builder.Awaken();
    return object;
}

SceneObject::SceneObject(std::string name, Scene& scene) : name(std::move(name)), scene(&scene) {}

// The members are freed after this body, children before components, so every component here has
// expired before the first of them goes.
SceneObject::~SceneObject() {
    Expire();
    for (const auto& component : components) component->Expire();
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

// The flag is set first because reconciling reads it. Setting the same value again runs no hooks.
void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Lifecycle::Reconcile(*this);
}

Ref<Scene> SceneObject::GetScene() const {
    return scene;
}

bool SceneObject::IsTemplate() const {
    return !scene->IsLive();
}

// The whole branch moves along. An object in a template throws, as the persistent scene is live.
void SceneObject::KeepAcrossLoads() {
    MoveUnder(nullptr, *Scenes::Persistent(), Keep::WorldPose);
}

Ref<SceneObject> SceneObject::Root() {
    return parent ? parent->Root() : this;
}

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep) {
    MoveUnder(newParent.Get(), newParent ? *newParent->scene : *scene, keep);
}

void SceneObject::MoveUnder(SceneObject* newParent, Scene& newScene, Keep keep) {
    // The scene counts as well, since a root moving to another scene has no parent before or
    // after. An object already in place keeps its sibling index.
    if (newParent == parent && &newScene == scene) return;
    // Both checks come before any change, so a throw leaves the hierarchy as it was. The first
    // also catches the object itself as its new parent.
    if (newParent && newParent->IsDescendantOf(this)) throw ArgumentError("{} can't be put under itself", Path());
    if (newScene.IsLive() != scene->IsLive()) throw ArgumentError("{} can't enter or leave a template", Path());

    // Read before the move, while the old parent still determines them.
    const Vector3 position = Position(), scale = WorldScale();
    const Quaternion rotation = Rotation();
    std::unique_ptr<SceneObject> self = Detach();
    parent = newParent;
    JoinScene(newScene);
    Siblings().push_back(std::move(self));
    InvalidateWorld();
    if (keep == Keep::WorldPose) {
        SetPose(position, rotation);
        // With a local scale of one, the world scale is what the new parent passes down. At a
        // world scale of 6 under a parent scaled by 2, the local scale becomes 6 / 2 = 3.
        const Vector3 ownScale = std::exchange(localScale, Vector3(1));
        InvalidateWorld();
        const Vector3 inherited = WorldScale();
        // Under a parent scaled to nothing no local scale would do, so the old one waits for it to grow.
        SetLocalScale(inherited.x * inherited.y * inherited.z == 0 ? ownScale : scale / inherited);
    }
    // Last, so that hooks see the new parent, scene and pose.
    Lifecycle::Reparented(*this);
}

// Every object below stores the scene too, so the whole branch has to be walked.
void SceneObject::JoinScene(Scene& newScene) {
    scene = &newScene;
    for (const auto& child : children) child->JoinScene(newScene);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return parent ? parent->children : scene->roots;
}

// Relies on the parent and scene pointers still naming the list that holds the object. The caller
// must put the result into a list again, or the object is freed with it.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = Siblings().begin() + SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(*place);
    Siblings().erase(place);
    return self;
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw ArgumentError("{} has no child {}", Path(), index);
    return children[index].get();
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> copy;
    for (const auto& child : children) copy.push_back(child.get());
    return copy;
}

int SceneObject::SiblingIndex() const {
    return int(std::ranges::find(Siblings(), this, &std::unique_ptr<SceneObject>::get) - Siblings().begin());
}

// The index counts without the object itself: moving B to 2 in A B C D leaves A C D and gives A C
// B D. An index of 9 is clamped to 3, the end.
void SceneObject::SetSiblingIndex(int index) {
    std::unique_ptr<SceneObject> self = Detach();
    Siblings().insert(Siblings().begin() + Clamp(index, 0, int(Siblings().size())), std::move(self));
}

bool SceneObject::IsDescendantOf(const Ref<SceneObject>& ancestor) const {
    return this == ancestor.Get() || (parent && parent->IsDescendantOf(ancestor));
}

// Takes one name per level: "Lid/Knob" looks for "Lid" here, then for "Knob" in it. Siblings may
// share a name, so if the first "Lid" has no "Knob", the next is tried. Inactive children count.
Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : children) {
        if (child->name != path.substr(0, slash)) continue;
        if (slash == path.npos) return child.get();
        if (auto found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view descendantName) const {
    for (const auto& child : children) {
        if (child->name == descendantName) return child.get();
        if (auto found = child->FindDescendant(descendantName)) return found;
    }
    return nullptr;
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
    Component& component = HierarchyBuilder::AddComponent(*this, type);
    Awaken(component);
    return &component;
}

// Runs no hooks, so a caller can still configure the component before Awaken.
Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    return *components.emplace_back(std::move(component));
}

void SceneObject::Awaken(Component& component) {
    Lifecycle::Create(component);
    Lifecycle::Reconcile(component);
}

bool SceneObject::Search(Scope scope, Inactive inactive, FunctionRef<bool(Object&)> visit) const {
    for (const auto& component : components) {
        if (visit(*component)) return true;
    }
    if (scope == Scope::Descendants) {
        for (const auto& child : children) {
            // Skipping an inactive child skips everything below it.
            if ((child->activeSelf || inactive == Inactive::Include) && child->Search(scope, inactive, visit))
                return true;
        }
    } else if (scope == Scope::Ancestors) {
        // Here an inactive ancestor is only passed over, and those above it are still searched.
        // Scope::Self keeps each step from climbing by itself.
        for (const SceneObject* ancestor = parent; ancestor; ancestor = ancestor->parent) {
            const bool searched = ancestor->activeSelf || inactive == Inactive::Include;
            if (searched && ancestor->Search(Scope::Self, inactive, visit)) return true;
        }
    }
    return false;
}

}

namespace Corvane::Engine {

void SceneObject::DropComponents(FunctionRef<bool(const Component&)> drop) {
    if (!underConstruction) throw Error("Components of '{}' can be dropped only while it is being cloned", name);
    // Goes from the back, so an erase moves only components already checked. The index is tested
    // before it is lowered, which ends the loop at zero and copes with an empty list.
    for (size_t i = components.size(); i-- > 0;) {
        if (drop(*components[i])) components.erase(components.begin() + std::ptrdiff_t(i));
    }
}

}
