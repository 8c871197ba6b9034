/*
 * Takes links from the launch address and from the running platform, and passes valid ones to the
 * game flow. A launch link is entered straight away, while one that arrives later is entered only
 * after the exit is confirmed. Both are stored before the game flow is called, and a refusal
 * empties the store.
 */
#include "app/links/DeepLinkService.h"

#include "app/IGameFlow.h"
#include "app/Svc.h"
#include "app/config/EnvironmentService.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "framework/core/app/TweakPanelService.h"

namespace Corvane::Project {

void DeepLinkService::Reflect(TypeBuilder<DeepLinkService>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{"Deep Linking"});
    type.Method("TweakTriggerJoinRoom", &DeepLinkService::TweakTriggerJoinRoom).Mark(TweakActionAttribute{});
}

bool DeepLinkService::InitializeAndGotoLaunchLinkIfAny() {
    // Subscribes ahead of the early returns, so that later links are heard even when the game was
    // started without one.
    Platform::LinkReceived().Subscribe({this, &DeepLinkService::OnDeepLinkActivated});
    if (Platform::LaunchAddress().empty()) return false;
    currentDeepLink = TryParseDeepLink(Platform::LaunchAddress());
    if (!currentDeepLink) return false;
    ServiceLocator::GetInstance<IGameFlow>()->EnterDeepLink();
    return true;
}

std::optional<DeepLink> DeepLinkService::TryParseDeepLink(const std::string& urlString) {
    const DeepLink link(urlString);
    if (link.IsValid()) return link;
    ClearDeepLink();
    return std::nullopt;
}

void DeepLinkService::OnDeepLinkActivated(const std::string& urlString) {
    // Replaces the stored link before the player has answered, so a refusal leaves none and does
    // not bring back an earlier one.
    currentDeepLink = TryParseDeepLink(urlString);
    if (currentDeepLink)
        ServiceLocator::GetInstance<IGameFlow>()->ConfirmExitForDeepLink({this, &DeepLinkService::OnExitAnswered});
}

void DeepLinkService::TweakTriggerJoinRoom() {
    OnDeepLinkActivated(Svc::Environment()->DeepLinkingGameUrl() + "/joinRoom?room=FABCD");
}

void DeepLinkService::OnCreate() {
    ServiceLocator::RegisterInstance<DeepLinkService>(this);
}

void DeepLinkService::OnDestroy() {
    ServiceLocator::RemoveInstance<DeepLinkService>(this);
}

void DeepLinkService::OnExitAnswered(bool isConfirmed) {
    if (!isConfirmed) return ClearDeepLink();
    ServiceLocator::GetInstance<IGameFlow>()->EnterDeepLink();
}

}
