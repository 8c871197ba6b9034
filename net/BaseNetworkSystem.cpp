#include "net/BaseNetworkSystem.h"

#include "app/cloud/WaitForTask.h"
#include "engine/core/Reflection.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/core/routines/Routine.h"
#include "game/Svc.h"
#include "net/Region.h"

namespace Corvane::Project {

bool IsNetworkConnected() {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    return network && network->IsConnected();
}

void BaseNetworkSystem::Reflect(TypeBuilder<BaseNetworkSystem>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{"Networking"});
    type.Property("CurrentRegion", &BaseNetworkSystem::CurrentRegion).Mark(TweakableFieldAttribute{});
}

void BaseNetworkSystem::OnCreate() {
    ServiceLocator::RegisterInstance<INetworkSystem>(this);
    Svc::TweakPanel.WaitForInstanceReady({this, &BaseNetworkSystem::AddRegionActions});
}

void BaseNetworkSystem::OnDestroy() {
    ServiceLocator::RemoveInstance<INetworkSystem>(this);
}

std::string BaseNetworkSystem::CurrentRegion() const {
    return GetRegion() ? GetRegion()->DisplayName() : "Unknown";
}

void BaseNetworkSystem::SetCurrentLobby(std::shared_ptr<ILobby> lobby) {
    if (std::exchange(currentLobby, lobby) != lobby) CurrentLobbyChanged.Dispatch(lobby);
}

void BaseNetworkSystem::AddRegionActions() {
    for (const Ref<Region>& region : Region::Values()->Items()) {
        Svc::TweakPanel()->AddTweakAction(this, {this, [this, region] { Routine::Start(SwitchRegion(region), this); }},
                                          "Set Region to " + region->DisplayName(), DoAfterAction::Refresh);
    }
}

Steps BaseNetworkSystem::SwitchRegion(Ref<Region> region) {
    const bool wasConnected = IsConnected();
    if (wasConnected) co_yield WaitForTask(DisconnectAsync());
    SetRegion(region);
    if (wasConnected) co_yield WaitForTask(ConnectAsync());
}

}
