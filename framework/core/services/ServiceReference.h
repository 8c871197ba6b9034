#pragma once

#include "engine/core/AppStatic.h"
#include "engine/core/tasks/MainThread.h"
#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Framework {

/// Asking about and waiting for the service registered as `T`. `T` may be incomplete until one of these is called.
template <class T> class ServiceWaits {
public:
    using Service = T;

    /// Registered, whether or not it is ready.
    static bool Exists() { return ServiceLocator::HasService<T>(); }
    static bool IsReady() { return ServiceLocator::IsServiceReady<T>(); }

    /// Each calls back once, at once if it need not wait. The callback may leave out the argument.
    static void WaitForInstanceRegistered(Action<Ref<T>> callback) {
        WaitForInstance(std::move(callback), ServiceInstanceState::Registered);
    }
    static void WaitForInstanceReady(Action<Ref<T>> callback) { WaitForInstance(std::move(callback)); }
    static void WaitForInstance(Action<Ref<T>> callback, ServiceInstanceState state = ServiceInstanceState::Ready) {
        if (ServiceLocator::HasReached(state, typeid(T))) return callback(ServiceLocator::GetInstance<T>());
        const auto relay = [callback](ServiceLocator::Type, Ref<Object> instance) { callback(instance.As<T>()); };
        ServiceLocator::WaitForInstance(state, typeid(T), {Unowned, relay});
    }

    static Steps WaitForInstance(ServiceInstanceState state = ServiceInstanceState::Ready) {
        while (!ServiceLocator::HasReached(state, typeid(T))) co_yield NextFrame;
    }
    static Task<Ref<T>> WaitForInstanceAsync(ServiceInstanceState state = ServiceInstanceState::Ready) {
        while (!ServiceLocator::HasReached(state, typeid(T))) co_await NextTurn();
        co_return ServiceLocator::GetInstance<T>();
    }
};

/// A member that looks its service up on first use and keeps it for as long as that object exists, even once it is
/// removed from the locator.
template <class T> class ServiceReference : public ServiceWaits<T> {
public:
    /// Empty while there is no such service.
    Ref<T> Reference() const {
        if (!instance) instance = ServiceLocator::GetInstance<T>();
        return instance;
    }
    operator Ref<T>() const { return Reference(); }
    Ref<T> operator->() const { return Reference(); }

    const Ref<T>& CachedReference() const { return instance; }
    void ClearCache() const { instance = nullptr; }

private:
    mutable Ref<T> instance;
};

/// Keeps track of the `ServiceHandle`s that have been used.
class ServiceHandles {
public:
    static void ClearCache();
    /// Clears the handles whose type `service` is.
    static void ClearCacheFor(const Ref<Object>& service);

private:
    template <class T> friend class ServiceHandle;
    /// Clears its handle if that fits the service, or if the service is empty.
    using Clearer = void (*)(const Ref<Object>& service);

    static void Add(Clearer clearer);
};

/// The application's one `ServiceReference<T>`, as a constant: `Svc::Audio()->Play(...)`, `Svc::Audio.IsReady()`.
template <class T> class ServiceHandle : public ServiceWaits<T> {
public:
    Ref<T> operator()() const { return Singleton<Cache>().Reference(); }
    static void ClearCache() { Singleton<Cache>().ClearCache(); }

private:
    struct Cache : ServiceReference<T> {
        Cache() {
            ServiceHandles::Add([](const Ref<Object>& service) {
                if (!service || service.Is<T>()) ServiceHandle::ClearCache();
            });
        }
    };
};

}
