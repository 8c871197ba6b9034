/*
 * Runs a multiplayer room within one process, with a local player, simulated players and an event
 * queue in place of a network. A message is queued with its sender's guid, and a routine later
 * hands it to the callbacks registered for its type, after a short random wait and in random
 * order. Players wrap their messages in an envelope that carries their guid, and each player picks
 * its own out of those delivered. Connecting starts the routine and disconnecting stops it. A room
 * closes when its host leaves it.
 */
#include "game/multiplayer/local/LocalNetworkSystem.h"

#include "engine/render/Texture.h"
#include "framework/core/app/ApplicationUtility.h"
#include "framework/core/app/TweakPanelService.h"
#include "game/Svc.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "net/NetworkEvents.h"
#include "net/NetworkUtilities.h"
#include "net/Region.h"

namespace Corvane::Project {

// The event system

void LocalNetworkEventSystem::StartProcessing() {
    // A second routine would take events from the same queue and interleave their callbacks, so a
    // running one is kept.
    if (!routine.Running()) routine = Routine::Start(Process(), this);
}

void LocalNetworkEventSystem::StopProcessing() {
    // The queue itself is not emptied, so events still waiting are delivered once processing
    // starts again.
    Routine::StopAndClear(routine);
}

Steps LocalNetworkEventSystem::Process() {
    while (true) {
        if (queue.empty()) {
            co_yield NextFrame;
            continue;
        }
        for (int frames = random.Range(1, 5); frames > 0; --frames) co_yield NextFrame;
        // The queue may have changed during the wait, and front() on an empty one is undefined.
        if (queue.empty()) continue;
        const EventDataWrapper event = std::move(queue.front());
        queue.pop_front();
        // The callbacks are a copy taken per event, so the loop can erase from it, and a
        // subscription made while the event is being delivered takes effect from the next one.
        SubscriptionActionWrapperStorage::Wrappers callbacks = registry.GetCallbacks(event.data.type);
        while (!callbacks.empty()) {
            // Each callback runs once, in random order, one per frame. With three callbacks the
            // index is drawn from 0 to 2, then from 0 to 1, then it is 0, so Range has to exclude
            // its upper end.
            const auto picked = callbacks.begin() + random.Range(0, int(callbacks.size()));
            const std::shared_ptr<ActionWrapper> callback = *picked;
            callbacks.erase(picked);
            currentSender = event.sender;
            callback->Invoke(event.data);
            // The sender is known just while a callback runs. Clearing it before the yield keeps
            // code that runs between callbacks from seeing a stale one.
            currentSender.clear();
            co_yield NextFrame;
        }
    }
}

// The room

std::shared_ptr<IPlayer> LocalLobby::GetPlayer(const std::string& guid) const {
    const auto found = std::ranges::find(players, guid, &IPlayer::GetGuid);
    return found != players.end() ? *found : nullptr;
}

void LocalLobby::AddPlayer(std::shared_ptr<IPlayer> player) {
    players.push_back(player);
    PlayerJoined.Dispatch(std::move(player));
}

void LocalLobby::RemovePlayer(const std::shared_ptr<IPlayer>& player) {
    const auto found = std::ranges::find(players, player);
    if (found == players.end()) return;
    // The list changes before the event, so listeners see the room without the player. Removing
    // someone who is not in it raises no event.
    players.erase(found);
    PlayerLeft.Dispatch(player);
}

std::any LocalLobby::TryGetProperty(const std::string& key) const {
    const auto found = properties.find(key);
    return found != properties.end() ? found->second : std::any();
}

void LocalLobby::SetProperty(const std::string& key, std::any value) {
    properties[key] = std::move(value);
    // Listeners are told on every set, even when the value stays the same.
    PropertyUpdated.Dispatch(key);
}

void LocalLobby::Dispose() {
    // Loops over a copy, so a player's disposal may change the room's list without breaking the
    // iteration.
    for (const std::shared_ptr<IPlayer>& player : Players(players)) player->Dispose();
    HostSwitched.Clear();
    PlayerJoined.Clear();
    PlayerLeft.Clear();
}

// The players

BasePlayer::BasePlayer(LocalNetworkSystem& network, std::weak_ptr<LocalLobby> lobby)
    : network(network), guid(GuidHelper::GetGuid()), lobby(std::move(lobby)) {
    playerEventSubscription = network.Subscribe<PlayerEventData>({this, &BasePlayer::OnPlayerEventData});
}

BasePlayer::~BasePlayer() {
    // The qualified call names the base version, since the derived part is already gone here.
    // Dispose may have run before, so it must bear running twice.
    BasePlayer::Dispose();
}

template <class T> T BasePlayer::Get(const std::string& key, T fallback) const {
    const auto found = userdata.find(key);
    if (found == userdata.end()) return fallback;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a value
    // stored under another type yields the fallback.
    const T* value = std::any_cast<T>(&found->second);
    return value ? *value : fallback;
}

Ref<Texture> BasePlayer::Avatar() const {
    const Ref<Texture> avatar = Get<Ref<Texture>>("Avatar", nullptr);
    return avatar ? avatar : Texture::Grey();
}

void BasePlayer::SetUserData(const std::string& key, std::any value) {
    userdata[key] = std::move(value);
    // shared_from_this needs a shared_ptr that already owns the player, so this cannot be called
    // while the player is being constructed.
    CustomPropertyUpdated.Dispatch(shared_from_this(), key);
}

std::any BasePlayer::GetCustomProperty(const std::string& key) const {
    const auto found = userdata.find(key);
    return found != userdata.end() ? found->second : std::any();
}

void BasePlayer::ClearSequence() {
    // Stops at the first missing index, so step keys must run from 0 without gaps: with steps 0, 1
    // and 3 stored, 0 and 1 go and 3 stays. Listeners are not told of the erased keys.
    for (int index = 0; userdata.erase(NetworkUtilities::GetStepDataKey(index)); ++index) {
    }
}

Result<> BasePlayer::SendMessage(NetworkMessage message, bool cached, const Targets& targets) {
    Result<PlayerEventData> envelope = PlayerEventData::Wrap(guid, message);
    if (envelope.IsFailed()) return envelope.Errors();
    return network.SendEvent(envelope.Value(), cached, targets);
}

void BasePlayer::OnPlayerEventData(const PlayerEventData& envelope) {
    // Every player subscribes to the same envelope type, so each one drops those that carry
    // another's guid.
    if (envelope.playerGuid != guid) return;
    if (const std::optional<NetworkMessage> message = envelope.Open()) subscriptions.Dispatch(*message);
}

void BasePlayer::Dispose() {
    playerEventSubscription.Reset();
    CustomPropertyUpdated.Clear();
}

Ref<MiniGameSequence> LocalPlayer::Sequence() const {
    const Ref<GameController> controller = Svc::GameController();
    return controller ? controller->CurrentMiniGameSequence() : nullptr;
}

FakePlayer::FakePlayer(LocalNetworkSystem& network, std::weak_ptr<LocalLobby> lobby,
                       std::vector<std::shared_ptr<IFakeBehaviour>> behaviours)
    : BasePlayer(network, std::move(lobby)), Behaviours(std::move(behaviours)) {
    updating = ApplicationUtility::OnUpdateEvent() += {this, &FakePlayer::Update};
    // This still runs inside the constructor, so a behaviour's Initialize must not call anything
    // that uses shared_from_this, such as SetUserData or LeaveLobby.
    for (const auto& behaviour : Behaviours) behaviour->Initialize(*this);
}

Ref<MiniGameSequence> FakePlayer::Sequence() const {
    return sequence;
}

void FakePlayer::SetSequence(std::shared_ptr<MiniGameSequence> value) {
    sequence = std::move(value);
}

void FakePlayer::Update() {
    for (const auto& behaviour : Behaviours) behaviour->Update();
}

void FakePlayer::AssignSequence(Ref<MiniGameSequenceConfig> config) {
    // A null config leaves the current sequence in place.
    if (config) sequence = std::make_shared<MiniGameSequence>(config, false);
}

void FakePlayer::LeaveLobby() {
    // The room owns its players, so they hold it weakly to avoid a cycle; once it is gone, leaving
    // does nothing.
    if (const auto room = Lobby().lock()) room->RemovePlayer(shared_from_this());
}

void FakePlayer::TransitionToState(GameStates state) {
    // The state changes even if the announcement fails, for instance while disconnected; the
    // failure is just logged as a warning.
    CurrentState = state;
    network.SendAs(GetGuid(), NetworkMessage::Of(StateTrackerEvents::EnterStateEvent{GetGuid(), state}))
        .WarnIfFailed("A simulated player's entry into a state");
}

void FakePlayer::Dispose() {
    BasePlayer::Dispose();
    updating.Reset();
}

// The network system

void LocalNetworkSystem::OnCreate() {
    BaseNetworkSystem::OnCreate();
    region = Region::Europe();
}

void LocalNetworkSystem::OnDestroy() {
    // Delivery stops first, so no queued event reaches players that are being disposed.
    eventSystem->StopProcessing();
    if (const auto lobby = Lobby()) lobby->Dispose();
    if (localPlayer) std::exchange(localPlayer, nullptr)->Dispose();
    BaseNetworkSystem::OnDestroy();
}

void LocalNetworkSystem::OnEnable() {
    Svc::TweakPanel.WaitForInstanceReady({this, &LocalNetworkSystem::RegisterWithPanel});
}

void LocalNetworkSystem::OnDisable() {
    if (const auto panel = Svc::TweakPanel()) {
        panel->ClearAddedTweakActions(this);
        panel->UnregisterTweakableObject(this);
    }
}

void LocalNetworkSystem::RegisterWithPanel() {
    // The panel may become ready long after OnEnable asked for it, and by then this component may
    // be disabled again.
    if (!Enabled()) return;
    Svc::TweakPanel()->RegisterTweakableObject(this);
    Svc::TweakPanel()->AddTweakAction(this, {this, &LocalNetworkSystem::DisconnectFakeError},
                                      "Disconnect by fake error", DoAfterAction::Refresh);
}

std::shared_ptr<IPlayer> LocalNetworkSystem::LocalPlayer() const {
    return localPlayer;
}

std::shared_ptr<LocalLobby> LocalNetworkSystem::Lobby() const {
    return std::static_pointer_cast<LocalLobby>(CurrentLobby());
}

Task<Result<>> LocalNetworkSystem::ConnectAsync() {
    // Set before the event, so a listener of Connected can send at once; its message waits in the
    // queue until the routine takes it.
    isConnected = true;
    Connected.Dispatch();
    eventSystem->StartProcessing();
    co_return Result<>();
}

Task<Result<>> LocalNetworkSystem::DisconnectAsync() {
    eventSystem->StopProcessing();
    isConnected = false;
    Disconnected.Dispatch(UserInitiatedDisconnectReason());
    co_return Result<>();
}

void LocalNetworkSystem::DisconnectFakeError() {
    eventSystem->StopProcessing();
    isConnected = false;
    Disconnected.Dispatch(ResultError("Disconnected by fake error"));
}

Task<INetworkSystem::LobbyResult> LocalNetworkSystem::CreateLobbyAsync(std::string code) {
    if (const auto old = Lobby()) {
        // Unsubscribing first means nothing that happens during the old room's disposal can reach
        // OnPlayerLeft.
        hostLeft.Reset();
        old->Dispose();
    }
    const auto lobby = std::make_shared<LocalLobby>(std::move(code));
    SetCurrentLobby(lobby);
    hostLeft = lobby->PlayerLeft += {this, &LocalNetworkSystem::OnPlayerLeft};
    // The namespace is needed because the member function LocalPlayer hides the class of that
    // name.
    localPlayer = std::make_shared<Project::LocalPlayer>(*this, lobby);
    // Announced before the player joins, so listeners of PlayerJoined can already compare the
    // newcomer with LocalPlayer.
    LocalPlayerUpdated.Dispatch(localPlayer);
    lobby->AddPlayer(localPlayer);
    co_return std::shared_ptr<ILobby>(lobby);
}

Task<INetworkSystem::LobbyResult> LocalNetworkSystem::JoinLobbyAsync(std::string) {
    co_return ResultError("Joining is not supported in this mode");
}

Task<INetworkSystem::LobbyResult> LocalNetworkSystem::RejoinLobbyAsync(std::string) {
    co_return ResultError("Joining is not supported in this mode");
}

Task<Result<>> LocalNetworkSystem::LeaveLobbyAsync() {
    // Goes through PlayerLeft, so if the local player is the host, OnPlayerLeft closes the room
    // before this returns.
    if (const auto lobby = Lobby(); lobby && localPlayer) lobby->RemovePlayer(localPlayer);
    co_return Result<>();
}

void LocalNetworkSystem::OnPlayerLeft(std::shared_ptr<IPlayer> player) {
    if (!player || !player->IsHost()) return;
    const std::shared_ptr<LocalLobby> lobby = Lobby();
    // Listeners hear of it while the room is still the current one and not yet disposed.
    LeftLobby.Dispatch();
    if (lobby) {
        hostLeft.Reset();
        lobby->Dispose();
    }
    SetCurrentLobby(nullptr);
}

void LocalNetworkSystem::KickPlayer(const std::shared_ptr<IPlayer>& player) {
    // Takes the same path as leaving, so kicking the host closes the room.
    if (const auto lobby = Lobby()) lobby->RemovePlayer(player);
}

std::optional<EventSender> LocalNetworkSystem::CurrentEventSender() const {
    // Empty outside a callback, and also when a message was sent before there was a local player.
    if (eventSystem->CurrentSender().empty()) return std::nullopt;
    return EventSender{eventSystem->CurrentSender(),
                       localPlayer && eventSystem->CurrentSender() == localPlayer->GetGuid()};
}

Ref<Region> LocalNetworkSystem::GetRegion() const {
    return isConnected ? region : nullptr;
}

void LocalNetworkSystem::ResetRegion() {
    region = Region::Europe();
}

Result<> LocalNetworkSystem::SendMessage(NetworkMessage message, bool, const Targets&) {
    // The cached flag and the targets are ignored: delivery goes by message type alone.
    return SendAs(localPlayer ? localPlayer->GetGuid() : std::string(), std::move(message));
}

Result<> LocalNetworkSystem::SendAs(const std::string& sender, NetworkMessage message) {
    if (!isConnected) return ResultError("Not connected");
    // Success means the message was queued; its callbacks run on later frames, never inside this
    // call.
    eventSystem->Enqueue({std::move(message), sender});
    return Result<>();
}

}
