// Feeds arbitrary bytes to the reader of batches, as a client gets them from the room service:
// `tests/fuzz/run [seconds]`.

#include "engine/net/RoomProtocol.h"

using namespace Corvane::Engine::Rooms;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> records;
    try {
        records = SplitBatch(bytes);
    } catch (const ProtocolError&) {
        return 0;
    }
    std::string batch;
    for (const std::string_view record : records) {
        if (record.data() < bytes.data() || record.data() + record.size() > bytes.data() + bytes.size())
            __builtin_trap();
        AppendToBatch(batch, record);
        try {
            Decode(record);
        } catch (const ProtocolError&) {
        }
    }
    // The records put back together are a batch that splits the same.
    if (SplitBatch(batch) != records) __builtin_trap();
    return 0;
}
