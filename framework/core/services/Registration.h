#pragma once

#include "framework/core/services/ServiceFactories.h"

namespace Corvane::Framework {

/// One entry of the service locator: an instance, or the factory that makes it.
class Registration {
public:
    explicit Registration(std::shared_ptr<IServiceFactory> factory) : factory(std::move(factory)) {}
    explicit Registration(Ref<Object> instance) : singletonInstance(std::move(instance)) {}

    Ref<Object> GetInstance();
    /// When false, a factory makes a new instance for every request.
    Registration& SetAsSingleton(bool value) { return asSingleton = value, *this; }
    bool AsSingleton() const { return asSingleton; }
    bool IsReady() const { return isReady; }
    void Dispose();

private:
    friend class ServiceLocator;

    std::shared_ptr<IServiceFactory> factory;
    Ref<Object> singletonInstance;
    bool asSingleton = true;
    bool isReady = false;
};

}
