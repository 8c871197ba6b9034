/*
 * Gives three ways to hold a service that is made when first asked for: a shared object, a
 * component on a new scene object, or a component on a copy of a template. Each keeps what it made
 * for later calls. Disposing empties that field, so a later call makes a new one.
 */
#pragma once

#include "framework/core/services/ServiceFactories.h"

// Lazily made services for whoever wants to hold one without the locator.
namespace Corvane::Framework {

class IServiceRegistration : public IDisposable {
public:
    /// Made on the first call, and again once it has gone.
    virtual Ref<Object> GetInstance() = 0;
};

struct ServiceRegistrationData {
    std::shared_ptr<IServiceRegistration> Registration;
    bool IsReady = false;
};

template <class C> class ClassRegistration : public IServiceRegistration {
public:
    explicit ClassRegistration(std::shared_ptr<C> instance = nullptr) : instance(std::move(instance)) {}

    Ref<Object> GetInstance() override { return instance ? instance : instance = std::make_shared<C>(); }
    // An instance given to the constructor is treated like one made here: it is disposed if it is
    // an IDisposable, then let go, and the next GetInstance makes a new C.
    void Dispose() override {
        if (const auto disposable = Ref<C>(instance).template As<IDisposable>()) disposable->Dispose();
        instance.reset();
    }

private:
    std::shared_ptr<C> instance;
};

template <class C> class ComponentRegistration : public IServiceRegistration {
public:
    explicit ComponentRegistration(Ref<C> component = nullptr) : component(std::move(component)) {}

    Ref<Object> GetInstance() override {
        if (component) return component;
        return component = SceneObject::Create(ShortTypeName(typeid(C)) + " (Instance)")->template AddComponent<C>();
    }
    void Dispose() override { Destroy(std::exchange(component, nullptr)); }

private:
    Ref<C> component;
};

template <class C> class TemplateRegistration : public IServiceRegistration {
public:
    explicit TemplateRegistration(Ref<SceneObject> original) : original(std::move(original)) {}

    Ref<Object> GetInstance() override {
        if (!templateInstance) templateInstance = Instantiate(original);
        return templateInstance->GetComponent<C>();
    }
    // Only the copy is destroyed; the original is kept, so GetInstance can copy it again.
    void Dispose() override { Destroy(std::exchange(templateInstance, nullptr)); }

private:
    Ref<SceneObject> original;
    Ref<SceneObject> templateInstance;
};

}
