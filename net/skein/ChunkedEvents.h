#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Project {

/// The room-event code of every game message; 0 only asks the room to forget its cache.
enum class SkeinEventCodes : std::uint8_t { ClearCache = 0, ChunkedEvent = 1 };

/// One piece of a game message, as it travels in one room event. A message is compact JSON, raw DEFLATE, cut into
/// pieces of at most `ChunkSize` bytes.
struct ChunkedEvent {
    static constexpr std::size_t ChunkSize = 32'000;
    /// What a peer may make us hold: more than any game message needs.
    static constexpr int MaxChunks = 64;
    static constexpr std::size_t MaxTypeNameLength = 512;
    static constexpr std::size_t MaxMessageBytes = 8 * 1024 * 1024;

    std::uint32_t uid = 0;
    std::int32_t chunkIndex = 0;
    std::int32_t totalChunks = 0;
    std::string assemblyQualifiedTypeName;
    std::string buffer;

    /// The buffer takes no part.
    bool operator==(const ChunkedEvent& other) const {
        return uid == other.uid && chunkIndex == other.chunkIndex && totalChunks == other.totalChunks &&
               assemblyQualifiedTypeName == other.assemblyQualifiedTypeName;
    }

    /// Little-endian: uid, index, total, the name's length in 7-bit groups, the name, the payload's length, the
    /// payload.
    std::string Write() const;
    /// None for a record that is cut short, lies about a length, or names an index outside its total. Bytes after the
    /// payload are ignored.
    static std::optional<ChunkedEvent> Read(std::string_view bytes);

    /// The pieces of one compressed body.
    static std::vector<ChunkedEvent> Cut(std::uint32_t uid, const std::string& typeName, std::string_view body);
};

/// Puts the pieces of messages back together, apart for each sender, so that no peer can finish or spoil another's
/// message, and within bounds, so that none can make us hold without end.
class ChunkAssembler {
public:
    static constexpr std::size_t MaxPendingPerSender = 16;
    static constexpr std::size_t MaxPendingBytesPerSender = 2 * 1024 * 1024;

    struct Message {
        std::string typeName;
        /// Still compressed.
        std::string body;
    };

    /// The whole message once its last piece has come. A piece that contradicts the others of its message drops the
    /// message.
    std::optional<Message> Add(std::int32_t sender, ChunkedEvent chunk);
    /// For a sender who has left: what it had begun is dropped.
    void Forget(std::int32_t sender);
    void Clear() { pending.clear(); }
    std::size_t PendingCount() const { return pending.size(); }

private:
    struct Aggregate {
        std::string typeName;
        std::int32_t total = 0;
        std::map<std::int32_t, std::string> pieces;
        std::size_t bytes = 0;
        std::uint64_t order = 0;
    };
    using Key = std::pair<std::int32_t, std::uint32_t>;

    void Trim(std::int32_t sender);

    std::map<Key, Aggregate> pending;
    std::uint64_t nextOrder = 0;
};

}
