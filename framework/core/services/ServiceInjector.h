#pragma once

#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Framework {

/// The base of a class that has `Injected` members. Instances made by a service factory are injected by it.
///
///     class Lobby : public Component, public Injectable {
///         void OnCreate() override { ServiceInjector::InjectInto(this); }
///         Injected<INetworkSystem> networkSystem{this};
///     };
class Injectable {
public:
    Injectable() = default;
    Injectable(const Injectable&) = delete;
    Injectable& operator=(const Injectable&) = delete;

private:
    friend class ServiceInjector;
    template <class T, class Key> friend class Injected;

    std::vector<std::function<void()>> injections;
};

/// A `Ref<T>` that `InjectInto` sets to the service registered as `Key`, or empties when there is none.
template <class T, class Key = T> class Injected : public Ref<T> {
public:
    /// `id` must be a literal.
    explicit Injected(Injectable* owner, const char* id = ServiceLocator::DEFAULT_SERVICE_KEY.data()) {
        owner->injections.push_back([this, id] { *this = ServiceLocator::GetInstance<Key>(id).template As<T>(); });
    }
    Injected(const Injected&) = delete;
    using Ref<T>::operator=;
};

class ServiceInjector {
public:
    /// Assigns every `Injected` member of the object, those of its base classes included.
    static void InjectInto(Injectable* target) {
        for (const auto& inject : target->injections) inject();
    }
};

}
