/*
 * Hands out service instances and disposes of them. A `Registration` caches its singleton, while
 * the factory behind it creates an instance and injects it before returning it.
 */
#include "framework/core/services/Registration.h"

#include "framework/core/services/ServiceInjector.h"

namespace Corvane::Framework {

Ref<Object> BaseServiceFactory::GetInstance() {
    if (solvingInstance) return solvingInstance;
    // Stored before the injection, so that a dependency that asks back for this service gets it
    // from the check above instead of making another without end.
    solvingInstance = CreateInstanceObject();
    if (const auto injectable = solvingInstance.As<Injectable>()) ServiceInjector::InjectInto(injectable.Get());
    // Clears the field as it returns, so the next request makes a new instance.
    return std::exchange(solvingInstance, nullptr);
}

Ref<Object> Registration::GetInstance() {
    if (factory && !asSingleton) return factory->GetInstance();
    if (factory && !singletonInstance) singletonInstance = factory->GetInstance();
    return singletonInstance;
}

void Registration::Dispose() {
    if (!singletonInstance) return;
    if (factory) return factory->DisposeOfInstance(singletonInstance);
    const Ref<IDisposable> disposable = singletonInstance.As<IDisposable>();
    // An instance that was registered directly is told through `IDisposable`, but a component is
    // left alone.
    if (disposable && !singletonInstance.Is<Component>()) disposable->Dispose();
}

}
