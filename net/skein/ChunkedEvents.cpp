/*
 * Cuts a compressed message body into numbered records, turns each record into bytes and back, and
 * joins the records again on the receiving side. Cut and Write serve the sender, Read and
 * ChunkAssembler::Add the receiver. Add runs Trim whenever a message is still incomplete, so that
 * the bounds for one sender hold after each piece. The pending map is ordered by sender first and
 * uid second, which lets one sender's messages be walked as a single run.
 */
#include "net/skein/ChunkedEvents.h"

#include <algorithm>
#include <cstring>

namespace Corvane::Project {

namespace {

template <class T> void Put(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// On short input neither the view nor the value is touched, so a caller can simply give up.
template <class T> bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof value) return false;
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

}

std::string ChunkedEvent::Write() const {
    std::string out;
    Put(out, uid);
    Put(out, chunkIndex);
    Put(out, totalChunks);
    // The low group goes first, and the high bit says that another follows: a length of 300 is
    // written as 0xAC 0x02. A length of 0 still writes one zero byte, which Read expects.
    for (std::size_t size = assemblyQualifiedTypeName.size();; size >>= 7) {
        out += static_cast<char>((size & 0x7f) | (size >= 0x80 ? 0x80 : 0));
        if (size < 0x80) break;
    }
    out += assemblyQualifiedTypeName;
    Put(out, static_cast<std::int32_t>(buffer.size()));
    out += buffer;
    return out;
}

std::optional<ChunkedEvent> ChunkedEvent::Read(std::string_view in) {
    ChunkedEvent chunk;
    if (!Take(in, chunk.uid) || !Take(in, chunk.chunkIndex) || !Take(in, chunk.totalChunks)) return std::nullopt;
    if (chunk.totalChunks < 1 || chunk.totalChunks > MaxChunks || chunk.chunkIndex < 0 ||
        chunk.chunkIndex >= chunk.totalChunks)
        return std::nullopt;
    std::size_t nameLength = 0;
    for (int shift = 0;; shift += 7) {
        std::uint8_t byte = 0;
        // Five groups are the most that is read, so a run of continuation bits cannot shift past
        // the width of the length.
        if (shift > 28 || !Take(in, byte)) return std::nullopt;
        nameLength |= std::size_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
    }
    // The length is held against what is left of the record before anything is copied, as is the
    // payload's below.
    if (nameLength > MaxTypeNameLength || nameLength > in.size()) return std::nullopt;
    chunk.assemblyQualifiedTypeName = in.substr(0, nameLength);
    in.remove_prefix(nameLength);
    std::int32_t payloadLength = 0;
    if (!Take(in, payloadLength) || payloadLength < 0 || std::size_t(payloadLength) > ChunkSize ||
        std::size_t(payloadLength) > in.size())
        return std::nullopt;
    chunk.buffer = in.substr(0, payloadLength);
    return chunk;
}

std::vector<ChunkedEvent> ChunkedEvent::Cut(std::uint32_t uid, const std::string& typeName, std::string_view body) {
    // Rounds up: 64,000 bytes give 2 pieces and 64,001 give 3. An empty body still gives one empty
    // piece, since a message without pieces would never arrive.
    const auto total = static_cast<std::int32_t>(std::max<std::size_t>(1, (body.size() + ChunkSize - 1) / ChunkSize));
    std::vector<ChunkedEvent> chunks;
    for (std::int32_t i = 0; i < total; ++i)
        chunks.push_back({uid, i, total, typeName, std::string(body.substr(i * ChunkSize, ChunkSize))});
    return chunks;
}

std::optional<ChunkAssembler::Message> ChunkAssembler::Add(std::int32_t sender, ChunkedEvent chunk) {
    const Key key{sender, chunk.uid};
    auto found = pending.find(key);
    if (found == pending.end()) {
        // The first piece to arrive, whichever index it has, fixes the name and the total that the
        // later ones must match. The order number is what Trim tells age by.
        found = pending.emplace(key, Aggregate{chunk.assemblyQualifiedTypeName, chunk.totalChunks, {}, 0, nextOrder++})
                    .first;
    }
    Aggregate& aggregate = found->second;
    if (aggregate.typeName != chunk.assemblyQualifiedTypeName || aggregate.total != chunk.totalChunks) {
        pending.erase(found);
        return std::nullopt;
    }
    // A piece that came twice counts once.
    if (!aggregate.pieces.contains(chunk.chunkIndex)) {
        aggregate.bytes += chunk.buffer.size();
        aggregate.pieces.emplace(chunk.chunkIndex, std::move(chunk.buffer));
    }
    if (aggregate.pieces.size() < std::size_t(aggregate.total)) {
        Trim(sender);
        return std::nullopt;
    }
    Message message{std::move(aggregate.typeName), {}};
    message.body.reserve(aggregate.bytes);
    // The map is sorted by index, so the order of arrival doesn't matter. That as many pieces as
    // the total means a whole message rests on Read having refused indexes outside it.
    for (const auto& [index, piece] : aggregate.pieces) message.body += piece;
    pending.erase(key);
    return message;
}

void ChunkAssembler::Trim(std::int32_t sender) {
    // The oldest unfinished messages of this sender give way first.
    for (;;) {
        std::size_t count = 0, bytes = 0;
        auto oldest = pending.end();
        // The uid 0 is the lowest key a sender can have, so the walk starts at his first message
        // and ends at the next sender's.
        for (auto at = pending.lower_bound({sender, 0}); at != pending.end() && at->first.first == sender; ++at) {
            ++count;
            bytes += at->second.bytes;
            if (oldest == pending.end() || at->second.order < oldest->second.order) oldest = at;
        }
        // A sender with nothing pending returns here, so the erase below always has an entry to
        // take. The message just added to may itself be the one that goes.
        if (count <= MaxPendingPerSender && bytes <= MaxPendingBytesPerSender) return;
        pending.erase(oldest);
    }
}

void ChunkAssembler::Forget(std::int32_t sender) {
    std::erase_if(pending, [&](const auto& entry) { return entry.first.first == sender; });
}

}
