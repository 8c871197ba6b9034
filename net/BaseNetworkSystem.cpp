/*
 * Carries what network systems have in common: service registration, the current lobby,
 * disconnection reports and developer actions that switch region. Creation registers the service
 * and sets up the rest; the region actions are added once the tweak panel is ready.
 */
#include "net/BaseNetworkSystem.h"

#include "app/reports/AnalyticsEvents.h"
#include "engine/core/Reflection.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/core/routines/Routine.h"
#include "net/Region.h"
#include "net/Svc.h"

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
    Disconnected.Subscribe({this, &BaseNetworkSystem::ReportDisconnection});
    Svc::TweakPanel.WaitForInstanceReady({this, &BaseNetworkSystem::AddRegionActions});
}

void BaseNetworkSystem::OnDestroy() {
    ServiceLocator::RemoveInstance<INetworkSystem>(this);
}

void BaseNetworkSystem::ReportDisconnection(const ResultError& reason) {
    // The cast yields null for other reasons, so a KickedReason is sent as "Player kicked" while a
    // UserInitiatedDisconnectReason is not sent.
    if (!dynamic_cast<const UserInitiatedDisconnectReason*>(&reason))
        AnalyticsEvents::MpDisconnectedPlayer::Send(reason.Message());
}

std::string BaseNetworkSystem::CurrentRegion() const {
    return GetRegion() ? GetRegion()->DisplayName() : "Unknown";
}

void BaseNetworkSystem::SetCurrentLobby(std::shared_ptr<ILobby> lobby) {
    // The exchange stores the new lobby and returns the old one, so listeners already see the new
    // value. Setting the same pointer again raises nothing; going from a lobby to null does.
    if (std::exchange(currentLobby, lobby) != lobby) CurrentLobbyChanged.Dispatch(lobby);
}

void BaseNetworkSystem::AddRegionActions() {
    for (const Ref<Region>& region : Region::Values()->Items()) {
        // The action keeps its own copy of the region, because it runs long after this loop.
        Svc::TweakPanel()->AddTweakAction(this, {this, [this, region] { Routine::Start(SwitchRegion(region), this); }},
                                          "Set Region to " + region->DisplayName(), DoAfterAction::Refresh);
    }
}

Steps BaseNetworkSystem::SwitchRegion(Ref<Region> region) {
    // Remembered up front, since the disconnect below changes the answer. A system that was
    // offline stays offline and just stores the region.
    const bool wasConnected = IsConnected();
    if (wasConnected) co_yield Ignoring(DisconnectAsync(), "the old region's connection ends either way");
    // Set between the two connections, because a new region takes effect at the next connect.
    SetRegion(region);
    if (wasConnected) co_yield WarnIfFailed(ConnectAsync(), "Connecting in " + region->DisplayName());
}

}
