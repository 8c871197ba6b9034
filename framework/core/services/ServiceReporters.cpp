/*
 * Puts services into the locator from components in a scene. The base reporter handles null
 * services before real ones, both on creation and on destruction, and records each accepted
 * registration so that removal can undo it; its subclasses here find their services among child
 * components or in marked fields. The asynchronous reporter stands apart: it registers services
 * itself, lists those not yet ready and raises its signal once that list is empty.
 */
#include "framework/core/services/ServiceReporters.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Scene.h"
#include "framework/core/services/ServiceReference.h"

namespace Corvane::Framework {

void BaseServiceReporter::OnCreate() {
    RegisterNullServices();
    RegisterServices();
}

void BaseServiceReporter::OnDestroy() {
    RemoveNullServices();
    RemoveServices();
}

void BaseServiceReporter::Report(const std::type_info& type, const Ref<Object>& instance) {
    if (ServiceLocator::RegisterInstance(type, instance)) reported.emplace_back(&type, instance);
}

void BaseServiceReporter::RemoveServices() {
    for (; !reported.empty(); reported.pop_back()) {
        ServiceLocator::RemoveInstance(*reported.back().first, reported.back().second);
    }
}

void HierarchyServiceReporter::RegisterServices() {
    for (const Ref<Component>& component : GetComponentsInChildren<Component>()) {
        const Component& service = *component;
        if (&service == this) continue;
        // typeid of this reference gives the object's actual class, so a derived component is
        // registered as that class and not as Component.
        Report(typeid(service), component);
        ServiceHandles::ClearCacheFor(component);
    }
}

void ReflectiveServiceReporter::RegisterServices() {
    // Collected first and reported after the walk, so a bad field throws before any field's
    // service is registered.
    std::vector<std::pair<const std::type_info*, Ref<Object>>> serviceToImplementation;
    const Instance self = InstanceOf(*this);
    self.type->ForEachField(self.object, [&](const FieldInfo& field, void* object) {
        const auto* mark = field.marks.Find<ImplementsServiceAttribute>();
        if (!mark) return;
        const bool isReference = field.Type().kind == ValueKind::Reference;
        Ref<Object> service;
        if (isReference) field.Read(object, [&](void* value) { service = field.Type().getObject(value); });
        if (!isReference || (service && !mark->isImplementedBy(service))) {
            throw Error("Service field {} does not implement service {}", field.name,
                        ShortTypeName(*mark->InterfaceType));
        }
        // With two fields marked for IOven, the second takes the place of the first, so each
        // interface is reported once.
        std::erase_if(serviceToImplementation, [&](const auto& entry) { return *entry.first == *mark->InterfaceType; });
        serviceToImplementation.emplace_back(mark->InterfaceType, service);
    });
    for (const auto& [type, service] : serviceToImplementation) Report(*type, service);
}

void AsyncServiceReporter::Reflect(TypeBuilder<AsyncServiceReporter>& type) {
    type.Base<Component>().Field("uniqueInstance", &AsyncServiceReporter::uniqueInstance);
}

void AsyncServiceReporter::WaitForInitialization(Action<Ref<IAsyncService>> callback) {
    if (isServiceReady) return callback(this);
    OnServiceReady.Subscribe(std::move(callback));
}

void AsyncServiceReporter::OnCreate() {
    if (!IsAllowedInstance()) return;
    InitializeAsyncServices();
    // Set only after all services are added: if the first became ready before the second was
    // added, the empty list would otherwise count as finished. The call below covers the case
    // where nothing has to wait.
    waitingForServices = true;
    TryFinishWaiting();
}

bool AsyncServiceReporter::IsAllowedInstance() {
    if (!uniqueInstance) return true;
    if (Scenes::FindComponents<AsyncServiceReporter>().size() > 1) {
        Destroy(Owner());
        return false;
    }
    Owner()->KeepAcrossLoads();
    return true;
}

void AsyncServiceReporter::WaitForService(const std::type_info& type, const Ref<Object>& service) {
    ServiceLocator::RegisterInstance(type, service);
    if (service.As<IAsyncService>()->IsServiceReady()) return;
    waitingServices.push_back(service);
    const auto serviceIsReady = [this, service] {
        std::erase(waitingServices, service);
        TryFinishWaiting();
    };
    ServiceLocator::WaitForInstance(ServiceInstanceState::Ready, type, {this, serviceIsReady});
}

void AsyncServiceReporter::TryFinishWaiting() {
    if (!waitingForServices || !waitingServices.empty()) return;
    isServiceReady = true;
    waitingForServices = false;
    // The flags are set and the signal emptied before the listeners run, so one that calls
    // WaitForInitialization is answered at once.
    std::exchange(OnServiceReady, {})(this);
}

}
