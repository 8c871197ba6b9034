/*
 * Sends and receives the game messages of a room over the room client. SendEvent compresses a
 * message, gives it an id and raises one room event for each chunk. OnEvent goes the other way: it
 * reads a chunk, lets the assembler complete the message, inflates it within the sender's
 * allowance, checks it against the table and only then dispatches it to subscribers. Allowances
 * are kept by actor number and last until the room is left or joined, except that OnPlayerLeft
 * erases those of players who were not evicted. While a message is dispatched, its sender is held
 * in the stamp.
 */
#include "net/skein/SkeinEventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/data/Deflate.h"
#include "net/NetworkEvents.h"

namespace Corvane::Project {

using namespace Engine;

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// A large message is logged in part: a log that takes whatever a peer sends is one that a peer can stall.
std::string Logged(std::string_view json) {
    constexpr std::size_t LoggedBytes = 4096;
    if (json.size() <= LoggedBytes) return std::string(json);
    return fmt::format("{}... ({} bytes)", json.substr(0, LoggedBytes), json.size());
}

}

// The client is kept by reference and is used again in the destructor, so it has to outlive this
// object.
SkeinEventSystem::SkeinEventSystem(RoomClient& client) : client(client) {
    client.AddListener(this);
}

SkeinEventSystem::~SkeinEventSystem() {
    client.RemoveListener(this);
}

void SkeinEventSystem::ResetCounter() {
    uid = 0;
}

// Sets typeName only once the message has been written, so on a failure the caller's string is as
// it was. A message without data counts as one that cannot be written.
std::optional<std::string> SkeinEventSystem::Compress(const NetworkMessage& message, std::string& typeName) {
    const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(message.type);
    if (!entry) {
        Log::Error("[MP] {} is not a network event", message.type.name());
        return std::nullopt;
    }
    const std::optional<std::string> json = message.data ? entry->write(message.data.get()) : std::nullopt;
    if (!json) return std::nullopt;
    typeName = entry->wireName;
    const std::vector<std::uint8_t> body = Deflate(Bytes(*json), DeflateLevel::Best);
    Log::Debug("[MP] Sending event: Size ({}/{}) bytes\n{}\n{}", json->size(), body.size(), entry->wireName,
               Logged(*json));
    return std::string(body.begin(), body.end());
}

// The steps run from cheap to costly: the class is looked up first, then the body is inflated,
// then the text is read. A class that isn't found fails before inflating, so inflatedBytes keeps
// the caller's value and OnEvent charges nothing for it.
std::optional<NetworkMessage> SkeinEventSystem::Decompress(const std::string& typeName, std::string_view body,
                                                           std::size_t maxBytes, std::size_t* inflatedBytes,
                                                           Unread* unread) {
    const auto fail = [&](std::string wireName, std::string why) -> std::optional<NetworkMessage> {
        if (unread)
            *unread = {std::move(wireName), std::move(why)};
        else
            Log::Warning("[MP] Dropped a message{}: {}", wireName.empty() ? "" : " of " + wireName, why);
        return std::nullopt;
    };
    const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(typeName);
    if (!entry) return fail({}, "its class is no network event");
    // The caller's limit can only lower the general one, never raise it.
    const auto bytes = Inflate(Bytes(body), std::min(maxBytes, ChunkedEvent::MaxMessageBytes), inflatedBytes);
    if (!bytes) return fail(entry->wireName, "it does not inflate");
    const std::string_view json(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    Log::Debug("[MP] Dispatching event: {}\n{}", typeName, Logged(json));
    std::shared_ptr<const void> data = entry->read(json);
    if (!data) return fail(entry->wireName, "it does not read as its class");
    return NetworkMessage{entry->type, std::move(data)};
}

bool SkeinEventSystem::SendEvent(const NetworkMessage& message, bool cached, const std::vector<std::int32_t>& targets) {
    // Refused before a message id is used up or anything is compressed.
    if (const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(message.type);
        cached && entry && !entry->cacheable) {
        Log::Error("[MP] {} may not be kept in the room's cache", entry->wireName);
        return false;
    }
    std::string typeName;
    const std::optional<std::string> body = Compress(message, typeName);
    if (!body) return false;
    const std::uint32_t n = uid++;
    // Each actor numbers from a band of 65,536 ids: the third message of actor 2 has n = 2 and
    // gets 65,538. Receivers keep pieces apart by sender as well, so an id need only be unique
    // among one sender's unfinished messages.
    const std::uint32_t id = std::uint32_t(client.LocalPlayer().actor - 1) * 65'536u + n;
    const RoomClient::EventOptions options{targets, cached ? Rooms::CacheOption::Add : Rooms::CacheOption::None};
    bool allSent = true;
    // A refused chunk doesn't end the loop; the later ones are still raised, and the result is
    // false.
    for (const ChunkedEvent& chunk : ChunkedEvent::Cut(id, typeName, *body)) {
        if (!client.RaiseEvent(static_cast<std::uint8_t>(SkeinEventCodes::ChunkedEvent), chunk.Write(), options)) {
            Log::Error("Unable to send chunk! Id: {}; Index: {}", id, chunk.chunkIndex);
            allSent = false;
        }
    }
    return allSent;
}

void SkeinEventSystem::ClearCache() {
    // The event has no payload, and OnEvent passes over this code when it receives one.
    client.RaiseEvent(static_cast<std::uint8_t>(SkeinEventCodes::ClearCache), {},
                      {.targets = {0}, .cache = Rooms::CacheOption::Remove});
}

void SkeinEventSystem::OnPlayerLeft(const RoomClient::Player& player) {
    assembler.Forget(player.actor);
    // One who comes back starts again, unless he was put out for what he sent: he is put out again at his first
    // message.
    const auto found = allowances.find(player.actor);
    if (found == allowances.end()) return;
    if (found->second.evicted)
        found->second.asked = false;
    else
        allowances.erase(found);
}

// The allowance fills up with time and is capped at the burst: with 1 MiB left, two seconds later
// it is 3 MiB, and after a minute 4 MiB. A result of 0 is not the same as none: the message is
// still tried, with a limit of 0 bytes, whereas none means that the sender is being put out.
std::optional<std::size_t> SkeinEventSystem::AllowanceOf(std::int32_t sender) {
    const float now = Time::UnscaledNow();
    auto [found, added] = allowances.try_emplace(sender, Allowance{.at = now});
    Allowance& allowance = found->second;
    if (allowance.evicted) {
        // The exchange makes this ask once for each stay; OnPlayerLeft sets the flag back, so a
        // return is met with a new request.
        if (!std::exchange(allowance.asked, true)) client.EvictPlayer(sender);
        return std::nullopt;
    }
    allowance.left = std::min(InflatedBurst, allowance.left + double(now - allowance.at) * InflatedBytesPerSecond);
    allowance.at = now;
    // Charge may have taken more than was left, so the balance can be below zero until time has
    // made up for it.
    return static_cast<std::size_t>(std::max(0.0, allowance.left));
}

// Called for every whole message of another player that was tried, read or not, so that a body
// which fails after inflating costs its sender the same.
void SkeinEventSystem::Charge(std::int32_t sender, std::size_t bytes, bool overRate) {
    inflated += bytes;
    client.Spend(bytes);
    Allowance& allowance = allowances[sender];
    allowance.left -= double(bytes);
    allowance.total += bytes;
    if (!overRate && allowance.total <= InflatedBytesPerRoom) return;
    // His messages are dropped unread from now on; the room puts him out on this device's word if it is the
    // master's, or on most of the others'.
    allowance.evicted = true;
    allowance.asked = true;
    Log::Warning("[MP] Actor {} sent more than may be inflated, and is put out of the room", sender);
    client.EvictPlayer(sender);
}

void SkeinEventSystem::OnEvent(const RoomClient::Event& event) {
    if (event.code != static_cast<std::uint8_t>(SkeinEventCodes::ChunkedEvent)) return;
    std::optional<ChunkedEvent> chunk = ChunkedEvent::Read(event.payload);
    if (!chunk) {
        return drops.Warn(fmt::format("chunk|{}", event.sender),
                          [&] { return fmt::format("[MP] Dropped a damaged chunk from actor {}", event.sender); });
    }
    Log::Debug("[MP] Received chunk: {}:{}/{}\n{} bytes\n{}", chunk->uid, chunk->chunkIndex, chunk->totalChunks,
               chunk->buffer.size(), chunk->assemblyQualifiedTypeName);
    // The chunk is moved from here on; only the event and the whole message are used below.
    const std::optional<ChunkAssembler::Message> whole = assembler.Add(event.sender, std::move(*chunk));
    if (!whole) return;
    // This device's own messages come back to it: they are its own to limit.
    const bool own = event.sender == client.LocalPlayer().actor;
    const std::optional<std::size_t> allowed = own ? ChunkedEvent::MaxMessageBytes : AllowanceOf(event.sender);
    if (!allowed) return;
    std::size_t size = 0;
    Unread unread;
    const std::optional<NetworkMessage> message = Decompress(whole->typeName, whole->body, *allowed, &size, &unread);
    if (own) {
        inflated += size;
        client.Spend(size);
    } else {
        // Decompress reports more than the limit when the limit was what stopped it, and that is
        // what counts as over the rate.
        Charge(event.sender, size, size > *allowed);
    }
    if (!message) {
        const std::string sender =
            event.senderUserId.empty() ? fmt::format("actor {}", event.sender) : event.senderUserId;
        // The key joins class, sender and reason, so each combination is tallied apart.
        return drops.Warn(fmt::format("{}|{}|{}", unread.wireName, sender, unread.why), [&] {
            return fmt::format("[MP] Dropped a message{} from {}: {}",
                               unread.wireName.empty() ? "" : " of " + unread.wireName, sender, unread.why);
        });
    }
    // The room service stamps who sent it; the table says whether that sender may.
    const MessageOrigin origin{event.senderUserId, event.senderWasMaster, event.senderUserId};
    if (!room || !NetworkEventTypes::Admit(*message, origin, *room, drops)) return;
    // Kept over nested dispatches: a handler may cause none, but the stamp must be the one of its own message.
    auto outer = std::exchange(stamp, EventStamp{event.sender, event.senderUserId, event.senderWasMaster});
    try {
        subscriptions.Dispatch(*message);
    } catch (...) {
        // A handler that throws must not leave its stamp behind, or CurrentStamp would go on
        // naming this sender after the dispatch.
        stamp = std::move(outer);
        throw;
    }
    stamp = std::move(outer);
}

}
