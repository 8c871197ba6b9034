/*
 * Answers a client's upgrade request, turns the bytes that follow into events, and puts headers on
 * the frames that go back. It holds no socket: input comes as views and buffers, output goes into
 * strings. `Reader::Next` is a state machine whose members carry a half-read header, frame or
 * message over to the next call, so the input may be cut anywhere; `Reader::Feed` calls it until
 * the bytes run out, the handler declines or a `Close` or `Error` ends reading. The sending side
 * keeps no state: the three frame functions share `WriteHeader` and differ in where the payload
 * already lies.
 */
#include "rooms/WebSocket.h"

#include <algorithm>
#include <cstring>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <vector>

namespace Corvane::Rooms::WebSocket {

namespace {

/// Joined to the client's key for the answer's, as the protocol fixes it.
constexpr std::string_view AcceptSuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// Folds ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    // The sizes are compared first, since `std::equal` here would read past the end of a shorter
    // `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// Whether a comma-separated list has the token.
bool ListHas(std::string_view list, std::string_view token) {
    // For "keep-alive, Upgrade" and "upgrade", the first round compares "keep-alive", the second
    // the trimmed "Upgrade", which matches without regard to case. An empty list has no token,
    // which is how a missing header fails in `ReadUpgrade`.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (SameText(Trim(list.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// `extra` holds whole header lines, each with its own line end, because the next header follows it
// directly.
std::string Refusal(std::string_view status, std::string_view extra = {}) {
    return "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(extra) +
           "Connection: close\r\nContent-Length: 0\r\n\r\n";
}

/// Sixteen bytes in base64, as the key must be.
bool IsKey(std::string_view key) {
    // Sixteen bytes are five groups of three and one left over: 5 * 4 + 4 = 24 characters, the
    // last two being padding.
    if (key.size() != 24 || !key.ends_with("==")) return false;
    return std::all_of(key.begin(), key.end() - 2, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    });
}

}

bool IsForbiddenCloseCode(unsigned code) {
    // What passes is 1000 to 1003, 1007 to 1014 and 3000 to 4999.
    return code < 1000 || code == 1004 || code == 1005 || code == 1006 || (code >= 1015 && code < 3000) || code >= 5000;
}

Upgrade ReadUpgrade(std::string_view request, std::string_view protocol) {
    const std::size_t lineEnd = request.find("\r\n");
    const std::string_view line = request.substr(0, lineEnd);
    // "GET / HTTP/1.1" has 14 characters. Without the size test "GET HTTP/1.1" would pass, its one
    // space serving both the start and the end.
    if (!line.starts_with("GET ") || !(line.ends_with(" HTTP/1.1")) || line.size() < 14)
        return {false, Refusal("400 Bad Request")};
    std::string_view upgrade, connection, key, version, protocols, host;
    bool hasProtocols = false;
    for (std::string_view rest = request.substr(lineEnd + 2); !rest.empty();) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view header = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        if (header.empty()) break;
        const std::size_t colon = header.find(':');
        if (colon == std::string_view::npos || colon == 0) return {false, Refusal("400 Bad Request")};
        const std::string_view name = header.substr(0, colon), value = Trim(header.substr(colon + 1));
        if (SameText(name, "Upgrade"))
            upgrade = value;
        else if (SameText(name, "Connection"))
            connection = value;
        else if (SameText(name, "Sec-WebSocket-Key"))
            key = value;
        else if (SameText(name, "Sec-WebSocket-Version"))
            version = value;
        else if (SameText(name, "Host"))
            host = value;
        else if (SameText(name, "Sec-WebSocket-Protocol")) {
            // Noted apart from the match, so that a client that offers no subprotocol is accepted
            // while one that offers only others is refused. The offers may be spread over several
            // headers; one that matches is enough.
            hasProtocols = true;
            if (ListHas(value, protocol)) protocols = value;
        }
    }
    if (!ListHas(upgrade, "websocket") || !ListHas(connection, "upgrade") || host.empty() || !IsKey(key))
        return {false, Refusal("400 Bad Request")};
    if (version != "13") return {false, Refusal("426 Upgrade Required", "Sec-WebSocket-Version: 13\r\n")};
    if (hasProtocols && protocols.empty()) return {false, Refusal("400 Bad Request")};

    std::string joined(key);
    joined += AcceptSuffix;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
    char accept[32] = {};
    // The 20 bytes of the digest become 28 characters and a terminating zero, which fit in 32 and
    // let `accept` be appended as a C string.
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(accept), digest, SHA_DIGEST_LENGTH);
    std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                         "Sec-WebSocket-Accept: ";
    answer += accept;
    answer += "\r\n";
    if (hasProtocols) answer += "Sec-WebSocket-Protocol: " + std::string(protocol) + "\r\n";
    answer += "\r\n";
    return {true, std::move(answer)};
}

namespace {

/// Writes the header of an unmasked final frame into `to`; answers its size.
std::size_t WriteHeader(char* to, Opcode opcode, std::size_t payload) {
    // The high bit marks the frame as final. The mask bit of the second byte stays clear, as a
    // server's frames must have it.
    to[0] = char(0x80 | std::uint8_t(opcode));
    if (payload < 126) {
        to[1] = char(payload);
        return 2;
    }
    // The length goes out high byte first: 300 is written as 126, 1, 44, a header of four bytes.
    if (payload < 65536) {
        to[1] = char(126);
        to[2] = char(payload >> 8);
        to[3] = char(payload);
        return 4;
    }
    to[1] = char(127);
    for (int i = 0; i < 8; ++i) to[2 + i] = char(std::uint64_t(payload) >> (56 - 8 * i));
    return 10;
}

}

void AppendFrame(std::string& out, Opcode opcode, std::string_view payload) {
    char header[MaxHeaderBytes];
    out.append(header, WriteHeader(header, opcode, payload.size()));
    out += payload;
}

void CloseFrameAt(std::string& out, std::size_t start) {
    const std::size_t payload = out.size() - start - MaxHeaderBytes;
    char* at = out.data() + start;
    const std::size_t header = WriteHeader(at, Opcode::Binary, payload);
    if (header == MaxHeaderBytes) return;
    // The regions may overlap, hence memmove. With a payload of 300 bytes the header takes 4 of
    // the 10 kept, so the payload moves down by 6 and the string shrinks by 6.
    std::memmove(at + header, at + MaxHeaderBytes, payload);
    out.resize(out.size() - (MaxHeaderBytes - header));
}

std::size_t CloseFrameBefore(std::string& out, std::size_t start) {
    const std::size_t payload = out.size() - start - MaxHeaderBytes;
    char header[MaxHeaderBytes];
    const std::size_t size = WriteHeader(header, Opcode::Binary, payload);
    // A payload of 300 bytes needs 4 bytes of header, so the frame starts at `start` + 6. Nothing
    // is moved or cut off: the caller must skip the bytes before the answered position.
    const std::size_t at = start + MaxHeaderBytes - size;
    std::memcpy(out.data() + at, header, size);
    return at;
}

bool Utf8Check::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (needed == 0) {
            if (b < 0x80) continue;
            // `low` and `high` bound the next byte only. The cases below narrow them to keep out
            // overlong forms (after e0 and f0), surrogates (after ed) and values above U+10FFFF
            // (after f4): ed a0 is refused because a0 is above 9f.
            low = 0x80, high = 0xbf;
            if (b >= 0xc2 && b <= 0xdf)
                needed = 1;
            else if (b == 0xe0)
                needed = 2, low = 0xa0;
            else if (b == 0xed)
                needed = 2, high = 0x9f;
            else if (b >= 0xe1 && b <= 0xef)
                needed = 2;
            else if (b == 0xf0)
                needed = 3, low = 0x90;
            else if (b >= 0xf1 && b <= 0xf3)
                needed = 3;
            else if (b == 0xf4)
                needed = 3, high = 0x8f;
            else
                return false;
        } else {
            if (b < low || b > high) return false;
            low = 0x80, high = 0xbf;
            --needed;
        }
    }
    // True may still mean that a character is unfinished, as after e2 82 of e2 82 ac; `Whole`
    // tells that at the end of the text.
    return true;
}

namespace {

/// XORs the bytes with the mask, from its byte `at` on: eight bytes at a time, as most of a payload is.
void Unmask(char* data, std::size_t size, const unsigned char mask[4], std::size_t at) {
    unsigned char rotated[8];
    // The mask is turned so that its first byte fits `data[0]`: with `at` = 5, `rotated` starts
    // with `mask[1]`. Eight is a multiple of four, so the same word serves each step.
    for (int i = 0; i < 8; ++i) rotated[i] = mask[(at + i) & 3];
    std::uint64_t wide;
    std::memcpy(&wide, rotated, 8);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        word ^= wide;
        std::memcpy(data + i, &word, 8);
    }
    for (; i < size; ++i) data[i] ^= char(rotated[i & 7]);
}

}

bool Reader::Fail(Event& event, std::uint16_t code) {
    event.kind = Event::Error;
    event.closeCode = code;
    // True means that an event is ready, not that all is well; `Feed` stops reading when it sees
    // the `Error`.
    return true;
}

bool Reader::Next(char*& data, std::size_t& size, Event& event) {
    for (;;) {
        if (!inFrame) {
            // The header: two bytes, then its length's and the mask's.
            std::size_t needed = 2;
            for (;;) {
                if (headerBytes >= 2) {
                    const unsigned code = header[1] & 0x7f;
                    // Known only once the second byte is in; at most 2 + 8 + 4 = 14, the size of
                    // `header`.
                    needed = 2 + (code == 126 ? 2 : code == 127 ? 8 : 0) + ((header[1] & 0x80) ? 4 : 0);
                }
                if (headerBytes >= needed) break;
                if (size == 0) return false;
                header[headerBytes++] = static_cast<unsigned char>(*data++);
                --size;
            }
            headerBytes = 0;
            final = header[0] & 0x80;
            opcode = Opcode(header[0] & 0x0f);
            // These bits belong to extensions, and the answer to the upgrade agrees to none.
            if (header[0] & 0x70) return Fail(event, ProtocolError);
            if (!(header[1] & 0x80)) return Fail(event, ProtocolError);
            const unsigned code = header[1] & 0x7f;
            std::size_t at = 2;
            if (code == 126) {
                left = std::uint64_t(header[2]) << 8 | header[3];
                at = 4;
            } else if (code == 127) {
                left = 0;
                for (int i = 0; i < 8; ++i) left = left << 8 | header[2 + i];
                // The protocol forbids the top bit. Refusing it also keeps the sum with
                // `message.size()` below from wrapping round.
                if (left >> 63) return Fail(event, ProtocolError);
                at = 10;
            } else {
                left = code;
            }
            std::memcpy(mask, header + at, 4);
            maskAt = 0;
            const bool isControl = std::uint8_t(opcode) >= 8;
            if (isControl) {
                if (opcode != Opcode::Close && opcode != Opcode::Ping && opcode != Opcode::Pong)
                    return Fail(event, ProtocolError);
                // Control frames may come between the pieces of a message, so they are gathered in
                // `control` and leave `message`, `inMessage` and `utf8` untouched.
                if (!final || left > 125) return Fail(event, ProtocolError);
                control.clear();
            } else if (opcode == Opcode::Continuation) {
                if (!inMessage) return Fail(event, ProtocolError);
            } else {
                if (opcode != Opcode::Text && opcode != Opcode::Binary) return Fail(event, ProtocolError);
                if (inMessage) return Fail(event, ProtocolError);
                inMessage = true;
                text = opcode == Opcode::Text;
                discarding = false;
                // What a large record left behind is not kept for the small ones that follow.
                if (message.capacity() > 4096) message = {};
                message.clear();
                utf8.Reset();
            }
            inFrame = true;
            // Judged by the announced length, before any payload is stored: with 60,000 bytes held
            // and a limit of 65,536, a frame of 6,000 is too large. `inFrame` is already set, so
            // the next call goes on with this frame's payload and drops it.
            if (!isControl && !discarding && message.size() + left > maxMessageBytes) {
                discarding = true;
                message = {};
                event.kind = Event::TooLarge;
                return true;
            }
        }

        // The payload, as much of it as is here.
        const std::size_t take = std::size_t(std::min<std::uint64_t>(left, size));
        Unmask(data, take, mask, maskAt);
        maskAt += take;
        const std::string_view piece(data, take);
        data += take;
        size -= take;
        left -= take;
        const bool isControl = std::uint8_t(opcode) >= 8;
        bool whole = false;
        if (isControl) {
            control += piece;
        } else {
            if (text && !utf8.Feed(piece)) return Fail(event, InvalidData);
            // A message of one frame that arrived whole is handed on where it lies.
            whole = message.empty() && final && left == 0 && opcode != Opcode::Continuation;
            if (!discarding && !whole) message += piece;
        }
        // `take` was the smaller of the two, so bytes still owed mean that the input is used up. A
        // frame without payload passes straight through.
        if (left > 0) return false;
        inFrame = false;

        if (isControl) {
            if (opcode == Opcode::Ping || opcode == Opcode::Pong) {
                event.kind = opcode == Opcode::Ping ? Event::Ping : Event::Pong;
                event.payload = control;
                return true;
            }
            // A close carries either nothing, which leaves `closeCode` at 0, or a code of two
            // bytes and perhaps a reason; 03 e8 is 1000.
            if (control.size() == 1) return Fail(event, ProtocolError);
            event.kind = Event::Close;
            if (control.size() >= 2) {
                const unsigned code = unsigned(std::uint8_t(control[0])) << 8 | std::uint8_t(control[1]);
                if (IsForbiddenCloseCode(code)) return Fail(event, ProtocolError);
                Utf8Check reason;
                if (!reason.Feed(std::string_view(control).substr(2)) || !reason.Whole())
                    return Fail(event, InvalidData);
                event.closeCode = std::uint16_t(code);
            }
            return true;
        }
        if (!final) {
            event.kind = Event::Piece;
            return true;
        }
        inMessage = false;
        if (text && !utf8.Whole()) return Fail(event, InvalidData);
        // `TooLarge` was already reported when the dropping began, so the end of the message makes
        // no event and the next header is read.
        if (discarding) continue;
        event.kind = Event::Message;
        // The view points into the caller's buffer or into `message`, which the next data message
        // clears, so a handler that needs the bytes for longer must copy them.
        event.payload = whole ? piece : std::string_view(message);
        return true;
    }
}

}
