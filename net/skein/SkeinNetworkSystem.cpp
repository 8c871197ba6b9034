/*
 * Connects to the room service, creates, joins and leaves rooms, and keeps the players and the
 * lobby that go with them. Requests are coroutines: they ask the client, then wait a frame at a
 * time, mostly on an Answer that listens for the client's callbacks. Create and join prepare
 * alike, by reaching the right server process, dropping the old lobby, restarting message ids and
 * renewing the local player before they ask for the room. Players are found by user id through
 * weak pointers, while their values live in separate stores that outlast the objects. OnUpdate has
 * to run regularly, since it services the client and carries out overdue kicks.
 */
#include "net/skein/SkeinNetworkSystem.h"

#include "app/config/GlobalConfiguration.h"
#include "app/reports/IssueReporter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/tasks/MainThread.h"
#include "engine/platform/DesktopSettings.h"
#include "framework/core/app/ApplicationUtility.h"
#include "framework/core/app/BuildEnvironment.h"
#include "net/IJoinGate.h"
#include "net/NetworkUtilities.h"
#include "net/OfflineNetworkSystem.h"
#include "net/Region.h"
#include "net/Svc.h"
#include "net/skein/SkeinRoomCodeFormatter.h"
#include "services/cloud/CloudClient.h"

#include <charconv>

namespace Corvane::Project {

using namespace Engine;
using State = RoomClient::State;

namespace {

// Either region of the error below may be null, as when nothing is connected or the room code
// names no region.
std::string DisplayNameOf(const Ref<Region>& region) {
    return region ? region->DisplayName() : "Unknown";
}

/// What the service answers to one request, heard only while it is awaited. A request still awaited when the game
/// closes is dropped after the network system, whose client is gone by then.
struct Answer final : RoomClient::Listener {
    // No co_await may come between a request and its Answer, or the callback could pass before
    // anybody listens.
    explicit Answer(SkeinNetworkSystem& network) : network(&network) { network.Client().AddListener(this); }
    ~Answer() override {
        if (network) network->Client().RemoveListener(this);
    }

    void OnConnectedToMaster() override { done = true; }
    void OnDisconnected(Rooms::CloseCause cause, const std::string&) override { disconnected = cause; }
    void OnJoinedRoom() override { done = true; }
    void OnCreateRoomFailed(Rooms::RoomError e, const std::string& t) override { error = e, text = t; }
    void OnJoinRoomFailed(Rooms::RoomError e, const std::string& t) override { error = e, text = t; }
    void OnLeftRoom() override { done = true; }
    // Tells only that the wait is over, not how it went: callers look at disconnected and error
    // before they take it for a success.
    bool Ended() const { return done || disconnected || error; }

    Ref<SkeinNetworkSystem> network;
    bool done = false;
    std::optional<Rooms::CloseCause> disconnected;
    std::optional<Rooms::RoomError> error;
    std::string text;
};

/// For the people who run the service: which request the room service turned down, and how.
void ReportRefusal(const std::string& issue, Rooms::RoomError error, const std::string& text) {
    IssueReporter::ReportIssue(issue, fmt::format("{} - {}", static_cast<int>(error), text), false);
}

/// Waits, a frame at a time, until `done` holds or `seconds` of real time have passed. False on the time-out.
Task<bool> WaitUntil(std::function<bool()> done, float seconds) {
    // The condition is tested before the time, so one that already holds returns true without
    // giving up a frame, even with no time left.
    const float end = Time::UnscaledNow() + seconds;
    while (!done()) {
        if (Time::UnscaledNow() >= end) co_return false;
        co_await NextTurn();
    }
    co_return true;
}

}

RegionUnavailableError::RegionUnavailableError(Ref<Region> current, Ref<Region> desired)
    : ResultError("Unable to get either the current region or desired region. Current: " + DisplayNameOf(current) +
                  "; Desired: " + DisplayNameOf(desired)),
      CurrentRegion(current), DesiredRegion(desired) {}

SkeinNetworkSystem::SkeinNetworkSystem() : channel(std::make_unique<SkeinEventSystem>(client)) {
    // Until it has a room to ask about senders, the channel drops every message it receives.
    channel->SetRoom(this);
    client.AddListener(this);
}

SkeinNetworkSystem::~SkeinNetworkSystem() {
    // From here on no callback of the client reaches this system while its lobby is taken down.
    client.RemoveListener(this);
    if (const auto lobby = Lobby()) lobby->Dispose();
}

void SkeinNetworkSystem::OnCreate() {
    BaseNetworkSystem::OnCreate();
    playerEvents = channel->Subscriptions().Subscribe<PlayerEventData>({this, &SkeinNetworkSystem::OnPlayerEventData});
    pauses = ApplicationUtility::OnApplicationPauseEvent() += {this, &SkeinNetworkSystem::OnApplicationPause};
}

void SkeinNetworkSystem::OnDestroy() {
    pauses.Reset();
    BaseNetworkSystem::OnDestroy();
}

// Does nothing outside a room. A paused host passes its role on, as it may run no frames to fill
// it. The flush comes last, so that what the steps before it queued doesn't wait for an OnUpdate
// that may not come during the pause.
void SkeinNetworkSystem::OnApplicationPause(bool paused) {
    if (!client.InRoom() || !localPlayer) return;
    localPlayer->OnApplicationPause(paused);
    if (paused && localPlayer->IsHost() && Lobby()) Lobby()->AssignNewMasterClient();
    client.FlushNow();
}

void SkeinNetworkSystem::OnUpdate() {
    client.Service();
    EvictOverdue();
}

std::shared_ptr<IPlayer> SkeinNetworkSystem::LocalPlayer() const {
    return localPlayer;
}

// Gives null both for an id never seen and for a player whose object is gone, as the map doesn't
// keep players alive.
std::shared_ptr<SkeinPlayer> SkeinNetworkSystem::FindPlayer(const std::string& userId) const {
    const auto found = playersById.find(userId);
    return found == playersById.end() ? nullptr : found->second.lock();
}

// Gives the one live object for a user, making it if need be. An object made anew for a user whose
// store is still there takes up the old values and asks for nothing.
std::shared_ptr<SkeinPlayer> SkeinNetworkSystem::GetPlayer(const std::string& userId) {
    if (userId.empty()) return nullptr;
    if (auto known = FindPlayer(userId)) return known;
    // Has to be asked before StoreOf is called below, so that it tells how things stood before
    // this call.
    const bool isNew = !HasStore(userId);
    auto player = std::make_shared<SkeinPlayer>(*this, userId);
    StoreOf(userId);
    // Entered before the properties are asked for, so that FindPlayer already knows the player
    // when they come.
    playersById[userId] = player;
    // A player first seen now catches up with what was set before.
    if (isNew && client.InRoom()) player->RequestPropertiesUpdate();
    return player;
}

void SkeinNetworkSystem::DiscardPlayer(const SkeinPlayer& player) {
    const auto found = playersById.find(player.GetGuid());
    // Only an entry that still points at this very object goes; a newer object for the same user
    // keeps its place.
    if (found != playersById.end() && found->second.lock().get() == &player) playersById.erase(found);
}

std::shared_ptr<SkeinPlayer> SkeinNetworkSystem::RenewLocalPlayer() {
    if (localPlayer) localPlayer->Dispose();
    // The member is set before the event goes out, so subscribers who ask for the local player get
    // the new one.
    localPlayer = GetPlayer(client.LocalPlayer().userId);
    LocalPlayerUpdated.Dispatch(localPlayer);
    return localPlayer;
}

// Create, join, leave and disconnect all come through here, and it may run with no lobby: the
// stores are then left alone. Without their stores, the other players count as new to GetPlayer,
// which asks for their properties.
void SkeinNetworkSystem::DisposeLobby() {
    if (const auto lobby = Lobby()) {
        lobby->Dispose();
        // Whoever is met again in a room is asked afresh for their values. This player keeps its name and looks, but
        // is let in, and gets ready, afresh in every room.
        const std::string me = localPlayer ? localPlayer->GetGuid() : client.LocalPlayer().userId;
        std::erase_if(stores, [&](const auto& entry) { return entry.first != me; });
        if (const auto mine = stores.find(me); mine != stores.end()) {
            for (const char* key : {"HasFullyJoined", "IsReconnecting", "IsReady"}) mine->second.values.erase(key);
        }
    }
    SetCurrentLobby(nullptr);
}

// Opens an envelope addressed to one player and passes the event inside on to him. He is looked up
// with FindPlayer, not GetPlayer, so an envelope with an unknown id creates no player.
void SkeinNetworkSystem::OnPlayerEventData(const PlayerEventData& envelope) {
    const EventStamp* stamp = channel->CurrentStamp();
    const std::shared_ptr<SkeinPlayer> player = FindPlayer(envelope.playerGuid);
    if (!stamp || !player) return;
    const std::optional<NetworkMessage> message = envelope.Open();
    if (!message) {
        return channel->Drops().Warn(fmt::format("PlayerEventData|{}|unread", stamp->userId), [&] {
            return fmt::format("[MP] Dropped a player's event from {} that does not read", stamp->userId);
        });
    }
    // The event inside answers to the table too, as one addressed to that player.
    if (!NetworkEventTypes::Admit(*message, {stamp->userId, stamp->wasMaster, envelope.playerGuid}, *this,
                                  channel->Drops()))
        return;
    player->Receive(*message);
}

bool SkeinNetworkSystem::IsAdmitted(const std::string& userId) const {
    const std::shared_ptr<SkeinLobby> lobby = Lobby();
    // One back after a drop is heard as a member again once he has been let in again.
    return lobby && lobby->GetPlayer(userId) != nullptr && !lobby->IsAtTheDoor(userId);
}

std::string SkeinNetworkSystem::LocalUserId() const {
    return client.LocalPlayer().userId;
}

// Empty when the client doesn't know the master's actor.
std::string SkeinNetworkSystem::HostUserId() const {
    const RoomClient::Player* host = client.FindPlayer(client.MasterActor());
    return host ? host->userId : std::string();
}

void SkeinNetworkSystem::OnDisconnected(Rooms::CloseCause cause, const std::string&) {
    // DisconnectAsync switches this off while it waits and dispatches the event itself, so that a
    // disconnect asked for there is heard of once.
    if (!reportDisconnects) return;
    if (cause == Rooms::CloseCause::ClientAsked)
        Disconnected.Dispatch(UserInitiatedDisconnectReason());
    else
        Disconnected.Dispatch(SkeinDisconnectReason(cause));
}

// Wraps Connect to tell subscribers how it ended. A connection that is already ready succeeds
// without an event, and a time-out or a connect that could not start reaches only the caller,
// through the result.
Task<Result<>> SkeinNetworkSystem::ConnectAsync() {
    if (client.IsConnectedAndReady()) co_return Result<>();
    Result<> result = co_await Connect();
    if (result.IsSuccess())
        Connected.Dispatch();
    else if (const auto lost = result.FindError<DisconnectedError>())
        Disconnected.Dispatch(*lost);
    co_return result;
}

Task<Result<>> SkeinNetworkSystem::Connect() {
    // An earlier connect or disconnect settles first.
    const auto settled = [this] {
        const State state = client.GetState();
        return state == State::New || state == State::Disconnected || client.IsConnectedAndReady();
    };
    // New, disconnected and ready all count as settled; only the states between them are waited
    // out.
    if (!co_await WaitUntil(settled, ConnectTimeout))
        co_return TimeoutError("An earlier connect or disconnect did not settle in time");
    // Another caller's connect may have finished during the wait, and is then simply used.
    if (client.IsConnectedAndReady()) co_return Result<>();

    const DesktopSettings& settings = DesktopSettings::Current();
    // An address left by ReachRoomServerOf serves for one connect: the exchange empties it, so the
    // next one asks again.
    const std::string address = nextAddress.empty() ? co_await RoomServerOf("") : std::exchange(nextAddress, {});
    std::string ticket;
    try {
        ticket = co_await Services::CloudClient::Instance().CallFunction("getRoomTicket");
    } catch (const Services::CloudError& error) {
        Log::Warning("[MP] No ticket for the room service: {}", error.what());
        // Given as a lost connection, so that ConnectAsync dispatches Disconnected for it.
        co_return DisconnectedError(Rooms::CloseCause::TicketRefused);
    }
    client.SetFixedRegion(fixedRegion);
    if (!client.Connect(address, settings.serverCertificate, ticket)) co_return UnableToStartProcessError();
    connectedAddress = address;
    Answer answer(*this);
    if (!co_await WaitUntil([&] { return answer.Ended(); }, AnswerTimeout)) {
        // Without this, a late answer could still complete a connect that the caller was told had
        // failed.
        client.Disconnect();
        co_return TimeoutError("The room service did not answer the connect in time");
    }
    if (answer.disconnected) {
        IssueReporter::ReportIssue("SKEIN Connect Failure", std::string(Rooms::NameOf(*answer.disconnected)), false);
        co_return DisconnectedError(*answer.disconnected);
    }
    co_return Result<>();
}

// A fixed region wins, even before it is connected to. Otherwise it is the connected region up to
// any slash, so \"eu/1\" gives \"eu\" and \"eu\" stays whole, or empty when there is no
// connection.
std::string SkeinNetworkSystem::RegionToken() const {
    if (!fixedRegion.empty() || !IsConnected()) return fixedRegion;
    const std::string& current = client.Region();
    return current.substr(0, current.find('/'));
}

// Finds the address to connect to, where an empty code stands for the connect itself and not for a
// room. The cloud's answer comes first, then the settings' server for the region, then their
// general one.
Task<std::string> SkeinNetworkSystem::RoomServerOf(std::string code) {
    const std::string region = RegionToken();
    // The cloud is asked for a room's only where it named a process for the connect, since a region of one process
    // that it knows nothing of would cost every create and join a question for nothing. It knows the four letters after
    // the region's.
    std::string address;
    // A formatted code of five letters such as \"EABCD\" is asked for as \"ABCD\".
    if (code.empty() || cloudNamesProcesses)
        address =
            co_await Services::CloudClient::Instance().FindRoomServer(region, code.empty() ? code : code.substr(1));
    // Only the connect's question decides this, so a room the cloud doesn't know leaves it as it
    // is.
    if (code.empty()) cloudNamesProcesses = !address.empty();
    if (!address.empty()) co_return address;
    const DesktopSettings& settings = DesktopSettings::Current();
    const auto named = settings.roomServers.find(region);
    co_return named != settings.roomServers.end() ? named->second : settings.roomServer;
}

// Moves to another process of the service when the room is at one. Moving is a full disconnect,
// which also drops the lobby and the local player, so callers set those up only afterwards.
Task<Result<>> SkeinNetworkSystem::ReachRoomServerOf(std::string code) {
    std::string address = co_await RoomServerOf(code);
    // The address is remembered past a disconnect, so it says nothing unless there is also a
    // connection.
    if (address == connectedAddress && IsConnected()) co_return Result<>();
    Log::Info("[MP] The room {} is at another process of the room service", code);
    if (Result<> left = co_await DisconnectAsync(); left.IsFailed()) co_return left;
    // Set after the disconnect and just before the connect, which takes it up in place of asking
    // for a server.
    nextAddress = std::move(address);
    co_return co_await ConnectAsync();
}

// Succeeds at once when there is nothing to disconnect. Otherwise the lobby and the local player
// are dropped whether or not the service answers in time, as the result of the wait isn't used.
Task<Result<>> SkeinNetworkSystem::DisconnectAsync() {
    const State state = client.GetState();
    if (state == State::New || state == State::Disconnected) co_return Result<>();
    reportDisconnects = false;
    {
        // Listens before the disconnect is asked for, so an answer given within that call is heard
        // too. The block ends the listening before the lobby is disposed.
        Answer answer(*this);
        client.Disconnect();
        co_await WaitUntil([&] { return answer.disconnected.has_value(); }, AnswerTimeout);
    }
    reportDisconnects = true;
    DisposeLobby();
    Disconnected.Dispatch(UserInitiatedDisconnectReason());
    // The member is already null while the old player is disposed, so nothing that runs then can
    // pick him up again.
    if (localPlayer) std::exchange(localPlayer, nullptr)->Dispose();
    co_return Result<>();
}

// The first two refusals touch nothing and dispatch no event; from reaching the server on, each
// failure is also dispatched as CreateLobbyFailed.
Task<INetworkSystem::LobbyResult> SkeinNetworkSystem::CreateLobbyAsync(std::string code) {
    if (!IsConnected()) co_return ResultError("Not connected to the network!");
    if (client.GetState() == State::Joining || client.InRoom()) co_return ResultError("Already connecting/connected");
    code = SkeinRoomCodeFormatter::Format(code);
    if (Result<> reached = co_await ReachRoomServerOf(code); reached.IsFailed()) {
        CreateLobbyFailed.Dispatch(reached.Errors().front()->Message());
        co_return reached.Errors();
    }

    // The old lobby's values go before the local player is renewed, so that he starts the room
    // without the old marks of having joined or being ready.
    DisposeLobby();
    channel->ResetCounter();
    RenewLocalPlayer();
    // Join reads this property and turns away a game whose version differs, so it has to be there
    // from the room's creation.
    const Rooms::Properties version{
        {RoomPropertyKeys::NETWORK_VERSION, std::to_string(BuildEnvironment::Instance()->NetworkVersion())}};
    const auto players = static_cast<std::uint8_t>(GlobalConfiguration::Instance()->MaximumPlayerCount());
    if (!client.CreateRoom(code, {players, version})) {
        const UnableToStartProcessError refused;
        CreateLobbyFailed.Dispatch(refused.Message());
        co_return refused;
    }
    Answer answer(*this);
    const bool answered = co_await WaitUntil([&] { return answer.Ended(); }, AnswerTimeout);
    // Starts as a success and stays one unless a branch below sets it.
    Result<> failure;
    if (!answered) {
        // Given up: later creates, joins and leaves are not refused for it.
        client.AbandonRoomRequest();
        failure = TimeoutError("The room service did not answer the create in time");
    } else if (answer.disconnected) {
        failure = DisconnectedError(*answer.disconnected);
    } else if (answer.error) {
        ReportRefusal("SKEIN Create Game Failure", *answer.error, answer.text);
        failure = CreateRoomFailedError(answer.text);
    }
    if (failure.IsFailed()) {
        CreateLobbyFailed.Dispatch(failure.Errors().front()->Message());
        co_return failure.Errors();
    }
    const auto lobby = std::make_shared<SkeinLobby>(*this);
    SetCurrentLobby(lobby);
    localPlayer = GetPlayer(client.LocalPlayer().userId);
    // Whoever creates the room is marked at once, since there is no host to admit him as there is
    // in Join.
    localPlayer->MarkFullyJoined();
    co_return std::shared_ptr<ILobby>(lobby);
}

Task<INetworkSystem::LobbyResult> SkeinNetworkSystem::JoinLobbyAsync(std::string code) {
    co_return co_await Join(std::move(code), false);
}

Task<INetworkSystem::LobbyResult> SkeinNetworkSystem::RejoinLobbyAsync(std::string originalCode) {
    co_return co_await Join(std::move(originalCode), true);
}

// Gets into a room in stages: the code's region, the room's process, the room itself, its version,
// its host, and the host's consent. Each failure is dispatched as JoinLobbyFailed before it is
// returned, and once the room has been entered each failure leaves it again first. LobbyJoined
// goes out only after every stage has passed.
Task<INetworkSystem::LobbyResult> SkeinNetworkSystem::Join(std::string code, bool rejoin) {
    code = SkeinRoomCodeFormatter::Format(code);
    const Ref<Region> desired = NetworkUtilities::GetRegionFromRoomCode(code);
    const Ref<Region> current = GetRegion();
    const auto fail = [this](Result<> failure) {
        JoinLobbyFailed.Dispatch(failure.Errors().front()->Message());
        return failure.Errors();
    };
    // The current region is null without a connection, so joining needs one from the start, even
    // where the region is then changed.
    if (!desired || !current) co_return fail(RegionUnavailableError(current, desired));
    if (desired != current) {
        if (Result<> left = co_await DisconnectAsync(); left.IsFailed()) co_return fail(left);
        // Set between the disconnect and the connect, because Connect hands the fixed region to
        // the client.
        SetRegion(desired);
        if (Result<> connected = co_await ConnectAsync(); connected.IsFailed()) co_return fail(connected);
    }
    if (Result<> reached = co_await ReachRoomServerOf(code); reached.IsFailed()) co_return fail(reached);

    DisposeLobby();
    channel->ResetCounter();
    RenewLocalPlayer();
    if (!client.JoinRoom(code)) co_return fail(UnableToStartProcessError());
    {
        // The block ends the listening once the join is answered; the later stages look at the
        // client's own state.
        Answer answer(*this);
        if (!co_await WaitUntil([&] { return answer.Ended(); }, AnswerTimeout)) {
            // As in the create: the request is given up, so that it doesn't stand in the way of
            // later ones.
            client.AbandonRoomRequest();
            co_return fail(TimeoutError("The room service did not answer the join in time"));
        }
        if (answer.disconnected) co_return fail(DisconnectedError(*answer.disconnected));
        if (answer.error) {
            ReportRefusal("SKEIN Join Game Failure", *answer.error, answer.text);
            co_return fail(JoinRoomFailedError(*answer.error, answer.text));
        }
    }

    const auto hasVersion = [this] {
        return !client.InRoom() || client.RoomProperties().contains(RoomPropertyKeys::NETWORK_VERSION);
    };
    // The result isn't needed: the checks below tell a lost room, a missing version and a found
    // one apart.
    co_await WaitUntil(hasVersion, NetworkVersionTimeout);
    // Put out of the room meanwhile, as when the room went: that, and no fault of the room's version.
    if (!client.InRoom()) {
        co_await LeaveQuietly();
        co_return fail(NotInLobbyError());
    }
    const auto version = client.RoomProperties().find(RoomPropertyKeys::NETWORK_VERSION);
    const int local = BuildEnvironment::Instance()->NetworkVersion();
    if (version == client.RoomProperties().end()) {
        co_await LeaveQuietly();
        co_return fail(UnknownNetworkVersionError());
    }
    // The texts are compared, not the numbers, so \"7x\" doesn't pass for 7. The number is read
    // only for the error, and stays 0 if the text doesn't begin with one.
    if (version->second != std::to_string(local)) {
        int room = 0;
        std::from_chars(version->second.data(), version->second.data() + version->second.size(), room);
        co_await LeaveQuietly();
        co_return fail(NetworkVersionMismatchError(room, local));
    }

    const auto lobby = std::make_shared<SkeinLobby>(*this);
    SetCurrentLobby(lobby);
    localPlayer = GetPlayer(client.LocalPlayer().userId);
    // Losing the room ends this wait too, so a true result alone doesn't mean that there is a
    // host.
    const bool hostKnown =
        co_await WaitUntil([&] { return lobby->Host() != nullptr || !client.InRoom(); }, AnswerTimeout);
    if (!client.InRoom() || !hostKnown) {
        co_await LeaveQuietly();
        co_return fail(client.InRoom() ? Result<>(TimeoutError("The room's host was not known in time"))
                                       : Result<>(NotInLobbyError()));
    }
    // The host admits, or the room is left again.
    const Ref<IJoinGate> gate = Svc::JoinGate();
    // Without a gate nobody can consent, and that counts as a refusal.
    const Result<> admission =
        gate ? co_await gate->IsAllowedToJoin() : Result<>(ResultError("Nobody admits players here"));
    if (admission.IsFailed()) {
        co_await LeaveQuietly();
        co_return fail(admission);
    }
    // The others know that he is on his way back as soon as they see him let in, and so never wait for him as for
    // one who is there.
    if (rejoin) localPlayer->MarkReconnecting();
    // Comes before LobbyJoined, so subscribers find the player already marked.
    localPlayer->MarkFullyJoined();
    LobbyJoined.Dispatch(lobby);
    co_return std::shared_ptr<ILobby>(lobby);
}

// Takes back a join that failed after the room was entered, without dispatching an event of its
// own. The lobby is dropped even if the client had nothing to leave or the wait ran out.
Task<> SkeinNetworkSystem::LeaveQuietly() {
    if (client.LeaveRoom(true))
        co_await WaitUntil([this] { return !client.InRoom() && client.GetState() != State::Leaving; }, AnswerTimeout);
    DisposeLobby();
}

Task<Result<>> SkeinNetworkSystem::LeaveLobbyAsync() {
    // The role is handed on while this player is still in the room, as it could not be done from
    // outside.
    if (localPlayer && localPlayer->IsHost() && Lobby()) Lobby()->AssignNewMasterClient();
    Result<> result;
    if (!client.LeaveRoom(true)) {
        result = UnableToStartProcessError();
    } else {
        Answer answer(*this);
        if (!co_await WaitUntil([&] { return answer.Ended(); }, AnswerTimeout))
            result = TimeoutError("The room service did not answer the leave in time");
        else if (answer.disconnected)
            result = DisconnectedError(*answer.disconnected);
    }
    // Dispatched here only for a leave that failed, and before the lobby is disposed. The lobby
    // goes in either case, so a failed result doesn't mean that the player is still in it.
    if (result.IsFailed()) LeftLobby.Dispatch();
    DisposeLobby();
    co_return result;
}

void SkeinNetworkSystem::ClearCache() {
    channel->ClearCache();
}

void SkeinNetworkSystem::KickPlayer(const std::shared_ptr<IPlayer>& player) {
    const auto target = std::dynamic_pointer_cast<SkeinPlayer>(player);
    // Actor 0 stands for a player who is no longer in the room, and who can be neither told nor
    // put out.
    if (!target || target->Actor() == 0) return;
    // Whether or not it is heard, the player is put out once the grace has passed.
    if (!channel->SendEvent(NetworkMessage::Of(KickedEvent()), false, {target->Actor()}))
        Log::Warning("Telling {} of the kick failed", target->GetGuid());
    // A frozen device does not hear it, and would hold everybody up.
    evictions.try_emplace(target->GetGuid(), std::chrono::steady_clock::now() + kickGrace);
}

void SkeinNetworkSystem::OnPlayerLeft(const RoomClient::Player& left) {
    // He left as told. Whoever takes his seat next, his own device started again included, is let in as anybody who
    // comes back, and the service does not put out that connection for the kick of this one.
    evictions.erase(left.userId);
}

// Runs with every OnUpdate. An entry goes when its player is no longer there or the service has
// been asked to put him out, and stays while his grace lasts.
void SkeinNetworkSystem::EvictOverdue() {
    if (evictions.empty()) return;
    // A kick belongs to the room it was made in and must not follow the player into the next one.
    if (!client.InRoom()) return evictions.clear();
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(evictions, [&](const auto& eviction) {
        const std::shared_ptr<SkeinPlayer> player = FindPlayer(eviction.first);
        if (!player || player->Actor() == 0 || !player->IsConnected()) return true;
        if (eviction.second > now) return false;
        Log::Info("[MP] {} did not leave when kicked: asking the room service to put him out", eviction.first);
        client.EvictPlayer(player->Actor());
        return true;
    });
}

// None outside a dispatch, when there is no sender to speak of.
std::optional<EventSender> SkeinNetworkSystem::CurrentEventSender() const {
    const EventStamp* stamp = channel->CurrentStamp();
    if (!stamp) return std::nullopt;
    return EventSender{stamp->userId, stamp->wasMaster};
}

// An empty list of targets means everyone, this player included.
Result<> SkeinNetworkSystem::SendMessage(NetworkMessage message, bool cached, const Targets& targets) {
    if (!IsConnected()) return NotConnectedError();
    if (!client.InRoom()) return NotInLobbyError();
    std::vector<std::int32_t> actors;
    for (const auto& target : targets) {
        const auto player = std::dynamic_pointer_cast<SkeinPlayer>(target);
        // One target of another kind refuses the whole message before any of it is sent.
        if (!player) return ResultError("Target is not a SkeinPlayer");
        actors.push_back(player->Actor());
        if (actors.back() == 0) Log::Error("Sending event to target actor that does not exist anymore!");
    }
    if (!channel->SendEvent(message, cached, actors)) return ResultError("Unable to send all chunks");
    return Result<>();
}

// Null without a connection, and also when the service names a region that isn't in the list; Join
// treats both as a region that is unavailable.
Ref<Region> SkeinNetworkSystem::GetRegion() const {
    if (!IsConnected()) return nullptr;
    const std::string text = client.Region().substr(0, client.Region().find('/'));
    if (text.empty()) {
        Log::Error("We are connected but we have no CloudRegion");
        return nullptr;
    }
    for (const Ref<Region>& region : Region::Values()->Items()) {
        if (region->Token() == text) return region;
    }
    Log::Error("Unable to match the CloudRegion ({}) to an existing region!", text);
    return nullptr;
}

// Doesn't move a running connection: the client gets the region at the next Connect. RegionToken
// gives it from now on, though, and a null region clears it.
void SkeinNetworkSystem::SetRegion(Ref<Region> region) {
    fixedRegion = region ? region->Token() : "";
}

void SkeinNetworkSystem::ResetRegion() {
    fixedRegion.clear();
}

}
