/*
 * Deflate compresses in a single zlib call into a buffer sized beforehand, while Inflate collects
 * its result chunk by chunk, as a raw stream does not tell its length. A stream that can't be set
 * up throws, and damaged input returns none.
 */
#include "engine/core/data/Deflate.h"

#include <array>
#include <memory>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

namespace Corvane::Engine {

namespace {

// A negative window size is how zlib is asked for a raw stream.
constexpr int RawWindowBits = -MAX_WBITS;
constexpr int MemoryLevel = 8;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

}

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes, DeflateLevel level) {
    z_stream stream{};
    const int zlibLevel = level == DeflateLevel::Best ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION;
    if (deflateInit2(&stream, zlibLevel, Z_DEFLATED, RawWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // Made only once the stream is set up; from here it frees zlib's state on every way out, also
    // when a vector throws.
    const StreamGuard guard(&stream, deflateEnd);

    // The bound depends on the level and window, so it is asked after the setup. It covers the
    // worst case, which lets one Z_FINISH call complete the stream.
    std::vector<std::uint8_t> compressed(deflateBound(&stream, bytes.size()));
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    deflate(&stream, Z_FINISH);
    compressed.resize(stream.total_out);
    return compressed;
}

std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> compressed, std::size_t maxBytes,
                                                 std::size_t* produced) {
    z_stream stream{};
    if (inflateInit2(&stream, RawWindowBits) != Z_OK) throw std::bad_alloc();
    const StreamGuard guard(&stream, inflateEnd);
    stream.next_in = compressed.data();
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16384> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        // When the input ends too early, a call that can make no more progress returns
        // Z_BUF_ERROR, and that ends the loop.
        status = inflate(&stream, Z_NO_FLUSH);
        if (produced) *produced = stream.total_out;
        // Checked before the chunk is appended, so the result never outgrows maxBytes, however
        // much the stream would expand to.
        if ((status != Z_OK && status != Z_STREAM_END) || stream.total_out > maxBytes) return std::nullopt;
        bytes.insert(bytes.end(), chunk.begin(), chunk.end() - stream.avail_out);
    }
    return bytes;
}

}
