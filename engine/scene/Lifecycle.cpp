/*
 * Decides when the hooks of components run. A change of activity is first worked out for the whole
 * tree, then components are created, and then enabled or disabled to match. Frame hooks walk a
 * list of enabled components in order. Destruction is queued, and at the end of the frame all
 * hooks of what is due run before anything is freed.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace Corvane::Engine {
namespace {

struct Doomed {
    Ref<Object> object;
    double time;
};

/// In the order they were enabled. One that was disabled stays until the end of the frame.
AppStatic<std::vector<Ref<Component>>> listedComponents;
AppStatic<std::vector<Ref<Component>>> unstartedComponents;
AppStatic<std::vector<Doomed>> doomed;

}

void Destroy(Ref<Object> object, float delay) {
    if (!object) return;
    const Ref<Component> component = object.As<Component>();
    const Ref<SceneObject> place = component ? component->Owner() : object.As<SceneObject>();
    // A component is judged by its object, a scene object by itself, and anything else by whether
    // refs own it.
    if (place ? place->IsTemplate() : !object->GetLifeline().ownedByRefs) {
        return Log::Error("{} can't be destroyed: it is neither in a scene nor made at run time", object->Describe());
    }
    // Time 0 is due at the next `DestroyDue`; a delay of 2 asked for at 10 is due at 12.
    doomed->push_back({object, delay > 0 ? Time::PreciseNow() + delay : 0});
}

// Logging here lets the loops over components go on after one hook throws.
void Lifecycle::Call(Component& component, Hook hook) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Log::Exception(error, component.Describe());
    }
}

void Lifecycle::Create(Component& component) {
    if (component.stage != Component::Stage::Dormant || !component.owner->activeInHierarchy) return;
    // While `OnCreate` runs the component doesn't count as created, so `SetEnabled` in it only
    // stores the switch, and `OnEnable` waits for the reconciling that follows.
    component.stage = Component::Stage::Creating;
    Call(component, &Component::OnCreate);
    component.stage = Component::Stage::Created;
}

void Lifecycle::Reconcile(Component& component) {
    const bool wanted =
        component.stage == Component::Stage::Created && component.enabled && component.owner->activeInHierarchy;
    if (wanted == component.running) return;
    // Set before the hook, so that an `OnEnable` that disables its own component gets `OnDisable`
    // at once.
    component.running = wanted;
    if (!wanted) {
        component.StopAllCoroutines();
        return Call(component, &Component::OnDisable);
    }
    // `listed` stays true after disabling until the list is swept, so switching off and on within
    // a frame doesn't enter the component twice.
    if (!std::exchange(component.listed, true)) listedComponents->push_back(&component);
    if (!component.started) unstartedComponents->push_back(&component);
    Call(component, &Component::OnEnable);
}

void Lifecycle::RefreshActivity(SceneObject& object, std::vector<Ref<Component>>& affected) {
    const bool active = object.activeSelf && !object.underConstruction &&
                        (object.parent ? object.parent->activeInHierarchy : object.scene->IsLive());
    // Activity below depends on this result, so an unchanged object ends the descent. The new
    // value is stored before the children read it.
    if (std::exchange(object.activeInHierarchy, active) == active) return;
    for (const auto& component : object.components) affected.push_back(component.get());
    for (const auto& child : object.children) RefreshActivity(*child, affected);
}

void Lifecycle::Reconcile(SceneObject& top) {
    const Ref<SceneObject> only = &top;
    Reconcile({&only, 1});
}

void Lifecycle::Reconcile(std::span<const Ref<SceneObject>> tops) {
    std::vector<Ref<Component>> affected;
    for (const Ref<SceneObject>& top : tops) RefreshActivity(*top, affected);
    // Everything is created before anything is enabled, so `OnEnable` can count on the `OnCreate`
    // of the other components woken with it. Both calls check the state again, since an earlier
    // hook may have changed it.
    for (const Ref<Component>& component : affected) Create(*component);
    for (const Ref<Component>& component : affected) Reconcile(*component);
}

void Lifecycle::Reparented(SceneObject& top) {
    // These hooks run before activity is refreshed, so they come ahead of any enabling or
    // disabling that the move causes.
    for (const Ref<Component>& component : top.GetComponentsInChildren<Component>(Inactive::Include)) {
        if (component->stage == Component::Stage::Created) Call(*component, &Component::OnParentChanged);
    }
    Reconcile(top);
}

void Lifecycle::RunStartHooks() {
    auto& unstarted = *unstartedComponents;
    // The size is read anew each time, because `OnStart` may enable further components, which then
    // start in this same pass. One that was disabled meanwhile is skipped and dropped; enabling it
    // lists it again.
    for (size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Get();
        if (component && component->running && !std::exchange(component->started, true)) {
            Call(*component, &Component::OnStart);
        }
    }
    unstarted.clear();
}

void Lifecycle::CallRunning(Hook hook) {
    RunStartHooks();
    const auto& listed = *listedComponents;
    // The count is fixed up front, so components listed by these hooks wait for the next round,
    // after their `OnStart`. Indexing is needed because adding to the list can move its storage.
    for (size_t i = 0, count = listed.size(); i < count; ++i) {
        Component* component = listed[i].Get();
        if (component && component->running && component->started) Call(*component, hook);
    }
}

void Lifecycle::RunFixedUpdateHooks() {
    CallRunning(&Component::OnFixedUpdate);
}

void Lifecycle::RunUpdateHooks() {
    CallRunning(&Component::OnUpdate);
}

void Lifecycle::RunLateUpdateHooks() {
    CallRunning(&Component::OnLateUpdate);
}

void Lifecycle::Retire(Component& component) {
    // Marking it destroyed first makes `Reconcile` turn it off, so `OnDisable` precedes
    // `OnDestroy`. A second call returns here, as does one for a component that was never created.
    if (std::exchange(component.stage, Component::Stage::Destroyed) != Component::Stage::Created) return;
    Reconcile(component);
    Call(component, &Component::OnDestroy);
}

void Lifecycle::Retire(SceneObject& object) {
    // Goes by index, as a hook may add components to this very object.
    for (size_t i = 0; i < object.components.size(); ++i) Retire(*object.components[i]);
    // A parent's hooks come first, so they can still move a child to safety.
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->parent == &object) Retire(*child);
    }
}

void Lifecycle::ExpireAll(SceneObject& object) {
    object.Expire();
    for (const auto& component : object.components) component->Expire();
    for (const auto& child : object.children) ExpireAll(*child);
}

void Lifecycle::Free(Object& object) {
    if (auto* node = dynamic_cast<SceneObject*>(&object)) {
        ExpireAll(*node);
        node->Detach();
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        auto& siblings = component->owner->components;
        const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
        // Taken out of the list before it is destroyed, so its destructor runs when the list is
        // whole again.
        const std::unique_ptr<Component> owned = std::move(*place);
        siblings.erase(place);
        owned->Expire();
    } else {
        object.GetLifeline().FreeObject();
    }
}

void Lifecycle::DestroyDue() {
    std::vector<Ref<Object>> retired;
    const auto retire = [](const Ref<Object>& object) {
        if (const auto node = object.As<SceneObject>()) Retire(*node);
        if (const auto component = object.As<Component>()) Retire(*component);
    };
    // Hooks can queue more while this runs; the outer loop goes on until no unvisited entry is
    // left.
    for (size_t next = 0; next < doomed->size();) {
        for (; next < doomed->size(); ++next) {
            if ((*doomed)[next].time > Time::PreciseNow()) continue;
            // Moving the ref out empties the entry, which is how the sweep below knows that it has
            // been dealt with. Entries not yet due keep theirs.
            retire(retired.emplace_back(std::move((*doomed)[next].object)));
        }
        // Hooks may have put new things under objects that were already passed.
        for (const Ref<Object>& object : retired) retire(object);
    }
    std::erase_if(*doomed, [](const Doomed& entry) { return !entry.object; });
    for (const Ref<Object>& object : retired) {
        // Freeing a parent may already have taken a child that was queued as well.
        if (object) Free(*object);
    }

    // Keeps the running ones in order and clears `listed` on the rest, so that enabling one later
    // puts it at the end.
    std::erase_if(*listedComponents, [](const Ref<Component>& component) {
        return !component || !(component->listed = component->running);
    });
}

}
