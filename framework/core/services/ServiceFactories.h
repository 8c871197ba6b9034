#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Error.h"
#include "engine/scene/Component.h"

namespace Corvane::Framework {

/// A plain service that is told when it is removed from the locator.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class IServiceFactory {
public:
    virtual ~IServiceFactory() = default;
    virtual Ref<Object> GetInstance() = 0;
    virtual void DisposeOfInstance(const Ref<Object>& instance) = 0;
};

/// Injects what it makes. A service that is asked for again meanwhile gets the unfinished instance, so cycles resolve.
class BaseServiceFactory : public IServiceFactory {
public:
    Ref<Object> GetInstance() override;

protected:
    virtual Ref<Object> CreateInstanceObject() = 0;

private:
    Ref<Object> solvingInstance;
};

/// Its instances last while any `Ref` to them does.
template <class C> class ClassFactory : public BaseServiceFactory {
    Ref<Object> CreateInstanceObject() override { return MakeAsset<C>(); }
    void DisposeOfInstance(const Ref<Object>& instance) override {
        if (const auto disposable = instance.As<IDisposable>()) disposable->Dispose();
    }
};

/// Gives each instance a scene object of its own.
template <class C> class ComponentFactory : public BaseServiceFactory {
    Ref<Object> CreateInstanceObject() override {
        const auto owner = SceneObject::Create(ShortTypeName(typeid(C)) + " (Instance)");
        return createdComponents.emplace_back(owner->template AddComponent<C>());
    }
    void DisposeOfInstance(const Ref<Object>& instance) override {
        if (std::erase(createdComponents, instance) > 0 && instance) Destroy(instance.As<Component>()->Owner());
    }

    std::vector<Ref<Object>> createdComponents;
};

/// Adds a `C` to a copy of a template. Disposing of it leaves the copy.
template <class C> class TemplateFactory : public BaseServiceFactory {
public:
    explicit TemplateFactory(Ref<SceneObject> original) : original(std::move(original)) {}

private:
    Ref<Object> CreateInstanceObject() override { return Instantiate(original)->template AddComponent<C>(); }
    void DisposeOfInstance(const Ref<Object>& instance) override { Destroy(instance); }

    Ref<SceneObject> original;
};

template <class C> std::shared_ptr<IServiceFactory> MakeServiceFactory() {
    return std::make_shared<
        std::conditional_t<std::is_base_of_v<Component, C>, ComponentFactory<C>, ClassFactory<C>>>();
}

}
