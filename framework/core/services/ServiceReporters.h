#pragma once

#include "engine/core/Signal.h"
#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Framework {

/// Brings services with its scene: registers them when it is created and removes them when it is destroyed.
class BaseServiceReporter : public Component {
protected:
    virtual void RegisterNullServices() {}
    virtual void RegisterServices() = 0;
    virtual void RemoveNullServices() {}
    /// Removes what `Report` registered, last first, and nothing that another object registered.
    virtual void RemoveServices();

    void Report(const std::type_info& type, const Ref<Object>& instance);
    /// Reports the first active `T` at or below this object, if there is one.
    template <class T> void RegisterChildInstance() {
        if (const Ref<T> child = GetComponentInChildren<T>()) Report(typeid(T), child.GetObject());
    }

    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<std::pair<const std::type_info*, Ref<Object>>> reported;
};

using MonoServiceReporter = BaseServiceReporter;

/// Registers every active component at or below its object under that component's own class.
class HierarchyServiceReporter final : public BaseServiceReporter {
    void RegisterServices() override;
};

/// Marks a `Ref` field of a reflective reporter: `.Mark(ImplementsServiceAttribute::For<IOven>())`.
struct ImplementsServiceAttribute {
    template <class Interface> static ImplementsServiceAttribute For() {
        return {&typeid(Interface), [](const Ref<Object>& instance) { return instance.Is<Interface>(); }};
    }

    const std::type_info* InterfaceType;
    bool (*isImplementedBy)(const Ref<Object>&);
};

using ImplementsMonoServiceAttribute = ImplementsServiceAttribute;

/// Registers the objects in its subclass's marked fields.
class ReflectiveServiceReporter : public BaseServiceReporter {
protected:
    void RegisterServices() override;
};

using ReflectiveMonoServiceReporter = ReflectiveServiceReporter;

/// Becomes ready once the services that it brings are.
class AsyncServiceReporter : public Component, public IAsyncService {
public:
    static void Reflect(TypeBuilder<AsyncServiceReporter>& type);

    bool IsServiceReady() const override { return isServiceReady; }
    /// Calls back at once if it is ready.
    void WaitForInitialization(Action<Ref<IAsyncService>> callback);

    /// Raised once.
    Signal<Ref<IAsyncService>> OnServiceReady;
    /// Only one asynchronous reporter may then exist, and it survives scene loads.
    bool uniqueInstance = false;

protected:
    /// Calls `WaitForService` for each service.
    virtual void InitializeAsyncServices() = 0;
    template <class T> void WaitForService(const Ref<T>& service) { WaitForService(typeid(T), service.GetObject()); }

    void OnCreate() override;

private:
    void WaitForService(const std::type_info& type, const Ref<Object>& service);
    bool IsAllowedInstance();
    void TryFinishWaiting();

    std::vector<Ref<Object>> waitingServices;
    bool waitingForServices = false;
    bool isServiceReady = false;
};

}
