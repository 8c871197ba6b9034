#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The server's side of WebSocket: the upgrade, and frames as a client sends them (masked) and as the server sends
/// them (not), with the protocol's rules enforced on what arrives.
namespace Corvane::Rooms::WebSocket {

enum class Opcode : std::uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

constexpr std::uint16_t NormalClosure = 1000;
constexpr std::uint16_t ProtocolError = 1002;
constexpr std::uint16_t InvalidData = 1007;
constexpr std::uint16_t PolicyViolation = 1008;

/// Of the request that asks for the upgrade; a longer one is refused.
constexpr std::size_t MaxRequestBytes = 8 * 1024;
/// Of a frame that the server sends: room kept before a batch for its header.
constexpr std::size_t MaxHeaderBytes = 10;

/// A close code that a peer may not send: those the protocol keeps for itself and those it never gave out.
bool IsForbiddenCloseCode(unsigned code);

struct Upgrade {
    bool ok = false;
    /// What to send back: the switch of protocols, or the refusal, to be followed by the end of the connection.
    std::string answer;
};
/// Reads a whole request, up to and with its blank line; `protocol` is the subprotocol spoken.
Upgrade ReadUpgrade(std::string_view request, std::string_view protocol);

/// Appends one whole unmasked frame.
void AppendFrame(std::string& out, Opcode opcode, std::string_view payload);
/// `out` holds, from `start`, `MaxHeaderBytes` kept for a header and then a binary message's payload: writes the
/// header and closes the gap.
void CloseFrameAt(std::string& out, std::size_t start);
/// The same, but with the header written right before the payload, leaving the gap before it: answers where the frame
/// starts.
std::size_t CloseFrameBefore(std::string& out, std::size_t start);

/// Whether bytes, which may arrive in any pieces, are UTF-8.
class Utf8Check {
public:
    bool Feed(std::string_view bytes);
    /// At a character's boundary.
    bool Whole() const { return needed == 0; }
    void Reset() { *this = {}; }

private:
    int needed = 0;
    unsigned char low = 0x80, high = 0xbf;
};

/// Reads a client's frames from bytes in any pieces, unmasking them in place.
class Reader {
public:
    struct Event {
        enum Kind {
            /// A whole data message.
            Message,
            /// A data frame that does not end its message.
            Piece,
            /// The message being read is beyond `maxMessageBytes`; the rest of it is dropped.
            TooLarge,
            Ping,
            Pong,
            /// The peer closes; `closeCode` is what to answer (0: a close without a code).
            Close,
            /// The peer broke the protocol; close with `closeCode`.
            Error,
        } kind;
        std::string_view payload;
        std::uint16_t closeCode = 0;
    };

    std::size_t maxMessageBytes = 64 * 1024;

    /// Calls `handle(const Event&)` for each event, until it answers false, or after a `Close` or an `Error`, after
    /// which nothing more is read.
    template <class Handle> void Feed(char* data, std::size_t size, Handle&& handle) {
        while (!stopped) {
            Event event{};
            if (!Next(data, size, event)) return;
            if (event.kind == Event::Close || event.kind == Event::Error) stopped = true;
            if (!handle(static_cast<const Event&>(event))) return;
        }
    }

private:
    /// Consumes bytes until one event is had; false when they run out first.
    bool Next(char*& data, std::size_t& size, Event& event);
    bool Fail(Event& event, std::uint16_t code);

    bool stopped = false;
    // The frame's header as it arrives.
    unsigned char header[14] = {};
    std::size_t headerBytes = 0;
    bool inFrame = false;
    // The frame being read.
    Opcode opcode = Opcode::Continuation;
    bool final = false;
    unsigned char mask[4] = {};
    std::size_t maskAt = 0;
    std::uint64_t left = 0;
    // The data message being read.
    bool inMessage = false;
    bool text = false;
    bool discarding = false;
    Utf8Check utf8;
    std::string message, control;
};

}
