#pragma once

#include "engine/scene/Component.h"

#include <span>

namespace Corvane::Engine {

/// Runs the components' hooks. For the scene module's own use.
///
/// Any hook may activate, disable, add, move or destroy anything. So changes only set flags, and reconciling then
/// brings each component's hooks in line with the flags as they are by the time it is reached.
class Lifecycle {
public:
    static void Create(Component& component);
    static void Reconcile(Component& component);
    static void Reconcile(SceneObject& top);
    static void Reconcile(std::span<const Ref<SceneObject>> tops);
    static void Reparented(SceneObject& top);

    static void RunStartHooks();
    static void RunFixedUpdateHooks();
    static void RunUpdateHooks();
    static void RunLateUpdateHooks();

    /// Carries out the destruction that is due: first every hook, then all freeing.
    static void DestroyDue();

private:
    using Hook = void (Component::*)();

    static void Call(Component& component, Hook hook);
    static void CallRunning(Hook hook);
    static void RefreshActivity(SceneObject& object, std::vector<Ref<Component>>& affected);
    static void Retire(Component& component);
    static void Retire(SceneObject& object);
    static void ExpireAll(SceneObject& object);
    static void Free(Object& object);
};

}
