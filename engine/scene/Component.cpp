/*
 * Ties a component's switch and coroutines to `Lifecycle`, which decides whether it runs and stops
 * its coroutines when it no longer does.
 */
#include "engine/scene/Component.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Lifecycle.h"

namespace Corvane::Engine {

void Component::Reflect(TypeBuilder<Component>& type) {
    type.Base<Object>().Property("enabled", &Component::Enabled, &Component::SetEnabled);
}

std::string Component::Describe() const {
    return owner ? fmt::format("{} on {}", Object::Describe(), owner->Path()) : Object::Describe();
}

void Component::SetEnabled(bool value) {
    enabled = value;
    Lifecycle::Reconcile(*this);
}

Ref<Coroutine> Component::StartCoroutine(Steps steps) {
    // Refs to coroutines that are gone read as null; dropping them here keeps the list from
    // growing.
    std::erase_if(coroutines, [](const Ref<Coroutine>& coroutine) { return !coroutine; });
    Ref<Coroutine> coroutine = Scheduler::Start(std::move(steps), this);
    if (coroutine) coroutines.push_back(coroutine);
    return coroutine;
}

void Component::StopAllCoroutines() {
    // The list is emptied first, because stopping a coroutine may run code that changes it.
    for (const Ref<Coroutine>& coroutine : std::exchange(coroutines, {})) {
        if (coroutine) coroutine->Stop();
    }
}

}
