#include "net/skein/SkeinEventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/data/Deflate.h"
#include "net/NetworkEvents.h"

namespace Corvane::Project {

using namespace Engine;

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}

SkeinEventSystem::SkeinEventSystem(RoomClient& client) : client(client) {
    client.AddListener(this);
}

SkeinEventSystem::~SkeinEventSystem() {
    client.RemoveListener(this);
}

void SkeinEventSystem::ResetCounter() {
    uid = 0;
}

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
    Log::Info("[MP] Sending event: Size ({}/{}) bytes\n{}\n{}", json->size(), body.size(), entry->wireName, *json);
    return std::string(body.begin(), body.end());
}

std::optional<NetworkMessage> SkeinEventSystem::Decompress(const std::string& typeName, std::string_view body) {
    const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(typeName);
    if (!entry) {
        Log::Warning("[MP] Dropped a message of a class that is no network event");
        return std::nullopt;
    }
    const auto bytes = Inflate(Bytes(body), ChunkedEvent::MaxMessageBytes);
    if (!bytes) {
        Log::Warning("[MP] Dropped a message that does not inflate");
        return std::nullopt;
    }
    const std::string_view json(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    Log::Info("[MP] Dispatching event: {}\n{}", typeName, json);
    std::shared_ptr<const void> data = entry->read(json);
    if (!data) return std::nullopt;
    return NetworkMessage{entry->type, std::move(data)};
}

bool SkeinEventSystem::SendEvent(const NetworkMessage& message, bool cached, const std::vector<std::int32_t>& targets) {
    std::string typeName;
    const std::optional<std::string> body = Compress(message, typeName);
    if (!body) return false;
    const std::uint32_t n = uid++;
    const std::uint32_t id = std::uint32_t(client.LocalPlayer().actor - 1) * 65'536u + n;
    const RoomClient::EventOptions options{targets, cached ? Rooms::CacheOption::Add : Rooms::CacheOption::None};
    bool allSent = true;
    for (const ChunkedEvent& chunk : ChunkedEvent::Cut(id, typeName, *body)) {
        if (!client.RaiseEvent(static_cast<std::uint8_t>(SkeinEventCodes::ChunkedEvent), chunk.Write(), options)) {
            Log::Error("Unable to send chunk! Id: {}; Index: {}", id, chunk.chunkIndex);
            allSent = false;
        }
    }
    return allSent;
}

void SkeinEventSystem::ClearCache() {
    client.RaiseEvent(static_cast<std::uint8_t>(SkeinEventCodes::ClearCache), {},
                      {.targets = {0}, .cache = Rooms::CacheOption::Remove});
}

void SkeinEventSystem::OnPlayerLeft(const RoomClient::Player& player) {
    assembler.Forget(player.actor);
}

void SkeinEventSystem::OnEvent(const RoomClient::Event& event) {
    if (event.code != static_cast<std::uint8_t>(SkeinEventCodes::ChunkedEvent)) return;
    std::optional<ChunkedEvent> chunk = ChunkedEvent::Read(event.payload);
    if (!chunk) {
        Log::Warning("[MP] Dropped a damaged chunk from actor {}", event.sender);
        return;
    }
    Log::Info("[MP] Received chunk: {}:{}/{}\n{} bytes\n{}", chunk->uid, chunk->chunkIndex, chunk->totalChunks,
              chunk->buffer.size(), chunk->assemblyQualifiedTypeName);
    const std::optional<ChunkAssembler::Message> whole = assembler.Add(event.sender, std::move(*chunk));
    if (!whole) return;
    const std::optional<NetworkMessage> message = Decompress(whole->typeName, whole->body);
    if (!message) return;
    // Kept over nested dispatches: a handler may cause none, but the stamp must be the one of its own message.
    auto outer = std::exchange(stamp, EventStamp{event.sender, event.senderUserId, event.senderWasMaster});
    try {
        subscriptions.Dispatch(*message);
    } catch (...) {
        stamp = std::move(outer);
        throw;
    }
    stamp = std::move(outer);
}

}
