/*
 * Keeps the registry: a map from exact type to an `Entry` with its registrations by id and its
 * waiting callbacks. Registering adds a `Registration`, calls those who wait for it to be
 * registered and, once the service is ready, those who wait for that. Waiters belong to the type
 * and not to an id. Lookups go through `Find`, whose shared pointer keeps a registration alive
 * even if it is removed during the call.
 */
#include "framework/core/services/ServiceLocator.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <typeindex>

namespace Corvane::Framework {
namespace {

using Type = ServiceLocator::Type;
using Id = ServiceLocator::Id;
using Waiters = Signal<Type, Ref<Object>>;

/// Everything known about one service type.
struct Entry {
    // `std::less<>` lets `find` and the other lookups take a `string_view` without building a
    // string.
    std::map<std::string, std::shared_ptr<Registration>, std::less<>> registrations;
    Waiters registeredCallbacks;
    Waiters readyCallbacks;
};

AppStatic<std::map<std::type_index, Entry>> entries;
// Owns the instances given as `shared_ptr`, since a registration holds its instance weakly.
// Removing the service does not release them.
AppStatic<std::vector<std::shared_ptr<void>>> keptInstances;

std::shared_ptr<Registration> Find(Type type, Id id) {
    // Services remove themselves as the application ends, perhaps after the registry has gone.
    if (!entries.IfMade()) return nullptr;
    // Indexing adds an empty entry for a type that is asked for the first time, so even a lookup
    // can grow the map.
    const auto& registrations = (*entries)[type].registrations;
    const auto found = registrations.find(id);
    return found == registrations.end() ? nullptr : found->second;
}

bool IsFree(Type type, Id id) {
    if (!Find(type, id)) return true;
    Log::Warning("Service of type: {} - id: {}, is already registered!", DottedTypeName(type), id);
    return false;
}

Registration& Add(Type type, Id id, Registration registration) {
    // Assigning would replace a registration under the same id, so callers check `IsFree` first.
    // The reference returned is valid as long as the registration is.
    return *((*entries)[type].registrations[std::string(id)] = std::make_shared<Registration>(std::move(registration)));
}

}

Ref<Object> ServiceLocator::GetInstance(Type type, Id id, bool allowNullService) {
    if (const auto registration = Find(type, id)) {
        // An empty result, as when a weakly held instance is gone, is treated like a missing id
        // and goes on to the fallback.
        if (Ref<Object> instance = registration->GetInstance()) return instance;
    }
    // Thrown before the fallback is looked up, so a caller that insists on the service never gets
    // the fallback in its place.
    if (!allowNullService) throw Error("Service of type {}, id {} was not found!", DottedTypeName(type), id);
    const auto fallback = Find(type, NULL_SERVICE_KEY);
    return fallback ? fallback->GetInstance() : nullptr;
}

bool ServiceLocator::RegisterInstance(Type type, Ref<Object> instance, Id id) {
    if (!instance) throw ArgumentError("No instance was given for service {}", DottedTypeName(type));
    if (!IsFree(type, id)) return false;
    Add(type, id, Registration(instance));
    // The list is taken out before it is raised, so each waiter is called once, and one that
    // subscribes again lands in the fresh list.
    std::exchange((*entries)[type].registeredCallbacks, {})(type, instance);
    const Ref<IAsyncService> asynchronous = instance.As<IAsyncService>();
    // An asynchronous service that is not ready stays registered with `isReady` false until it
    // reports itself. Any other is ready at once.
    if (!asynchronous || asynchronous->IsServiceReady()) ReportInstanceReady(type, instance, id);
    return true;
}

Registration& ServiceLocator::Register(Type type, Id id, std::shared_ptr<IServiceFactory> factory) {
    if (!IsFree(type, id)) throw Error("Service {} could not be added!", ShortTypeName(type));
    Registration& registration = Add(type, id, Registration(std::move(factory)));
    // Set directly and not through `ReportInstanceReady`, which needs an instance; none has been
    // made yet.
    registration.isReady = true;
    return registration;
}

Registration& ServiceLocator::RegisterTemplate(Type type, Id id, const Ref<SceneObject>& original,
                                               std::shared_ptr<IServiceFactory> factory) {
    // Checked here as well as in `Register`, so that the error can name the template.
    if (IsFree(type, id)) return Register(type, id, std::move(factory));
    throw Error("Service <{},{}> could not be registered", DottedTypeName(type), original->Describe());
}

void ServiceLocator::Keep(std::shared_ptr<void> instance) {
    keptInstances->push_back(std::move(instance));
}

void ServiceLocator::Remove(Type type, Id id) {
    const auto registration = Find(type, id);
    if (!registration) return;
    // Taken out first, since a service may remove itself again while it is being disposed of.
    (*entries)[type].registrations.erase(std::string(id));
    // The local pointer still holds the registration after the erase.
    registration->Dispose();
}

void ServiceLocator::RemoveInstance(Type type, const Ref<Object>& instance) {
    const auto registration = Find(type, DEFAULT_SERVICE_KEY);
    // Looks at the default id alone, and at the stored instance instead of `GetInstance`, which
    // could make a new one.
    if (registration && registration->singletonInstance == instance) Remove(type);
}

void ServiceLocator::RemoveAll() {
    for (auto& [type, entry] : *entries) {
        // Emptied before disposal, so a service that removes itself meanwhile finds nothing and
        // does not disturb this loop. The entries and their waiters stay.
        for (const auto& [id, registration] : std::exchange(entry.registrations, {})) registration->Dispose();
    }
}

bool ServiceLocator::HasService(Type type, Id id) {
    return bool(Find(type, id));
}

bool ServiceLocator::IsServiceReady(Type type, Id id) {
    const auto registration = Find(type, id);
    return registration && registration->isReady;
}

// Looks at the default id alone. `None` throws, which is why `WaitForInstance` handles it before
// calling this.
bool ServiceLocator::HasReached(ServiceInstanceState state, Type type) {
    if (state == ServiceInstanceState::Registered) return HasService(type);
    if (state == ServiceInstanceState::Ready) return IsServiceReady(type);
    throw ArgumentError("Out of range: state");
}

void ServiceLocator::ReportInstanceReady(Type type, const Ref<Object>& instance, Id id) {
    const auto registration = Find(type, id);
    if (!registration) {
        Log::Error("Cannot announce ready type {} when it has not been registered.", ShortTypeName(type));
    } else if (!std::exchange(registration->isReady, true)) {
        std::exchange((*entries)[type].readyCallbacks, {})(type, instance);
    }
}

void ServiceLocator::WaitForInstance(ServiceInstanceState state, Type type, OnInstanceStateDelegate callback) {
    if (state == ServiceInstanceState::None) {
        Log::Error("Cannot wait for instance state None");
    } else if (HasReached(state, type)) {
        // Runs inside the caller's own call. For a factory registration, `GetInstance` may make
        // the instance here.
        callback(type, GetInstance(type));
    } else {
        Entry& entry = (*entries)[type];
        (state == ServiceInstanceState::Ready ? entry.readyCallbacks : entry.registeredCallbacks).Subscribe(callback);
    }
}

void ServiceLocator::WaitForAll(Action<> callback, const std::vector<const std::type_info*>& serviceTypes) {
    // Shared by the copies of `countOne`, which outlive this function while services are awaited.
    // A type listed twice is counted twice and also reports twice, so the count still comes out at
    // 0.
    const auto awaited = std::make_shared<size_t>(serviceTypes.size());
    const auto countOne = [awaited, callback] {
        if (--*awaited == 0) callback();
    };
    for (const std::type_info* type : serviceTypes) {
        // With three types of which one is ready, the count drops from 3 to 2 here, and the last
        // of the other two to get ready calls back. If all are ready, `callback` runs before this
        // returns.
        WaitForInstance(ServiceInstanceState::Ready, *type, {Unowned, countOne});
    }
}

}
