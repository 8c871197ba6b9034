/*
 * Keeps each player's values in step between the devices of a room, and builds the room's list of
 * players and its join and leave notices on top of them. A value set on a player is encoded as
 * text, applied to the store here and then sent; a received event passes through Receive to the
 * handlers made in the constructor, which decode it into the same store. The stores belong to the
 * network system and are keyed by user id, so they do not depend on the life of a player object.
 * The lobby listens to the room client and watches the "HasFullyJoined" value: being in the room
 * is not enough to count as joined, the admission must arrive too.
 */
#include "net/skein/SkeinPlayer.h"

#include "engine/assets/Assets.h"
#include "engine/core/data/Base64.h"
#include "engine/render/Texture.h"
#include "framework/core/json/JsonText.h"
#include "net/IJoinGate.h"
#include "net/NetworkUtilities.h"
#include "net/OfflineNetworkSystem.h"
#include "net/Svc.h"
#include "net/skein/Avatar.h"
#include "net/skein/SkeinNetworkSystem.h"

#include <charconv>

namespace Corvane::Project {

using namespace Engine;

namespace {

/// A send that fails for want of a room, as once a player has been put out of it or has lost the connection, is the
/// network's doing, and only warned of; any other is a mistake of the game's.
void ReportUnsent(const Result<>& sent) {
    // The first error is read without looking whether there is one, so callers must have checked
    // that the send failed.
    if (sent.HasError<NotConnectedError>() || sent.HasError<NotInLobbyError>())
        return Log::Warning("Unable to send player event: {}", sent.Errors().front()->Message());
    Log::Error("Unable to send player event: {}", sent.Errors().front()->Message());
}

// The kind names written here are the ones Decode reads back, so a new kind needs a branch in
// both. The int 7 under "Score" becomes {"Score", "int", "7"}; bytes travel as Base64.
PlayerPropertyValue Encode(const std::string& key, const PlayerPropertyStore::Value& value) {
    return std::visit(
        [&]<class T>(const T& v) -> PlayerPropertyValue {
            if constexpr (std::is_same_v<T, bool>) return {key, "bool", v ? "true" : "false"};
            if constexpr (std::is_same_v<T, int>) return {key, "int", std::to_string(v)};
            if constexpr (std::is_same_v<T, std::string>) return {key, "text", v};
            if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) return {key, "bytes", ToBase64(v)};
        },
        value);
}

/// None for a value that does not read as its kind, or is larger than any player's value may be.
std::optional<PlayerPropertyStore::Value> Decode(const PlayerPropertyValue& value) {
    if (value.kind == "bool" && (value.value == "true" || value.value == "false")) return value.value == "true";
    // The whole text must be the number: "12" gives 12, while "12x" stops before its end and
    // "99999999999" does not fit an int, so both fall through to the refusal at the bottom.
    if (value.kind == "int") {
        int number = 0;
        const auto [end, error] = std::from_chars(value.value.data(), value.value.data() + value.value.size(), number);
        if (error == std::errc() && end == value.value.data() + value.value.size()) return number;
    }
    if (value.kind == "text") return value.value;
    // Base64 takes 4 characters for 3 bytes, and the extra 4 cover rounding and padding: a maximum
    // of 300 bytes would allow 404 characters, where 300 bytes need 400. The length is tested
    // first, so that an oversized text is never decoded.
    if (value.kind == "bytes" && value.value.size() <= MaxAvatarBytes * 4 / 3 + 4) {
        if (auto bytes = FromBase64(value.value)) return std::move(*bytes);
    }
    return std::nullopt;
}

}

// The handlers capture this object by plain pointer, so the subscriptions must not outlive it.
SkeinPlayer::SkeinPlayer(SkeinNetworkSystem& network, std::string id) : network(network), guid(std::move(id)) {
    ownHandlers.push_back(
        subscriptions.Subscribe<PropertyUpdatedEvent>({Unowned, [this](const auto& e) { OnPropertyUpdated(e); }}));
    ownHandlers.push_back(
        subscriptions.Subscribe<DeletePropertyEvent>({Unowned, [this](const auto& e) { OnDeleteProperty(e); }}));
    ownHandlers.push_back(
        subscriptions.Subscribe<RequestUpdateEvent>({Unowned, [this](const auto& e) { OnRequestUpdate(e); }}));
    ownHandlers.push_back(subscriptions.Subscribe<RequestUpdateResponseEvent>(
        {Unowned, [this](const auto& e) { OnRequestUpdateResponse(e); }}));
    ownHandlers.push_back(
        subscriptions.Subscribe<AssignSequenceEvent>({Unowned, [this](const auto& e) { OnAssignSequence(e); }}));
    // Looked up once, at construction. With no sequences installed the pointer stays null, which
    // is why the methods below test it before use.
    if (IPlayerSequences* sequences = IPlayerSequences::Installed()) remote = sequences->RemoteSequenceOf(guid);
}

SkeinPlayer::~SkeinPlayer() = default;

// Searched anew on each call, because the actor number belongs to the stay in the room and the
// user id to the player. 0 means that the player is not in the client's list, and callers rely on
// that.
std::int32_t SkeinPlayer::Actor() const {
    for (const auto& player : network.Client().Players()) {
        if (player.userId == guid) return player.actor;
    }
    return 0;
}

bool SkeinPlayer::IsMine() const {
    return guid == network.Client().LocalPlayer().userId;
}

bool SkeinPlayer::IsHost() const {
    const std::int32_t actor = Actor();
    // Without the test for 0, a player who is not in the room would pass for the host whenever the
    // client has no master and reports 0 for it.
    return actor != 0 && actor == network.Client().MasterActor();
}

bool SkeinPlayer::IsConnected() const {
    const RoomClient::Player* player = network.Client().FindPlayer(Actor());
    // A player can still be listed while inactive, so being found in the list does not prove a
    // connection.
    if (!network.Client().InRoom() || !player || player->inactive) return false;
    // One who comes back after a drop is not waited for, counted or put out before he is let in again.
    const std::shared_ptr<SkeinLobby> lobby = network.Lobby();
    return !lobby || !lobby->IsAtTheDoor(guid);
}

// Looking up a store makes an empty one when the user has none, so even a read leaves a store
// behind. The reference survives the adding of other players but not ClearPlayerProperties, so it
// should not be kept.
PlayerPropertyStore& SkeinPlayer::Store() const {
    return network.StoreOf(guid);
}

// There is no conversion between kinds: a value held as the text "3" and asked for as an int gives
// the fallback, just as a missing one does.
template <class T> T SkeinPlayer::Get(const std::string& key, T fallback) const {
    const auto found = Store().values.find(key);
    if (found == Store().values.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

// The result holds exactly a bool, an int, a string or a vector of bytes, and must be cast to that
// very type. It is empty when the key is not set.
std::any SkeinPlayer::GetCustomProperty(const std::string& key) const {
    const auto found = Store().values.find(key);
    if (found == Store().values.end()) return {};
    return std::visit([](const auto& value) { return std::any(value); }, found->second);
}

// Each call decodes the stored bytes and makes a new texture, so a caller who draws it often
// should keep the result. Null when there is no avatar, when the value is not bytes, or when the
// bytes are no picture.
Ref<Texture> SkeinPlayer::Avatar() const {
    const auto* bytes = [&]() -> const std::vector<std::uint8_t>* {
        const auto found = Store().values.find("Avatar");
        return found == Store().values.end() ? nullptr : std::get_if<std::vector<std::uint8_t>>(&found->second);
    }();
    const std::optional<Image> picture = bytes ? DecodeAvatar(*bytes) : std::nullopt;
    if (!picture) return nullptr;
    const Ref<Texture> texture = MakeAsset<Texture>(*picture);
    texture->SetAssetName("Player Avatar");
    return texture;
}

// A null texture is ignored: it does not remove the avatar set before.
void SkeinPlayer::SetAvatar(Ref<Texture> value) {
    if (value) Set("Avatar", EncodeAvatar(value->ToImage()));
}

// The local copy goes through the same decoding and the same notices as a received one. A failed
// send is only logged and the value stays changed here. Setting an equal value again raises no
// notice here, yet is still sent.
void SkeinPlayer::Set(const std::string& key, PlayerPropertyStore::Value value) {
    const PropertyUpdatedEvent event{Encode(key, value)};
    Apply(event);
    if (const Result<> sent = SendEvent(event); sent.IsFailed()) ReportUnsent(sent);
}

// False means either that there was nothing to delete, in which case nothing is sent, or that the
// send failed, in which case the value is already gone here. No update notice is raised for a
// deletion.
bool SkeinPlayer::DeleteKey(const std::string& key) {
    if (Store().values.erase(key) == 0) return false;
    return SendEvent(DeletePropertyEvent{key}).IsSuccess();
}

void SkeinPlayer::Apply(const PlayerPropertyValue& update) {
    std::optional<PlayerPropertyStore::Value> value = Decode(update);
    if (!value) {
        return network.Channel().Drops().Warn("value|" + guid, [&] {
            return fmt::format("[MP] Dropped a value of {}'s that does not read: {}", guid, update.key);
        });
    }
    auto& values = Store().values;
    // Two values are equal only if their kinds match too: the int 3 over the int 3 ends here,
    // while the int 3 over the text "3" is a change.
    const auto found = values.find(update.key);
    // Bytes are never the same value twice, as if compared by identity.
    const bool isBytes = std::holds_alternative<std::vector<std::uint8_t>>(*value);
    // Nor is an admission: each is news, though the last one's value is still remembered.
    if (found != values.end() && !isBytes && update.key != "HasFullyJoined" && found->second == *value) return;
    // Stored before anyone is told, so that a listener who reads the player sees the new value.
    // The notice hands out a shared pointer to this player, who must therefore be owned by one.
    values[update.key] = std::move(*value);
    CustomPropertyUpdated.Dispatch(shared_from_this(), update.key);
    OnValueChanged(update.key);
}

void SkeinPlayer::OnPropertyUpdated(const PropertyUpdatedEvent& event) {
    Apply(event);
}

void SkeinPlayer::OnDeleteProperty(const DeletePropertyEvent& event) {
    Store().values.erase(event.key);
}

// Two kinds of request arrive here. Someone else's request for our values reaches our own player
// object; a player's request for his own values reaches the host's object of that player.
// RequestPropertiesUpdate sends both.
void SkeinPlayer::OnRequestUpdate(const RequestUpdateEvent&) {
    // The one who asks is the sender, whom the request names too: the table of game messages has checked that.
    const std::optional<EventSender> sender = network.CurrentEventSender();
    const std::shared_ptr<SkeinPlayer> requester = sender ? network.FindPlayer(sender->guid) : nullptr;
    // A requester who has left the room has no actor number, and there would be nobody to send the
    // answer to.
    if (!requester || requester->Actor() == 0) return;
    // The owner answers for its values; the host answers a player who asks for its own, kept on the host.
    const bool answers =
        IsMine() || (requester->GetGuid() == guid && network.LocalPlayer() && network.LocalPlayer()->IsHost());
    if (!answers) return;
    // Taken only once it is settled that this device answers, so that requests meant for another
    // do not use up the requester's allowance.
    if (!network.ValueAnswers().Take(requester->GetGuid()))
        return network.ValueAnswers().WarnUnanswered(requester->GetGuid(), "for values");
    RequestUpdateResponseEvent response;
    // The answer carries the entire store, since the receiver replaces all it has with it.
    for (const auto& [key, value] : Store().values) response.data.push_back(Encode(key, value));
    SendEvent(std::move(response), false, {requester}).WarnIfFailed("Answering a request for a player's values");
}

// The answer replaces the store and is not merged into it: with A=1 and B=2 here, an answer of A=3
// leaves only A=3, and no notice is raised for B. Entries that do not decode are left out.
void SkeinPlayer::OnRequestUpdateResponse(const RequestUpdateResponseEvent& event) {
    auto& values = Store().values;
    values.clear();
    std::vector<std::string> keys;
    for (const PlayerPropertyValue& entry : event.data) {
        if (auto value = Decode(entry)) {
            values[entry.key] = std::move(*value);
            keys.push_back(entry.key);
        }
    }
    // Notices wait until all values are in, so that no listener sees a half-filled store. They run
    // over a copy of the keys, because a listener may change the store. Unlike in Apply, unchanged
    // values are announced as well.
    for (const std::string& key : keys) {
        CustomPropertyUpdated.Dispatch(shared_from_this(), key);
        OnValueChanged(key);
    }
}

// Our own values are asked of the host, who keeps a copy; another player's are asked of that
// player. Nothing is returned: the values come later, through OnRequestUpdateResponse.
void SkeinPlayer::RequestPropertiesUpdate() {
    const std::shared_ptr<SkeinLobby> lobby = network.Lobby();
    const std::shared_ptr<IPlayer> me = network.LocalPlayer();
    if (!network.Client().InRoom() || !me) return;
    if (IsMine()) {
        const std::shared_ptr<IPlayer> host = lobby ? lobby->Host() : nullptr;
        // A host has nobody above him to ask, and his own store is the one that counts.
        if (IsHost() || !host) return;
        SendEvent(RequestUpdateEvent{guid}, false, {host}).WarnIfFailed("Asking the host for our values");
        return;
    }
    SendEvent(RequestUpdateEvent{me->GetGuid()}, false, {shared_from_this()})
        .WarnIfFailed("Asking a player for its values");
}

void SkeinPlayer::Receive(const NetworkMessage& message) {
    subscriptions.Dispatch(message);
}

Result<> SkeinPlayer::SendMessage(NetworkMessage message, bool cached, const Targets& targets) {
    const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(message.type);
    // Only a class that is in the table and marked as not cacheable is refused here; one that the
    // table does not know goes on to the wrapping.
    if (cached && entry && !entry->cacheable) return ResultError("That class may not be kept in the room's cache");
    // The envelope names the player this object stands for, who need not be the sender: a request
    // for another's values is wrapped with that other's id.
    Result<PlayerEventData> envelope = PlayerEventData::Wrap(guid, message);
    if (envelope.IsFailed()) return envelope.Errors();
    return network.SendEvent(envelope.Value(), cached, targets);
}

// The local player's sequence is asked for at each call, the others' come from the remote copy.
// Null when no sequences are installed, and whatever the remote copy holds otherwise.
Ref<MiniGameSequence> SkeinPlayer::Sequence() const {
    if (IsMine()) {
        const IPlayerSequences* sequences = IPlayerSequences::Installed();
        return sequences ? sequences->LocalSequence() : nullptr;
    }
    return remote ? remote->Sequence() : nullptr;
}

void SkeinPlayer::AssignSequence(Ref<MiniGameSequenceConfig> config) {
    const IPlayerSequences* sequences = IPlayerSequences::Installed();
    if (!config || !sequences) return;
    // Only the id of the challenge travels, so each receiver must find it in its own build. It is
    // sent to be kept in the room's cache, which SendMessage allows only for a cacheable class.
    if (const Result<> sent = SendEvent(AssignSequenceEvent{sequences->ChallengeId(*config)}, true); sent.IsFailed())
        ReportUnsent(sent);
}

void SkeinPlayer::OnAssignSequence(const AssignSequenceEvent& event) {
    // The sender's own device plays the session's sequence.
    if (IsMine() || !remote) return;
    // This must come before the steps are replayed below, as they are to land in the newly
    // assigned sequence. When the id is unknown, nothing is replayed.
    if (!remote->Assign(event.config)) {
        return network.Channel().Drops().Warn("challenge|" + guid, [&] {
            return fmt::format("[MP] {} plays a challenge that this build does not know: {}", guid, event.config);
        });
    }
    // A player who comes back names his challenge again and sends again what he had sent before the drop, which is
    // no change to the values here: the new copy of his cake is built from the values already here.
    std::vector<std::string> steps;
    // The keys are gathered first, so that the store is not being walked while the records are
    // handed on.
    for (const auto& [key, value] : Store().values) {
        if (key.starts_with(NetworkUtilities::STEP_DATA_PREFIX)) steps.push_back(key);
    }
    for (const std::string& key : steps) OnValueChanged(key);
}

void SkeinPlayer::DropSequence() {
    if (remote) remote->Drop();
}

// Passes another player's step result on to the remote copy of his sequence. The index is what
// follows the prefix: the prefix with "3" records step 3, while the prefix alone or with "3x" is
// ignored.
void SkeinPlayer::OnValueChanged(const std::string& key) {
    if (IsMine() || !key.starts_with(NetworkUtilities::STEP_DATA_PREFIX)) return;
    const std::string_view digits = std::string_view(key).substr(NetworkUtilities::STEP_DATA_PREFIX.size());
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size()) return;
    // Read back from the store, because a listener told just before may have deleted the value. A
    // step value that is not text is ignored.
    const auto found = Store().values.find(key);
    if (found == Store().values.end()) return;
    if (const std::string* record = std::get_if<std::string>(&found->second); record && remote)
        remote->Record(index, *record);
}

void SkeinPlayer::SendCurrentStepData() {
    if (!IsMine()) {
        Log::Error("This is kinda awkward");
        return;
    }
    const IPlayerSequences* sequences = IPlayerSequences::Installed();
    std::optional<std::pair<int, std::string>> record = sequences ? sequences->LocalStepRecord() : std::nullopt;
    if (!record) {
        Log::Error("[MP] There is no step result to send");
        return;
    }
    // Set both keeps the record here and sends it, so the step can be given again to anyone who
    // later asks for our values.
    Set(NetworkUtilities::GetStepDataKey(record->first), std::move(record->second));
}

void SkeinPlayer::OnApplicationPause(bool paused) {
    SetAppInForeground(!paused);
    // Read before either change below, so that it holds the state the call found. A ready player
    // who pauses is marked not ready and remembered as ready; on resuming he is marked ready
    // again. One who was not ready before the pause stays so afterwards.
    const bool ready = IsReady();
    if (wasReady && !paused) MarkReady();
    if (IsReady() && paused) MarkNotReady();
    wasReady = ready;
}

std::string SkeinPlayer::Describe() const {
    return "#" + guid + " - " + DisplayName();
}

// For another player only the remote copy is dropped, as his values are his own to delete. For
// ours, results 0, 1 and 2 are deleted one by one, and the loop ends at 3.
void SkeinPlayer::ClearSequence() {
    DropSequence();
    if (!IsMine()) return;
    // Up to the first index with no result; a deletion the others miss still clears the next one here.
    for (int i = 0;; ++i) {
        const std::string key = NetworkUtilities::GetStepDataKey(i);
        if (!Store().values.contains(key)) break;
        DeleteKey(key);
    }
}

void SkeinPlayer::Dispose() {
    // The flag is set before the work, so a second or nested call does nothing.
    if (std::exchange(disposed, true)) return;
    CustomPropertyUpdated.Clear();
    DropSequence();
    network.DiscardPlayer(*this);
}

// The lobby.

SkeinLobby::SkeinLobby(SkeinNetworkSystem& network) : network(network), code(network.Client().RoomName()) {
    // Those already here are added without a PlayerJoined notice; anyone not yet admitted is
    // watched and gets his notice on admission.
    for (const auto& player : network.Client().Players()) Add(player.userId);
    // The client is given a plain pointer to this lobby, so Dispose must take it back before the
    // lobby is gone; the destructor sees to that.
    network.Client().AddListener(this);
}

SkeinLobby::~SkeinLobby() {
    Dispose();
}

void SkeinLobby::Add(const std::string& userId) {
    const std::shared_ptr<SkeinPlayer> player = network.GetPlayer(userId);
    // An empty user id yields no player, and one who is already listed is not added twice.
    if (!player || std::ranges::find(players, player) != players.end()) return;
    players.push_back(player);
    // Also those who were here, not yet admitted, when the lobby was made.
    if (!player->HasFullyJoined()) Watch(player);
}

void SkeinLobby::Watch(const std::shared_ptr<SkeinPlayer>& player) {
    // Keyed by the bare pointer, which stays valid because the list of players holds a shared one.
    // Watching the same player again replaces the earlier watch, so an admission is announced
    // once.
    admissions[player.get()] = player->CustomPropertyUpdated += {this, &SkeinLobby::OnWatchedPropertyUpdated};
}

void SkeinLobby::OnWatchedPropertyUpdated(std::shared_ptr<IPlayer> player, const std::string& key) {
    if (key != "HasFullyJoined" || !player->HasFullyJoined()) return;
    // The watch ends and the player stops counting as gone before the notice goes out, so that his
    // next departure is announced again.
    admissions.erase(player.get());
    gone.erase(player->GetGuid());
    PlayerJoined.Dispatch(player);
}

void SkeinLobby::OnPlayerEntered(const RoomClient::Player& entered) {
    // Someone who comes back may have the same actor number, and his next departure must not be
    // taken for a repeat of the last.
    leftActors.erase(entered.actor);
    const std::shared_ptr<SkeinPlayer> player = network.GetPlayer(entered.userId);
    if (!player) return;
    if (std::ranges::find(players, player) == players.end()) players.push_back(player);
    // One who comes back has joined again only once the host has let them in again, as every join asks: what is
    // remembered of the last admission does not count, or one turned away would also seem to leave twice.
    if (player->HasFullyJoined() && !gone.contains(entered.userId))
        PlayerJoined.Dispatch(player);
    else
        Watch(player);
}

void SkeinLobby::OnPlayerLeft(const RoomClient::Player& left) {
    // A repeated notice for the same actor is dropped here, until that actor enters again.
    if (!leftActors.insert(left.actor).second) return;
    const std::shared_ptr<SkeinPlayer> player = network.FindPlayer(left.userId);
    // Once for each time they were let in.
    if (player && player->HasFullyJoined() && gone.insert(left.userId).second) PlayerLeft.Dispatch(player);
    // Before the game has started there is nothing to come back to: the leaver is no longer one of the known players.
    const Ref<IJoinGate> gate = Svc::JoinGate();
    // Comes after the leave notice, which depends on the admission stored among these values. The
    // store is checked for first, as asking for it would create one.
    if (gate && gate->IsBeforeTheGame() && player && network.HasStore(left.userId))
        network.StoreOf(left.userId).values.clear();
}

void SkeinLobby::OnRoomPropertiesChanged(const Rooms::Properties& changed) {
    // Only the key is passed on; listeners read the value with TryGetProperty.
    for (const auto& [key, value] : changed) PropertyUpdated.Dispatch(key);
}

void SkeinLobby::OnMasterSwitched(const RoomClient::Player& master) {
    const std::shared_ptr<SkeinPlayer> player = network.FindPlayer(master.userId);
    // The service picks the next in line; a host who may not be one passes the role on.
    if (player && player->IsMine() && (!player->HasFullyJoined() || player->IsReconnecting())) AssignNewMasterClient();
    // Raised even if the role was passed on just above, in which case another switch may follow.
    // The player is null when the new master has no object here.
    HostSwitched.Dispatch(player);
}

bool SkeinLobby::AssignNewMasterClient() {
    for (const auto& candidate : network.Client().Players()) {
        const std::shared_ptr<SkeinPlayer> player = network.FindPlayer(candidate.userId);
        // A new host must be admitted, connected, not in the middle of reconnecting and with the
        // app in the foreground; the first in the client's order who fits is taken. The present
        // host is skipped, so he cannot hand the role to himself.
        if (!player || !player->IsConnected() || player->IsHost() || !player->HasFullyJoined() ||
            player->IsReconnecting() || !player->AppInForeground())
            continue;
        network.Client().SetMaster(candidate.actor);
        // Sent at once rather than with the next update, which may not come if the app is about to
        // be suspended.
        network.Client().FlushNow();
        return true;
    }
    Log::Warning("Unable to assign a new master client because no other clients are available/valid");
    return false;
}

// Includes admitted players who have dropped out, since leaving does not take them off the list;
// ConnectedPlayers narrows this to those present.
ILobby::Players SkeinLobby::KnownPlayers() const {
    Players known;
    for (const auto& player : players) {
        if (player->HasFullyJoined()) known.push_back(player);
    }
    return known;
}

ILobby::Players SkeinLobby::ConnectedPlayers() const {
    Players connected;
    for (const auto& player : players) {
        if (player->HasFullyJoined() && player->IsConnected()) connected.push_back(player);
    }
    return connected;
}

std::shared_ptr<IPlayer> SkeinLobby::Host() const {
    for (const auto& player : players) {
        if (player->IsHost()) return player;
    }
    return nullptr;
}

// Finds admitted players only, present or not. FindMember also finds those still waiting for
// admission.
std::shared_ptr<IPlayer> SkeinLobby::GetPlayer(const std::string& guid) const {
    for (const auto& player : players) {
        if (player->GetGuid() == guid && player->HasFullyJoined()) return player;
    }
    return nullptr;
}

std::shared_ptr<IPlayer> SkeinLobby::FindMember(const std::string& guid) const {
    for (const auto& player : players) {
        if (player->GetGuid() == guid) return player;
    }
    return nullptr;
}

// Properties are kept as JSON text: 5 reads as an int, "5" in quotes as a string, true as a bool.
// A missing key, text that does not parse and any other kind, such as a fraction or a list, give
// an empty result.
std::any SkeinLobby::TryGetProperty(const std::string& key) const {
    const auto& properties = network.Client().RoomProperties();
    const auto found = properties.find(key);
    if (found == properties.end()) return {};
    Framework::JsonValue json;
    try {
        json = Framework::ParseJson(found->second);
    } catch (const Framework::JsonParseError&) {
        return {};
    }
    if (json.Kind() == Framework::JsonKind::Boolean) return json.AsBool();
    if (json.Kind() == Framework::JsonKind::Int64) return static_cast<int>(json.AsInt64());
    if (json.IsString()) return json.AsString();
    return {};
}

void SkeinLobby::SetProperty(const std::string& key, std::any value) {
    Framework::JsonValue json;
    // The type must match exactly: a string literal put straight into the any is a character
    // pointer, not a string, so it is logged and nothing is sent.
    if (const auto* text = std::any_cast<std::string>(&value))
        json = *text;
    else if (const auto* number = std::any_cast<int>(&value))
        json = *number;
    else if (const auto* flag = std::any_cast<bool>(&value))
        json = *flag;
    else if (value.has_value())
        return Log::Error("A room property is a text, a number or a flag: {}", key);
    network.Client().SetRoomProperties({{key, value.has_value() ? Framework::PrintJson(json) : ""}});
}

void SkeinLobby::Dispose() {
    if (std::exchange(disposed, true)) return;
    // Done first, so that no room notice reaches a lobby that is being taken down.
    network.Client().RemoveListener(this);
    admissions.clear();
    // The local player is left alone: the network system holds him, and he outlasts the room.
    for (const auto& player : players) {
        if (!player->IsMine()) player->Dispose();
    }
    // The other players' challenges belong to this room: the next one begins without them.
    if (IPlayerSequences* sequences = IPlayerSequences::Installed()) sequences->ForgetRoom();
    PlayerJoined.Clear();
    PlayerLeft.Clear();
    HostSwitched.Clear();
}

}
