/*
 * Keeps a list of pickable players and drives each row's highlight and status animation. A tap
 * goes from the row's click handler into SelectablePlayer::Select, whose event the list answers by
 * clearing the earlier pick, announcing the new one and refreshing its rows. Separately, a row's
 * status visualizer asks a ready provider about its player and turns the answer into one of three
 * timelines. The wrappers, their order and their subscriptions sit in three containers that must
 * change together.
 */
#include "game/multiplayer/lobby/PlayerLists.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/Svc.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"

namespace Corvane::Project {

void SelectablePlayer::Select() {
    isSelected = true;
    Selected.Dispatch(this);
}

void SelectablePlayer::Deselect() {
    isSelected = false;
    Deselected.Dispatch(this);
}

// Players are told apart by guid, so adding one already listed does nothing. The wrapper's
// Selected event is bound before the rows are rebuilt, so a tap on the new row already reaches
// OnSelected.
void SelectablePlayerListVisualizer::Add(Held<IPlayer> player) {
    if (!player || playerToSelectablePlayer.contains(player->GetGuid())) return;
    const std::shared_ptr<IPlayer> shared = player.Shared();
    if (!shared) return;
    auto selectable = std::make_shared<SelectablePlayer>(shared);
    selections[player->GetGuid()] = selectable->Selected += {this, &SelectablePlayerListVisualizer::OnSelected};
    playerToSelectablePlayer[player->GetGuid()] = selectable;
    players.push_back(std::move(selectable));
    Repopulate();
}

bool SelectablePlayerListVisualizer::Remove(Held<IPlayer> player) {
    if (!player) return false;
    const auto found = playerToSelectablePlayer.find(player->GetGuid());
    if (found == playerToSelectablePlayer.end()) return false;
    // This copy keeps the wrapper alive while it is taken out of both containers.
    const std::shared_ptr<SelectablePlayer> selectable = found->second;
    selections.erase(found->first);
    if (std::erase(players, selectable) == 0) return false;
    playerToSelectablePlayer.erase(found);
    // Just the base's rows are dropped here; this class's own Clear would also empty the players
    // that Repopulate needs. Removing B from A, B, C rebuilds rows for A and C.
    ListVisualizerComponent::Clear();
    Repopulate();
    return true;
}

void SelectablePlayerListVisualizer::Clear() {
    ListVisualizerComponent::Clear();
    playerToSelectablePlayer.clear();
    selections.clear();
    players.clear();
}

void SelectablePlayerListVisualizer::Repopulate() {
    Populate<SelectablePlayerRootVisualizer>(players);
}

// Runs inside Select, so the new pick is already flagged. With A picked and B tapped, A is cleared
// here, and the refresh comes after both flags have changed because the highlight reads them when
// it displays.
void SelectablePlayerListVisualizer::OnSelected(Ref<SelectablePlayer> selected) {
    if (previousSelectedPlayer) previousSelectedPlayer->Deselect();
    PlayerSelected.Dispatch(selected);
    Refresh();
    previousSelectedPlayer = selected;
}

void SelectablePlayerSelectionHandler::Reflect(TypeBuilder<SelectablePlayerSelectionHandler>& type) {
    type.Base<Component>().Field("selectablePlayer", &SelectablePlayerSelectionHandler::selectablePlayer).Required();
}

void SelectablePlayerSelectionHandler::OnPointerClick(const PointerEventData&) {
    if (const Held<SelectablePlayer>& datum = selectablePlayer->Data()) datum->Select();
}

void PlayerSelectedVisualizer::Reflect(TypeBuilder<PlayerSelectedVisualizer>& type) {
    type.Base<Component>().Field("image", &PlayerSelectedVisualizer::image).Shorthand().Required();
}

void PlayerSelectedVisualizer::OnInitialize() {
    image->SetEnabled(false);
}

void PlayerSelectedVisualizer::OnDisplay() {
    image->SetEnabled(Data() && Data()->IsSelected());
}

bool LobbyPlayerReadyProvider::IsPlayerReady() const {
    return Data() && Data()->AppInForeground() && Data()->IsReady();
}

bool WaitingRoomPlayerReadyProvider::IsPlayerReady() const {
    if (!Data() || Data()->IsReconnecting() || !Data()->AppInForeground()) return false;
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    // Without a state tracker to ask, the player counts as not ready.
    return tracker && tracker->IsInState(*Data(), GameStates::MpWaitingRoom);
}

void PlayerStatusVisualizer::Reflect(TypeBuilder<PlayerStatusVisualizer>& type) {
    using Self = PlayerStatusVisualizer;
    type.Base<Component>().Field("defaultState", &Self::defaultState).Field("timelines", &Self::timelines).Required();
    type.Field("playerReadyProviderContainer", &Self::playerReadyProviderContainer).Required();
}

void PlayerStatusVisualizer::OnCreate() {
    for (const Ref<Component>& component : playerReadyProviderContainer->GetComponents<Component>()) {
        // If several components are providers, the last one found is used; with none, the row
        // never shows ready.
        if (auto* provider = dynamic_cast<IPlayerReadyProvider*>(component.Get()))
            playerReadyProviderInstance = provider;
    }
    // Play indexes the timelines by State (Empty 0, Baking 1, Ready 2), so the count is checked
    // before the first Play.
    if (timelines.size() != 3) throw Error("A player's status has an animation for empty, baking and ready");
    Play(defaultState);
}

void PlayerStatusVisualizer::OnDisplay() {
    // A player who switched away is neither baking nor ready: the row's away bubble says where they are.
    if (Data() && !Data()->AppInForeground()) return Apply(State::Empty);
    const bool ready = playerReadyProviderInstance && playerReadyProviderInstance->IsPlayerReady();
    Apply(ready ? State::Ready : State::Baking);
}

void PlayerStatusVisualizer::OnRelease() {
    Apply(defaultState);
}

void PlayerStatusVisualizer::Apply(State state) {
    // Displaying the same state again leaves the running animation alone instead of restarting it.
    if (currentStatus != state) Play(state);
}

void PlayerStatusVisualizer::Play(State state) {
    if (currentTimeline) {
        currentTimeline->Stop();
        currentTimeline->SetTime(0);
    }
    currentStatus = state;
    currentTimeline = timelines.at(size_t(state));
    currentTimeline->Stop();
    currentTimeline->SetTime(0);
    currentTimeline->Play();
}

}
