/*
 * Starts lifelong subscriptions once the network system is ready and drops them at destruction.
 */
#include "net/MultiplayerService.h"

#include "net/INetworkSystem.h"
#include "net/Svc.h"

namespace Corvane::Project {

void MultiplayerServiceBase::SubscribeForLife(Subscriber subscriber) {
    // The subscriber is copied, as readiness may come later.
    Svc::NetworkSystem.WaitForInstanceReady(
        {this, [this, subscriber](Ref<INetworkSystem> network) { lifeSubscriptions.push_back(subscriber(*network)); }});
}

void MultiplayerServiceBase::OnDestroy() {
    lifeSubscriptions.clear();
}

}
