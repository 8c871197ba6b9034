/*
 * Picks the challenge for a classic game and leaves its GUID in the room's properties, so that the
 * next draw can steer away from it. Provide gathers the classic list and finds the previous
 * challenge in it, then leaves the choice to Draw, which works on bare indices. A forced
 * challenge, set or cleared by the debug panel's buttons, skips both the draw and the room's
 * record.
 */
#include "game/multiplayer/session/LocationProvider.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/app/TweakPanelService.h"
#include "game/Svc.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "net/INetworkSystem.h"
#include "net/NetworkUtilities.h"

namespace Corvane::Project {
namespace {

bool IsPlayable(const Ref<MiniGameSequenceConfig>& config) {
    return config && !config->IsRemovedFromMultiplayerPool() && !config->IsLockedInUi();
}

}

void LocationProvider::Reflect(TypeBuilder<LocationProvider>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{"Multiplayer"});
    // Shown, and changed only by the panel's buttons.
    type.Field("forcedLocationConfig", &LocationProvider::forcedLocationConfig)
        .Mark(TweakableFieldAttribute{TweakFlag::ReadOnly});
}

void LocationProvider::OnCreate() {
    MultiplayerService::OnCreate();
    Svc::TweakPanel.WaitForInstanceReady({this, &LocationProvider::ConfigureTweaks});
}

void LocationProvider::ConfigureTweaks() {
    // The real panel is only in debug builds; the list of challenges is not read before it is needed.
    if (!BuildEnvironment::Instance()->DebugModeEnabled()) return;
    const Ref<ITweakPanelService> panel = Svc::TweakPanel();
    panel->RegisterTweakableObject(this);
    panel->AddTweakAction(this, {this, [this] { ForceLocation(nullptr); }}, "Random", DoAfterAction::Refresh);
    // The buttons cover every configured challenge, not only the classic ones Provide draws from.
    // Each action captures its own `config` by value, since the loop variable is gone by the time
    // a button is pressed.
    for (const Ref<MiniGameSequenceConfig>& config : MiniGameSequenceConfigs::Values()->Items()) {
        panel->AddTweakAction(this, {this, [this, config] { ForceLocation(config); }}, config->Name(),
                              DoAfterAction::Refresh);
    }
}

// With count 5 and previous 3, the offsets 1, 2 and 3 reach 4, 0 and 1; place 2 is left to the
// second pass and 3 to the last line. With count 1, offset 1 wraps round to the only place, so
// that one is drawn again at once.
int LocationProvider::Draw(int count, std::optional<int> previous, const std::function<bool(int)>& playable) {
    const auto pick = [](const std::vector<int>& candidates) {
        return candidates.empty() ? -1 : candidates[Random::Shared().Range(0, int(candidates.size()))];
    };
    std::vector<int> reachable;
    if (!previous) {
        for (int i = 0; i < count; ++i) reachable.push_back(i);
    } else {
        // The offset runs from 1 to count - 2, so neither the last one nor the one before it comes again.
        for (int r = 1; r <= std::max(1, count - 2); ++r) reachable.push_back((*previous + r) % count);
    }
    std::erase_if(reachable, [&](int i) { return !playable(i); });
    if (const int chosen = pick(reachable); chosen >= 0) return chosen;

    // Reached when nothing in the first pass was playable; it brings back the place just before
    // `previous`. Without a previous one, `i != previous` holds for every index, so the same
    // places are tried again and again yield nothing.
    std::vector<int> others;
    for (int i = 0; i < count; ++i) {
        if (i != previous && playable(i)) others.push_back(i);
    }
    if (const int chosen = pick(others); chosen >= 0) return chosen;
    return previous && playable(*previous) ? *previous : -1;
}

Ref<MiniGameSequenceConfig> LocationProvider::Provide() {
    // Returned without the playable check and without touching the room's property, so the first
    // draw after forcing ends still avoids the challenge that was last drawn.
    if (forcedLocationConfig) return forcedLocationConfig;
    std::vector<Ref<MiniGameSequenceConfig>> list;
    for (const auto& config : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) list.push_back(config);

    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    Ref<MiniGameSequenceConfig> previous;
    if (lobby) {
        const std::any stored = lobby->TryGetProperty(RoomPropertyKeys::PREVIOUS_SEQUENCE);
        // The pointer form of any_cast gives null for a missing property or one of another type,
        // which leaves `previous` empty instead of throwing.
        if (const auto* guid = std::any_cast<std::string>(&stored))
            previous = MiniGameSequenceConfigs::GetEnumTypeByGuid(*guid);
    }
    // A previous challenge that is not in the classic list becomes nullopt, and the draw is then
    // open to the whole list.
    const auto at = std::ranges::find(list, previous);
    const int index = Draw(int(list.size()), at == list.end() ? std::nullopt : std::optional(int(at - list.begin())),
                           [&](int i) { return IsPlayable(list[i]); });
    if (index < 0) {
        Log::Error("There is no classic challenge that can be played with others");
        return nullptr;
    }
    const Ref<MiniGameSequenceConfig>& chosen = list[index];
    if (lobby) lobby->SetProperty(RoomPropertyKeys::PREVIOUS_SEQUENCE, chosen->EnumItemGuid());
    return chosen;
}

}
