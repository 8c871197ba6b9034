/*
 * Picks the distraction to hand out and the player who has to decide on it, at random unless one
 * has been forced. Both providers offer their choices as tweak panel actions once the panel is
 * ready. The candidates are read afresh at each call, distractions from the current step's config
 * and players from the current lobby. A draw from an empty list throws.
 */
#include "game/multiplayer/distractions/DistractionProviders.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "framework/core/app/TweakPanelService.h"
#include "game/Svc.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/session/GameController.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {
namespace {

// Returns a reference into the list, so the caller has to copy the element before the list goes
// away.
template <class T> const T& RandomElement(const std::vector<T>& list) {
    if (list.empty()) throw ArgumentError("Cannot take random element from an empty list");
    return list[Random::Shared().Range(0, int(list.size()))];
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, since substr throws on a start of npos. Otherwise the length
    // runs from the first to the last kept character: in " Cake \n" these are 1 and 4, which makes
    // 4 characters.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void Add(Ref<Object> target, std::string name, Action<> action) {
    Svc::TweakPanel()->AddTweakAction(std::move(target), std::move(action), std::move(name), DoAfterAction::Refresh);
}

}

void DistractionProvider::Reflect(TypeBuilder<DistractionProvider>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{"Multiplayer"});
}

void DistractionProvider::OnStart() {
    Svc::TweakPanel.WaitForInstanceReady({this, [this](auto) { AddTweakActions(); }});
}

// Without a running game or a current step the list is empty, which is no error here but makes an
// unforced Provide throw.
std::vector<Ref<DistractionConfig>> DistractionProvider::AvailableDistractions() const {
    const Ref<GameController> controller = Svc::GameController();
    const Ref<MiniGameSequenceStep> step = controller ? controller->CurrentStep() : nullptr;
    if (!step) return {};
    return step->StepConfig().AvailableDistractions();
}

// A forced distraction counts even when the step offers none, in keeping with Provide, which
// returns it without looking at the step.
bool DistractionProvider::HasDistractionsAvailable() const {
    return IsForcedDistraction() || !AvailableDistractions().empty();
}

Ref<DistractionConfig> DistractionProvider::Provide() {
    if (forcedDistraction) return forcedDistraction;
    // The list is a temporary, but it lives until the returned Ref has been copied out of it.
    return RandomElement(AvailableDistractions());
}

// Empty means that the config gets no action. The asset name tells apart configs with the same
// display name, as in "Cake (CakeA)" and "Cake (CakeB)".
std::string DistractionProvider::TweakName(const Ref<DistractionConfig>& config) {
    if (!config) {
        Log::Error("NULL config in distraction configs");
        return "";
    }
    const std::string name = Trimmed(config->DisplayName());
    if (name.empty() || config->AssetName().empty()) {
        Log::Error("Distraction with invalid naming ({})", config->Name());
        return "";
    }
    return fmt::format("{} ({})", name, config->AssetName());
}

void DistractionProvider::AddTweakActions() {
    Svc::TweakPanel()->RegisterTweakableObject(this);
    Add(this, "Random", {this, [this] { ForceDistraction(nullptr); }});
    const auto configs = DistractionConfigs::Values();
    if (!configs) return;
    for (const Ref<DistractionConfig>& config : configs->Items()) {
        const std::string name = TweakName(config);
        // The config is captured by value, because the action runs long after the loop's reference
        // has ended.
        if (!name.empty()) Add(this, name, {this, [this, config] { ForceDistraction(config); }});
    }
}

void DistractionTargetProvider::Reflect(TypeBuilder<DistractionTargetProvider>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{"Multiplayer"});
    type.Method("PreviousPlayerTweak", &DistractionTargetProvider::PreviousPlayerTweak)
        .Mark(TweakActionAttribute{.Caption = "Previous"});
    type.Method("NextPlayerTweak", &DistractionTargetProvider::NextPlayerTweak)
        .Mark(TweakActionAttribute{.Caption = "Next"});
}

void DistractionTargetProvider::OnStart() {
    Svc::TweakPanel.WaitForInstanceReady({this, [this](auto) { AddTweakActions(); }});
}

void DistractionTargetProvider::AddTweakActions() {
    Svc::TweakPanel()->RegisterTweakableObject(this);
    Add(this, "Random", {this, [this] { ForceTarget(nullptr); }});
    Add(this, "Me", {this, [this] {
                         // Looked up when the action runs, not when it is added, as there may be
                         // no local player yet at that time. A null result does the same as
                         // "Random".
                         const Ref<INetworkSystem> network = Svc::NetworkSystem();
                         ForceTarget(network ? network->LocalPlayer() : nullptr);
                     }});
}

ILobby::Players DistractionTargetProvider::Players() const {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    if (!lobby) return {};
    ILobby::Players players = lobby->ConnectedPlayers();
    // Players who are still joining or reconnecting are connected but could not decide, so they
    // are taken out of this copy of the list.
    std::erase_if(players, [](const auto& player) { return !player->HasFullyJoined() || player->IsReconnecting(); });
    return players;
}

std::shared_ptr<IPlayer> DistractionTargetProvider::Provide() {
    const ILobby::Players players = Players();
    if (forcedPlayer) {
        // Compared by GUID, so a forced player is still found if the lobby now holds another
        // object for them; the lobby's own is returned. If they are absent, the choice stays in
        // force for later calls.
        const auto present = std::ranges::find_if(
            players, [&](const auto& player) { return player->GetGuid() == forcedPlayer->GetGuid(); });
        if (present != players.end()) return *present;
        Log::Warning("The forced distractor {} cannot decide now: drawing another", forcedPlayer->DisplayName());
    }
    return RandomElement(players);
}

void DistractionTargetProvider::Step(int by) {
    const ILobby::Players players = Players();
    if (players.empty()) return;
    const int n = int(players.size());
    if (!forcedPlayer) {
        // With nobody forced yet, stepping forward starts at the first player and stepping back at
        // the last.
        forcedPlayer = by > 0 ? players.front() : players.back();
        return;
    }
    const auto at =
        std::ranges::find_if(players, [&](const auto& p) { return p->GetGuid() == forcedPlayer->GetGuid(); });
    const int i = at == players.end() ? -1 : int(at - players.begin());
    // The added n keeps the index from going negative, as % takes the sign of its left side: with
    // 4 players, from 0 by -1, it gives -1, then 3. A forced player who is gone has i = -1, so a
    // step of 1 leads to the first.
    forcedPlayer = players[((i + by) % n + n) % n];
}

}
