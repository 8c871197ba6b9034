#pragma once

#include "engine/scene/Component.h"
#include "framework/core/services/ServiceLocator.h"
#include "net/Subscriptions.h"

#include <functional>

namespace Corvane::Project {

/// What every multiplayer service shares: the room's messages that it hears for its whole life.
class MultiplayerServiceBase : public Component {
protected:
    /// Subscribes `handler` to the messages of type `E` once the network system is ready, and unsubscribes it when the
    /// service is destroyed. So the service hears them whatever state the game is in.
    template <class E> void SubscribeForLife(Action<const E&> handler) {
        SubscribeForLife(Subscriber([handler](IEventChannel& network) { return network.Subscribe<E>(handler); }));
    }
    void OnDestroy() override;

private:
    using Subscriber = std::function<Subscription(IEventChannel&)>;
    void SubscribeForLife(Subscriber subscriber);

    std::vector<Subscription> lifeSubscriptions;
};

/// A component that is the service `T`, an interface, for as long as it exists.
template <class T> class MultiplayerService : public MultiplayerServiceBase, public T {
protected:
    void OnCreate() override { ServiceLocator::RegisterInstance<T>(this); }
    void OnDestroy() override {
        ServiceLocator::RemoveInstance<T>(this);
        MultiplayerServiceBase::OnDestroy();
    }
};

}
