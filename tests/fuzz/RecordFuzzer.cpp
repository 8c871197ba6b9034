// Feeds arbitrary bytes to the reader of single records, as the room service gets them from its clients:
// `tests/fuzz/run [seconds]`.

#include "engine/net/RoomProtocol.h"

using namespace Corvane::Engine::Rooms;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Message message;
    try {
        message = Decode({reinterpret_cast<const char*>(data), size});
    } catch (const ProtocolError&) {
        return 0;
    }
    // What was read writes back as a record that reads the same.
    const std::string again = Encode(message);
    if (Encode(Decode(again)) != again) __builtin_trap();
    return 0;
}
