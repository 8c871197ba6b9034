#pragma once

#include "engine/core/Scheduler.h"
#include "engine/scene/SceneObject.h"

namespace Corvane::Engine {

/// Behaviour attached to a scene object.
///
/// Hooks run in this order: `OnCreate` once, when the object is first active in a scene, with every stored field of the
/// scene or clone already filled; `OnEnable`; `OnStart` once, before the first frame hook; then each frame
/// `OnFixedUpdate` (any number of times), `OnUpdate` and `OnLateUpdate`; `OnDisable`; and `OnDestroy`, if it was
/// created. What a hook throws is logged. Templates get no hooks.
class Component : public Object {
public:
    static void Reflect(TypeBuilder<Component>& type);

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object it is attached to. Empty in the constructor and the destructor.
    const Ref<SceneObject>& Owner() const { return owner; }
    std::string Describe() const override;

    /// Its own switch, whatever the state of its object.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return running; }

    template <class T> Ref<T> GetComponent() const { return owner->GetComponent<T>(); }
    template <class T> Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return owner->GetComponentInChildren<T>(inactive);
    }
    template <class T> Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return owner->GetComponentInParent<T>(inactive);
    }
    template <class T> std::vector<Ref<T>> GetComponents() const { return owner->GetComponents<T>(); }
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return owner->GetComponentsInChildren<T>(inactive);
    }

    /// Runs the first step at once. The steps are abandoned when this component is next disabled, or destroyed.
    Ref<Coroutine> StartCoroutine(Steps steps);
    void StopAllCoroutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Its object, or an ancestor, was given another parent. Only once it has been created.
    virtual void OnParentChanged() {}

private:
    friend class Lifecycle;
    friend class SceneObject;

    enum class Stage : uint8_t { Dormant, Creating, Created, Destroyed };

    Ref<SceneObject> owner;
    Stage stage = Stage::Dormant;
    bool enabled = true;
    bool running = false;
    bool started = false;
    bool listed = false;
    /// Those started by `StartCoroutine`; a routine hosted here is held by its own driver instead.
    std::vector<Ref<Coroutine>> coroutines;
};

}
