#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layers.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Engine {

class Component;
class Scene;

/// Whether a search goes into inactive objects. The object it starts from is always searched.
enum class Inactive { Skip, Include };
/// Which pose an object keeps when it is given a parent.
enum class Keep { WorldPose, LocalPose };

/// A named node of a scene or a template: a pose, components and ordered children. It owns both.
class SceneObject final : public Object {
public:
    static void Reflect(TypeBuilder<SceneObject>& type);

    /// An empty object under `parent`, or at the root of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = nullptr);

    /// Use `Create`.
    SceneObject(std::string name, Scene& scene);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    std::string Describe() const override { return Path(); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = Clamp(value, 0, 31); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    /// It and all its ancestors are active, and it is no template.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Runs the hooks that follow from it before it returns.
    void SetActive(bool value);

    Ref<Scene> GetScene() const;
    /// It belongs to a loaded template, which can be read and cloned but is not alive.
    bool IsTemplate() const;
    /// Makes it a root that no scene load removes.
    void KeepAcrossLoads();

    // Hierarchy

    Ref<SceneObject> Parent() const { return parent; }
    Ref<SceneObject> Root();
    /// Makes it the last child of `newParent`, in that one's scene; or, given none, a root of its own scene.
    void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::WorldPose);
    int ChildCount() const { return int(children.size()); }
    /// Throws for an index out of range.
    Ref<SceneObject> Child(int index) const;
    /// A copy, so the hierarchy may change while it is walked.
    std::vector<Ref<SceneObject>> Children() const;
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);
    /// True for the object itself, too.
    bool IsDescendantOf(const Ref<SceneObject>& ancestor) const;
    /// The child at a path such as "Lid/Knob"; empty if there is none.
    Ref<SceneObject> Find(std::string_view path) const;
    /// The first object of that name below it, depth first, active or not.
    Ref<SceneObject> FindDescendant(std::string_view descendantName) const;

    // Pose

    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalEuler() const { return ToEuler(localRotation); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vector3 value);
    void SetLocalRotation(Quaternion value);
    void SetLocalEuler(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vector3 value);

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const { return World().rotation; }
    Vector3 Euler() const { return ToEuler(Rotation()); }
    /// Exact unless a turned child has an unevenly scaled ancestor.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 value);
    void SetRotation(Quaternion value);
    void SetEuler(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(Vector3 position, Quaternion rotation);
    void LookAt(Vector3 point, Vector3 up = Axis::Up) { SetRotation(LookRotation(point - Position(), up)); }

    Vector3 Right() const { return Rotation() * Axis::Right; }
    Vector3 Up() const { return Rotation() * Axis::Up; }
    Vector3 Forward() const { return Rotation() * Axis::Forward; }

    const Matrix4& LocalToWorld() const { return World().matrix; }
    /// An axis scaled to zero maps to zero, never to NaN.
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return Engine::TransformPoint(LocalToWorld(), local); }
    Vector3 TransformVector(Vector3 local) const { return Engine::TransformVector(LocalToWorld(), local); }
    /// Turns without scaling.
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformPoint(Vector3 point) const { return Engine::TransformPoint(WorldToLocal(), point); }
    Vector3 InverseTransformVector(Vector3 vector) const { return Engine::TransformVector(WorldToLocal(), vector); }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Inverse(Rotation()) * direction; }

    /// Changes whenever the world pose does, also through an ancestor. Remember it to notice motion.
    uint32_t PoseVersion() const { return World().version; }

    // Components. `T` is a class or an interface; searches go depth first, an object before its children.

    /// On an active object the creation and enable hooks run inside the call, after `configure`. The object can be
    /// cloned only if `T` is registered.
    template <class T> Ref<T> AddComponent(FunctionRef<void(T&)> configure = [](T&) {}) {
        auto component = std::make_unique<T>();
        const Ref<T> result = component.get();
        Attach(std::move(component));
        configure(*result);
        Awaken(*result);
        return result;
    }
    Ref<Component> AddComponent(const TypeInfo& type);
    /// Removes at once, and without hooks, the components for which `drop` is true. Only while the object is being
    /// cloned, inside `Instantiate`'s `configure`, where none of its hooks have run.
    void DropComponents(FunctionRef<bool(const Component&)> drop);

    template <class T> Ref<T> GetComponent() const { return First<T>(Scope::Self, Inactive::Include); }
    /// The one it has, or a new one.
    template <class T> Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    template <class T> Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(Scope::Descendants, inactive);
    }
    template <class T> Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return First<T>(Scope::Ancestors, inactive);
    }
    template <class T> std::vector<Ref<T>> GetComponents() const { return Every<T>(Scope::Self, Inactive::Include); }
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Every<T>(Scope::Descendants, inactive);
    }
    template <class T> std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return Every<T>(Scope::Ancestors, inactive);
    }

    /// For walks that change nothing and must not allocate.
    const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return components; }
    const std::vector<std::unique_ptr<SceneObject>>& OwnedChildren() const { return children; }

private:
    friend class HierarchyBuilder;
    friend class Lifecycle;

    enum class Scope { Self, Descendants, Ancestors };

    struct WorldPose {
        Matrix4 matrix;
        Quaternion rotation;
        uint32_t version = 0;
        bool stale = true;
    };

    template <class T> Ref<T> First(Scope scope, Inactive inactive) const {
        T* found = nullptr;
        Search(scope, inactive, [&](Object& component) { return (found = dynamic_cast<T*>(&component)) != nullptr; });
        return found;
    }
    template <class T> std::vector<Ref<T>> Every(Scope scope, Inactive inactive) const {
        std::vector<Ref<T>> found;
        Search(scope, inactive, [&](Object& component) {
            if (T* match = dynamic_cast<T*>(&component)) found.push_back(match);
            return false;
        });
        return found;
    }
    /// Stops at the first component for which `visit` is true.
    bool Search(Scope scope, Inactive inactive, FunctionRef<bool(Object&)> visit) const;

    Component& Attach(std::unique_ptr<Component> component);
    static void Awaken(Component& component);
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    std::unique_ptr<SceneObject> Detach();
    void MoveUnder(SceneObject* newParent, Scene& newScene, Keep keep);
    void JoinScene(Scene& newScene);

    const WorldPose& World() const { return world.stale ? RefreshWorld() : world; }
    const WorldPose& RefreshWorld() const;
    void InvalidateWorld();

    std::string name, tag;
    int layer = Layers::Default;
    bool activeSelf = true, activeInHierarchy = false;
    /// It is being loaded or cloned, and counts as inactive until that is done.
    bool underConstruction = false;
    Vector3 localPosition, localScale{1};
    Quaternion localRotation;
    mutable WorldPose world;

    // Its owners, which outlive it.
    Scene* scene;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<SceneObject>> children;
};

/// Destroys a scene object with all below it, a component, or an asset made at run time, at the end of this frame or of
/// the one in which `delay` seconds of game time have passed. Until then it works as before. Nothing happens for an
/// empty reference.
void Destroy(Ref<Object> object, float delay = 0);

/// Clones a template or a live object, with its children. Stored fields are copied, and references among the originals
/// become references among the copies. The clone keeps the original's local pose and name, and goes under `parent` or
/// into the active scene. If it is active there, its creation and enable hooks run inside the call, after `configure`.
Ref<SceneObject> Instantiate(
    const Ref<SceneObject>& original, Ref<SceneObject> parent = nullptr,
    FunctionRef<void(SceneObject&)> configure = [](SceneObject&) {});
/// The same, placed at a world pose before any hook runs.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation,
                             Ref<SceneObject> parent = nullptr);

/// The component of `clone` that stands where `original` does on its own object.
Ref<Object> CounterpartOf(const Component& original, const SceneObject& clone);

/// Clones a component's object, and gives the component's copy.
template <class T, class... Placement>
    requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const Ref<T>& original, Placement&&... placement) {
    const Ref<T> kept = original;
    return CounterpartOf(*kept, *Instantiate(kept->Owner(), std::forward<Placement>(placement)...)).template As<T>();
}

}
