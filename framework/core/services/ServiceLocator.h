#pragma once

#include "engine/core/Delegate.h"
#include "framework/core/services/Registration.h"

#include <string_view>
#include <vector>

namespace Corvane::Framework {

enum class ServiceInstanceState { None, Registered, Ready };

/// A service that may be registered before it is ready. It then calls `ServiceLocator::ReportInstanceReady` itself.
class IAsyncService {
public:
    virtual ~IAsyncService() = default;
    virtual bool IsServiceReady() const = 0;
};

/// The application's registry of services, by exact type and id. A service is an `Object`.
///
///     ServiceLocator::RegisterInstance<ISnapshotService>(this);
///     ServiceLocator::Remove<ISnapshotService>();
///
/// Whoever uses a service goes through `Svc`, a `ServiceReference` or an `Injected` member.
class ServiceLocator {
    template <class T> using Exactly = std::type_identity_t<T>;

public:
    using Type = const std::type_info&;
    using Id = std::string_view;
    using OnInstanceStateDelegate = Action<Type, Ref<Object>>;

    static constexpr Id DEFAULT_SERVICE_KEY = "DEFAULT";
    /// The id of a type's fallback.
    static constexpr Id NULL_SERVICE_KEY = "NULL";

    /// When the id is missing: the fallback or an empty handle, or an error without `allowNullService`.
    static Ref<Object> GetInstance(Type type, Id id = DEFAULT_SERVICE_KEY, bool allowNullService = true);
    template <class T> static Ref<T> GetInstance(Id id = DEFAULT_SERVICE_KEY, bool allowNullService = true) {
        return GetInstance(typeid(T), id, allowNullService).template As<T>();
    }

    /// False, with a warning, when the key is taken. The instance is held weakly.
    static bool RegisterInstance(Type type, Ref<Object> instance, Id id = DEFAULT_SERVICE_KEY);
    template <class T> static bool RegisterInstance(const Ref<Exactly<T>>& instance, Id id = DEFAULT_SERVICE_KEY) {
        return RegisterInstance(typeid(T), instance.GetObject(), id);
    }
    /// Also keeps the instance until the application ends.
    template <class T, std::derived_from<T> C>
    static bool RegisterInstance(std::shared_ptr<C> instance, Id id = DEFAULT_SERVICE_KEY) {
        Keep(instance);
        return RegisterInstance<T>(instance.get(), id);
    }

    /// The instance is made on the first request. Ready at once, though no waiter is called. Throws if the key is
    /// taken.
    template <class T> static Registration& Register(Id id, std::shared_ptr<IServiceFactory> factory) {
        return Register(typeid(T), id, std::move(factory));
    }
    template <class T> static Registration& Register(std::shared_ptr<IServiceFactory> factory) {
        return Register<T>(DEFAULT_SERVICE_KEY, std::move(factory));
    }
    template <class T, std::derived_from<T> C> static Registration& Register(Id id = DEFAULT_SERVICE_KEY) {
        return Register<T>(id, MakeServiceFactory<C>());
    }
    template <class T, std::derived_from<T> C> static Registration& RegisterNullService() {
        return Register<T, C>(NULL_SERVICE_KEY);
    }
    /// The instance is a `T` added to a copy of the template.
    template <class T> static Registration& RegisterTemplate(Ref<SceneObject> original, Id id = DEFAULT_SERVICE_KEY) {
        return RegisterTemplate(typeid(T), id, original, std::make_shared<TemplateFactory<T>>(original));
    }

    /// Disposes of the instance if it is `IDisposable` or a factory made it.
    static void Remove(Type type, Id id = DEFAULT_SERVICE_KEY);
    template <class T> static void Remove(Id id = DEFAULT_SERVICE_KEY) { Remove(typeid(T), id); }
    /// Only if the key still holds `instance`, which may have been destroyed: never evicts another's service.
    static void RemoveInstance(Type type, const Ref<Object>& instance);
    template <class T> static void RemoveInstance(const Ref<Object>& instance) { RemoveInstance(typeid(T), instance); }
    static void RemoveAll();

    /// Registered, whether or not it is ready.
    static bool HasService(Type type, Id id = DEFAULT_SERVICE_KEY);
    template <class T> static bool HasService() { return HasService(typeid(T)); }
    static bool IsServiceReady(Type type, Id id = DEFAULT_SERVICE_KEY);
    template <class T> static bool IsServiceReady() { return IsServiceReady(typeid(T)); }
    /// Throws for a state that cannot be waited for.
    static bool HasReached(ServiceInstanceState state, Type type);

    static void ReportInstanceReady(Type type, const Ref<Object>& instance, Id id = DEFAULT_SERVICE_KEY);
    template <class T> static void ReportInstanceReady(const Ref<Exactly<T>>& instance, Id id = DEFAULT_SERVICE_KEY) {
        ReportInstanceReady(typeid(T), instance.GetObject(), id);
    }

    /// Calls back once: now if the default id is in that state, or else when any id of the type reaches it.
    static void WaitForInstance(ServiceInstanceState state, Type type, OnInstanceStateDelegate callback);
    template <class T>
    static void WaitForInstance(OnInstanceStateDelegate callback,
                                ServiceInstanceState state = ServiceInstanceState::Ready) {
        WaitForInstance(state, typeid(T), std::move(callback));
    }

    /// Calls back once, when all the types are ready.
    static void WaitForAll(Action<> callback, const std::vector<const std::type_info*>& serviceTypes);
    template <class... Services> static void WaitForAll(Action<> callback) {
        WaitForAll(std::move(callback), {&typeid(Services)...});
    }
    /// The same for the services that the given `ServiceReference`s name.
    template <class... References> static void WaitForAllIn(Action<> callback, const References&...) {
        WaitForAll<typename References::Service...>(std::move(callback));
    }

private:
    static Registration& Register(Type type, Id id, std::shared_ptr<IServiceFactory> factory);
    static Registration& RegisterTemplate(Type type, Id id, const Ref<SceneObject>& original,
                                          std::shared_ptr<IServiceFactory> factory);
    static void Keep(std::shared_ptr<void> instance);
};

/// A base for a service of key type `T` that gets ready later. `Base` is `Object` or a component class.
template <class T, class Base = Object> class AsyncService : public Base, public IAsyncService {
public:
    bool IsServiceReady() const override { return isServiceReady; }

protected:
    void ReportServiceReady(ServiceLocator::Id id = ServiceLocator::DEFAULT_SERVICE_KEY) {
        isServiceReady = true;
        ServiceLocator::ReportInstanceReady(typeid(T), this, id);
    }

private:
    bool isServiceReady = false;
};

template <class T> using AsyncServiceBehaviour = AsyncService<T, Component>;

}
