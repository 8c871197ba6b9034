#pragma once

#include "engine/scene/Component.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

/// What every network system shares: it is the service while it exists, and lets developers switch the region.
class BaseNetworkSystem : public Component, public INetworkSystem {
public:
    static void Reflect(TypeBuilder<BaseNetworkSystem>& type);

    std::shared_ptr<ILobby> CurrentLobby() const final { return currentLobby; }
    /// The region's name, or "Unknown".
    std::string CurrentRegion() const;

protected:
    /// Raises its event on a change.
    void SetCurrentLobby(std::shared_ptr<ILobby> lobby);
    SubscriptionActionWrapperStorage& Subscriptions() override { return subscriptions; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    void AddRegionActions();
    /// Tells analytics of a connection lost, not one that the player ended.
    void ReportDisconnection(const ResultError& reason);
    Steps SwitchRegion(Ref<Region> region);

    std::shared_ptr<ILobby> currentLobby;
    SubscriptionActionWrapperStorage subscriptions;
};

}
