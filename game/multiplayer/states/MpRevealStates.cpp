/*
 * Shows the players' cakes one after another on each device, then photographs them. Once the room
 * is ready and the intro has played, the host sends a list of GUIDs, and each device works through
 * its own copy of it, with RevealEnded on the shared RevealContext leading from one cake to the
 * next. An order can arrive before the local window is up, so windowShown, heldOrder and showing
 * decide together whether it is held, followed or dropped. The outro leads to the snapshot state,
 * which fills CakeSnapshotCache, unloads the reveal scenes and chooses the next state by the
 * number still connected.
 */
#include "game/multiplayer/states/MpRevealStates.h"

#include "app/scenes/DefaultScenes.h"
#include "app/scenes/SceneConfig.h"
#include "app/scenes/SceneService.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/Svc.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/minigames/core/cakes/CakeSnapshotter.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "presentation/snapshots/CakeSnapshotCache.h"
#include "presentation/snapshots/SharingUtils.h"
#include "presentation/snapshots/SnapshotIds.h"

namespace Corvane::Project {
namespace {

// No network or no lobby counts as 0, so callers can treat a lost room like an empty one.
std::size_t ConnectedCount(const Ref<INetworkSystem>& network) {
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    return lobby ? lobby->ConnectedPlayers().size() : 0;
}

/// The reveal's scenes were the active ones; whatever comes next starts from the main scene.
void ActivateMainScene() {
    if (const Ref<SceneService> scenes = Svc::Scene()) scenes->Activate(DefaultScenes::MainScene());
}

}

Ref<RevealContext> MpRevealState::Context() const {
    return Svc::Reveal()->Context();
}

void MpRevealState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    // All progress is cleared before the lobby check, so nothing of an earlier reveal survives
    // even when the state is entered without a lobby.
    playersToShow.clear();
    heldOrder.reset();
    windowShown = showing = orderSent = false;
    if (!NetworkSystem() || !NetworkSystem()->CurrentLobby()) return;
    Listen(NetworkSystem()->CurrentLobby()->HostSwitched, {this, &MpRevealState::OnHostSwitched});
    showPlayersSubscription = NetworkSystem()->Subscribe<ShowPlayersEvent>({this, &MpRevealState::OnShowPlayers});
    Listen(Context()->IntroEnded, {this, &MpRevealState::OnIntroEnded});
    Listen(Context()->OutroEnded, {this, &MpRevealState::OnOutroEnded});
    Listen(Context()->RevealEnded, {this, &MpRevealState::OnRevealEnded});
    Run(LoadScenes());
}

void MpRevealState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    showPlayersSubscription.Reset();
    heldOrder.reset();
    ActivateMainScene();
}

Steps MpRevealState::LoadScenes() {
    co_yield LoadScene(SceneConfig::MpReveal());
    co_yield LoadScene(SceneConfig::RevealSet());
    Context()->DispatchInstantiateResultPreview(GameController()->LastPlayedSequenceConfig);
    // Readiness is announced last: the intro waits for it, so it cannot start on any device before
    // both scenes are loaded here.
    NotifyReady();
}

void MpRevealState::OnAllPlayersReadyInState() {
    Svc::Window()->Close(WindowID::Loading());
    // The count includes the local player, so 1 means that nobody else is left, and 0 that the
    // lobby is gone.
    if (ConnectedCount(NetworkSystem()) <= 1) return Leave(NoPlayersLeft());
    Context()->DispatchIntroStarted();
}

void MpRevealState::OnIntroEnded() {
    Run(OpenRevealWindow());
}

Steps MpRevealState::OpenRevealWindow() {
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::MpReveal(), Context());
    // Set before SendOrder, because OnShowPlayers holds back whatever arrives while this is false.
    windowShown = true;
    SendOrder();
    // An order that arrived during this device's intro is followed now that its screen is up. Its sender was looked
    // at as it came: no message is being handled now.
    if (heldOrder) ShowPlayers(*std::exchange(heldOrder, std::nullopt));
}

// Does nothing on a guest, so it can be called without asking who is host. orderSent is this
// device's own flag: a guest's stays false, which lets it send if the role comes to it later.
void MpRevealState::SendOrder() {
    const auto lobby = NetworkSystem()->CurrentLobby();
    const auto local = NetworkSystem()->LocalPlayer();
    if (orderSent || !lobby || !local || !local->IsHost()) return;
    orderSent = true;
    ShowPlayersEvent order;
    // Known players are listed whether connected or not; each receiver drops the absent ones when
    // it begins. With A, B and C in the order and B gone by then, the device shows A and C.
    for (const auto& player : lobby->KnownPlayers()) order.players.push_back(player->GetGuid());
    SendEvent(std::move(order), true, false);
}

// The new host is not looked at here, since SendOrder checks the local player itself. A reveal
// that is under way, or an order already held, means the old host's word did arrive. Before the
// window is up nothing is needed, as OpenRevealWindow calls SendOrder anyway.
void MpRevealState::OnHostSwitched(std::shared_ptr<IPlayer>) {
    // A host who left before its order reached the room leaves the duty to the next one.
    if (windowShown && !showing && !heldOrder) SendOrder();
}

void MpRevealState::OnShowPlayers(const ShowPlayersEvent& event) {
    // Only the host orders, and only once.
    if (showing) return;
    // A second order that arrives while one is held replaces it.
    if (!windowShown) {
        heldOrder = event;
        return;
    }
    ShowPlayers(event);
}

void MpRevealState::ShowPlayers(const ShowPlayersEvent& event) {
    const auto lobby = NetworkSystem()->CurrentLobby();
    // Checked again here because a held order comes straight from OpenRevealWindow and not through
    // OnShowPlayers.
    if (showing || !lobby) return;
    showing = true;
    for (const std::string& guid : event.players) {
        const auto player = lobby->GetPlayer(guid);
        if (player && player->IsConnected()) playersToShow.push_back(player);
    }
    ShowNextPlayer();
}

void MpRevealState::ShowNextPlayer() {
    // A player whose sequence never arrived has nothing to show.
    while (!playersToShow.empty() && !playersToShow.front()->Sequence()) playersToShow.erase(playersToShow.begin());
    // Also reached when nobody in the order could be shown. The list is empty by then, so
    // OnRevealEnded goes to the outro and does not call back.
    if (playersToShow.empty()) return OnRevealEnded();
    // Copied out of the list before the erase, which would otherwise leave nothing to hold the
    // player through the three dispatches.
    const std::shared_ptr<IPlayer> player = playersToShow.front();
    playersToShow.erase(playersToShow.begin());
    Context()->DispatchInstantiateCake(player->Sequence());
    Context()->DispatchSetupPlayer(player.get());
    Context()->DispatchRevealStarted();
}

// Runs after each cake and decides between the next one and the end. With A and B to show, A is
// already off the list while on screen, so its end finds B and shows it; B's end finds the list
// empty, closes the window and starts the outro.
void MpRevealState::OnRevealEnded() {
    if (!playersToShow.empty()) return ShowNextPlayer();
    Svc::Window()->Close(WindowID::MpReveal());
    Context()->DispatchOutroStarted();
}

void MpRevealState::OnOutroEnded() {
    Leave(LeaveForSnapshots());
}

Steps MpRevealState::LeaveForSnapshots() {
    // The loading screen comes first, so that the cake disappears behind it. It stays up through
    // the photographs, until the snapshot state's exit closes it.
    co_yield ShowLoading();
    Context()->DispatchDestroyCake();
    GoOn(GameStates::MpRevealSnapshot);
}

Steps MpRevealState::NoPlayersLeft() {
    co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "nobody is left to play with, whatever the service answers");
    co_yield Tell(GenericMessageConfig::MpNoPlayersLeft());
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

void MpRevealSnapshotState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    Svc::Reveal()->Context()->DispatchSnapshottingStarted();
    // Read before it is overwritten: the setting is global, and ExitState puts this value back. A
    // density of 0.02 becomes 0 for the pictures and 0.02 again afterwards.
    originalFogDensity = Graphics::Settings().fogDensity;
    Graphics::Settings().fogDensity = 0;
    Run(TakeSnapshots());
}

void MpRevealSnapshotState::ExitState(GameStates nextState) {
    NetworkedGameState::ExitState(nextState);
    Graphics::Settings().fogDensity = originalFogDensity;
    Svc::Window()->Close(WindowID::Loading());
    ActivateMainScene();
}

Steps MpRevealSnapshotState::TakeSnapshots() {
    const Ref<CakeSnapshotter> snapshotter = ServiceLocator::GetInstance<CakeSnapshotter>();
    const auto lobby = NetworkSystem() ? NetworkSystem()->CurrentLobby() : nullptr;
    // A list of its own, made before the first yield: the loop is suspended several times, and
    // players may leave the lobby meanwhile.
    const ILobby::Players players = lobby ? lobby->ConnectedPlayers() : ILobby::Players();
    co_yield NextFrame;
    for (const std::shared_ptr<IPlayer>& player : players) {
        // Without a snapshotter no pictures are made, but the scenes are still unloaded and the
        // game still moves on.
        if (!snapshotter) break;
        // Whoever sent no results has no cake, and so no picture.
        if (!player->Sequence()) {
            Log::Warning("No cake to photograph for {}", player->GetGuid());
            continue;
        }
        auto picture = snapshotter->Snapshot(player.get(), SnapshotSize::SquareLarge());
        co_yield picture;
        co_yield NextFrame;
        Ref<Texture> cached;
        // A failed picture is only logged, and the loop goes on to the share picture or the next
        // player.
        if (!picture.IsSuccess())
            Log::Error("Unable to take snapshot for {}: {}", player->GetGuid(), MessageOf(picture.Exception()));
        else if (CakeSnapshotCache::TryGetValue(player.get(), cached))
            Destroy(picture.Result()); // the picture already kept stays, and this one must not linger
        else
            CakeSnapshotCache::Add(player.get(), picture.Result());

        if (!player->IsMine()) continue;
        // Only the local player's cake gets this second picture, taken with the sharing
        // configuration.
        auto share = snapshotter->Snapshot(player.get(), SnapshotConfiguration::MpShareCakeResultSnapshot());
        co_yield share;
        if (share.IsSuccess()) {
            const Ref<Texture> whole = share.Result();
            CakeSnapshotCache::SetShareCakeResultSnapshot(
                MakeAsset<Texture>(SharingUtils::CropShareCakeResultSnapshot(*whole)));
            // Only the cropped picture is kept.
            Destroy(whole);
        } else {
            Log::Error("Unable to take share cake result snapshot for {}: {}", player->GetGuid(),
                       MessageOf(share.Exception()));
        }
    }
    co_yield UnloadScene(SceneConfig::RevealSet());
    co_yield UnloadScene(SceneConfig::MpReveal());
    // Counted afresh, since players may have left during the photographs. Three connected players
    // go to the vote; two or fewer skip it.
    TransitionTo(ConnectedCount(NetworkSystem()) > 2 ? GameStates::MpVote : GameStates::MpPostSession);
}

}
