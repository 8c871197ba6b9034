#include "net/Subscriptions.h"

#include "engine/core/data/Guid.h"

namespace Corvane::Project {

ActionWrapper::ActionWrapper(std::type_index type, std::function<void(const void*)> action)
    : id(Guid::New().ToString()), type(type), action(std::move(action)) {}

void ActionWrapper::Invoke(const NetworkMessage& message) const {
    if (message.type != type) throw ArgumentError("A handler was given a message of another class");
    action(message.data.get());
}

std::shared_ptr<ISubscription> SubscriptionActionWrapperStorage::Add(std::shared_ptr<ActionWrapper> wrapper) {
    return wrappers.emplace_back(std::move(wrapper));
}

bool SubscriptionActionWrapperStorage::Unsubscribe(const std::shared_ptr<ISubscription>& subscription) {
    return std::erase_if(wrappers, [&](const auto& wrapper) { return wrapper == subscription; }) > 0;
}

SubscriptionActionWrapperStorage::Wrappers SubscriptionActionWrapperStorage::GetCallbacks(std::type_index type) const {
    Wrappers found;
    std::ranges::copy_if(wrappers, std::back_inserter(found),
                         [&](const auto& wrapper) { return wrapper->MessageType() == type; });
    return found;
}

void SubscriptionActionWrapperStorage::Dispatch(const NetworkMessage& message) const {
    for (const auto& wrapper : GetCallbacks(message.type)) wrapper->Invoke(message);
}

}
