#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Result.h"
#include "engine/core/Subscription.h"

namespace Corvane::Project {

class ISubscription {
public:
    virtual ~ISubscription() = default;
    virtual const std::string& Id() const = 0;
};

/// A message of any class.
struct NetworkMessage {
    template <class T> static NetworkMessage Of(T data) {
        return {typeid(T), std::make_shared<const T>(std::move(data))};
    }

    std::type_index type;
    std::shared_ptr<const void> data;
};

/// A handler of one class of message.
class ActionWrapper final : public ISubscription {
public:
    template <class T> static std::shared_ptr<ActionWrapper> For(Action<const T&> action) {
        return std::make_shared<ActionWrapper>(typeid(T),
                                               [action](const void* data) { action(*static_cast<const T*>(data)); });
    }
    ActionWrapper(std::type_index type, std::function<void(const void*)> action);

    const std::string& Id() const override { return id; }
    std::type_index MessageType() const { return type; }
    /// Throws for a message of another class.
    void Invoke(const NetworkMessage& message) const;

private:
    std::string id;
    std::type_index type;
    std::function<void(const void*)> action;
};

/// Handlers by the exact class of their messages, in the order they subscribed. Each stays until its handle goes;
/// a handle that outlives the storage does nothing.
class SubscriptionActionWrapperStorage {
public:
    using Wrappers = std::vector<std::shared_ptr<ActionWrapper>>;

    SubscriptionActionWrapperStorage() = default;
    SubscriptionActionWrapperStorage(const SubscriptionActionWrapperStorage&) = delete;
    SubscriptionActionWrapperStorage& operator=(const SubscriptionActionWrapperStorage&) = delete;

    template <class T> Subscription Subscribe(Action<const T&> handler) {
        return Add(ActionWrapper::For<T>(std::move(handler)));
    }
    Subscription Add(std::shared_ptr<ActionWrapper> wrapper);
    Wrappers GetCallbacks(std::type_index type) const;
    /// To the handlers that there are at the call, whatever they subscribe or unsubscribe.
    void Dispatch(const NetworkMessage& message) const;

private:
    std::shared_ptr<Wrappers> wrappers = std::make_shared<Wrappers>();
};

class IPlayer;

/// Sends and receives messages: a whole room, or one player.
class IEventChannel {
public:
    using Targets = std::vector<std::shared_ptr<IPlayer>>;

    virtual ~IEventChannel() = default;

    /// A `cached` one also reaches players who join later. Without `targets` it goes to everyone.
    template <class T> Result<> SendEvent(T data, bool cached = false, const Targets& targets = {}) {
        return SendMessage(NetworkMessage::Of(std::move(data)), cached, targets);
    }
    /// The handler hears messages of class `T` until the handle goes.
    template <class T> Subscription Subscribe(Action<const T&> callback) {
        return Subscriptions().Subscribe<T>(std::move(callback));
    }

protected:
    virtual Result<> SendMessage(NetworkMessage message, bool cached, const Targets& targets) = 0;
    virtual SubscriptionActionWrapperStorage& Subscriptions() = 0;
};

}
