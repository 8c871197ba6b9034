// Feeds arbitrary chunk records to the chunk reader and the assembler: `tests/fuzz/run [seconds]`.

#include "net/skein/ChunkedEvents.h"

using namespace Corvane::Project;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ChunkAssembler assembler;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<ChunkedEvent> chunk = ChunkedEvent::Read(bytes);
    if (!chunk) return 0;
    Require(chunk->chunkIndex >= 0 && chunk->chunkIndex < chunk->totalChunks);
    Require(chunk->totalChunks <= ChunkedEvent::MaxChunks && chunk->buffer.size() <= ChunkedEvent::ChunkSize);
    // What is read writes back as a record that reads the same.
    const auto again = ChunkedEvent::Read(chunk->Write());
    Require(again && *again == *chunk && again->buffer == chunk->buffer);
    const auto whole = assembler.Add(size % 3, *chunk);
    Require(!whole || whole->body.size() <= std::size_t(chunk->totalChunks) * ChunkedEvent::ChunkSize);
    Require(assembler.PendingCount() <= 3 * ChunkAssembler::MaxPendingPerSender);
    return 0;
}
