/*
 * Keeps message handlers behind type-erased wrappers and calls those whose class equals the
 * message's. Subscribing yields a handle that removes the wrapper again.
 */
#include "net/Subscriptions.h"

#include "engine/core/data/Guid.h"

namespace Corvane::Project {

ActionWrapper::ActionWrapper(std::type_index type, std::function<void(const void*)> action)
    : id(Guid::New().ToString()), type(type), action(std::move(action)) {}

void ActionWrapper::Invoke(const NetworkMessage& message) const {
    // The action casts the raw pointer to its own class, so a mismatch must stop here.
    if (message.type != type) throw ArgumentError("A handler was given a message of another class");
    action(message.data.get());
}

Subscription SubscriptionActionWrapperStorage::Add(std::shared_ptr<ActionWrapper> wrapper) {
    wrappers->push_back(wrapper);
    // Weak pointers let the handle outlive the storage without keeping the list or the handler
    // alive.
    return Subscription([all = std::weak_ptr<Wrappers>(wrappers), added = std::weak_ptr<ActionWrapper>(wrapper)] {
        const auto kept = all.lock();
        const auto removed = added.lock();
        if (kept && removed) std::erase(*kept, removed);
    });
}

SubscriptionActionWrapperStorage::Wrappers SubscriptionActionWrapperStorage::GetCallbacks(std::type_index type) const {
    Wrappers found;
    std::ranges::copy_if(*wrappers, std::back_inserter(found),
                         [&](const auto& wrapper) { return wrapper->MessageType() == type; });
    return found;
}

void SubscriptionActionWrapperStorage::Dispatch(const NetworkMessage& message) const {
    // GetCallbacks returns a copy, so handlers may change the list during the loop; one removed
    // meanwhile is still called this time.
    for (const auto& wrapper : GetCallbacks(message.type)) wrapper->Invoke(message);
}

}
