// Feeds arbitrary bytes to the room service's side of WebSocket, as a client on the internet could send them: the
// upgrade's request, then frames, cut where the first byte says. `tests/fuzz/run [seconds]`.

#include "rooms/WebSocket.h"

#include <algorithm>
#include <string>

using namespace Corvane::Rooms::WebSocket;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end != std::string_view::npos && end + 4 <= MaxRequestBytes) {
        const Upgrade upgrade = ReadUpgrade(bytes.substr(0, end + 4), "cremio-rooms");
        if (!upgrade.answer.starts_with("HTTP/1.1 ")) __builtin_trap();
    }
    // The frames, in pieces of the size that the first byte gives.
    std::string frames(bytes);
    Reader reader;
    reader.maxMessageBytes = 4096;
    const std::size_t step = std::max<std::size_t>(1, data[0]);
    bool ended = false;
    for (std::size_t at = 0; at < frames.size(); at += step) {
        reader.Feed(frames.data() + at, std::min(step, frames.size() - at), [&](const Reader::Event& event) {
            // Nothing is read once the connection is to close, and no message is larger than the limit.
            if (ended || event.payload.size() > std::max<std::size_t>(reader.maxMessageBytes, 125)) __builtin_trap();
            if (event.kind == Reader::Event::Close || event.kind == Reader::Event::Error) ended = true;
            if (event.kind == Reader::Event::Error && event.closeCode != ProtocolError &&
                event.closeCode != InvalidData)
                __builtin_trap();
            return true;
        });
    }
    return 0;
}
