/*
 * Checks WebSocket framing with bytes built by hand. ClientFrame makes masked frames, and Read
 * feeds them to a Reader in pieces of a chosen size and turns its events into short strings, so
 * that a test can compare the whole sequence at once. The upgrade test spoils one part of a good
 * request at a time, and the last test builds the same server frame in two ways and compares the
 * bytes.
 */
#include "rooms/WebSocket.h"

#include <gtest/gtest.h>

namespace Corvane::Rooms::WebSocket {
namespace {

/// A client's frame, masked with `key`.
std::string ClientFrame(std::uint8_t first, std::string_view payload, std::uint32_t key = 0x9c3a51e7) {
    // `first` is the whole first byte: its top bit marks the last frame of a message and its low
    // four bits are the opcode. So 0x82 is a whole binary message, and 0x01 opens a text in
    // pieces.
    std::string frame{char(first)};
    // The length takes its shortest form, beside the mask bit 0x80. A payload of 300 gives 0x80 |
    // 126, then 0x01 and 0x2c, the high byte first.
    if (payload.size() < 126) {
        frame += char(0x80 | payload.size());
    } else if (payload.size() < 65536) {
        frame += char(0x80 | 126);
        frame += char(payload.size() >> 8);
        frame += char(payload.size());
    } else {
        frame += char(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8) frame += char(std::uint64_t(payload.size()) >> shift);
    }
    const char mask[4] = {char(key >> 24), char(key >> 16), char(key >> 8), char(key)};
    frame.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i) frame += char(payload[i] ^ mask[i % 4]);
    return frame;
}

/// What the reader makes of the bytes when they arrive in pieces of `step` bytes.
std::vector<std::string> Read(const std::string& bytes, std::size_t step, std::size_t maxMessage = 1 << 16) {
    Reader reader;
    reader.maxMessageBytes = maxMessage;
    std::vector<std::string> seen;
    // The pieces come from a copy, so `bytes` stays as it was whatever Feed does with its input,
    // and the caller can read it again at another step.
    std::string copy = bytes;
    for (std::size_t at = 0; at < copy.size(); at += step) {
        reader.Feed(copy.data() + at, std::min(step, copy.size() - at), [&](const Reader::Event& event) {
            // Indexed by `event.kind`, so the order must be that of the reader's kinds.
            static const char* names[] = {"message", "piece", "too large", "ping", "pong", "close", "error"};
            std::string text = names[event.kind];
            if (!event.payload.empty()) text += " " + std::string(event.payload);
            if (event.closeCode) text += " " + std::to_string(event.closeCode);
            seen.push_back(text);
            return true;
        });
    }
    return seen;
}

TEST(WebSocketReader, ReadsMaskedFramesInAnyPieces) {
    const std::string large(70'000, 'L');
    // The text is split inside the two bytes of its last letter, with a pong between the halves.
    // The reader must keep the unfinished message, and judge its UTF-8, across both.
    const std::string bytes = ClientFrame(0x82, "one") + ClientFrame(0x89, "are you there") +
                              ClientFrame(0x01, "caf\xc3") + ClientFrame(0x8a, "") + ClientFrame(0x80, "\xa9!") +
                              ClientFrame(0x82, std::string(300, 'm')) + ClientFrame(0x82, "") +
                              ClientFrame(0x88, "\x03\xe8"
                                                "bye");
    const std::vector<std::string> expected{"message one",
                                            "ping are you there",
                                            "piece",
                                            "pong",
                                            "message caf\xc3\xa9!",
                                            "message " + std::string(300, 'm'),
                                            "message",
                                            "close 1000"};
    for (const std::size_t step : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), bytes.size()}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Read(bytes, step), expected);
    }
    // A message beyond the limit is dropped, and the next one read.
    EXPECT_EQ(Read(ClientFrame(0x82, large) + ClientFrame(0x82, "next"), 4096, 1000),
              (std::vector<std::string>{"too large", "message next"}));
    // Here the limit is passed midway: 2 bytes are accepted, then 2000 more go over 1000. The
    // reader must forget the open message as well, or the next 0x82 would break in on it and be an
    // error.
    EXPECT_EQ(Read(ClientFrame(0x02, "ab") + ClientFrame(0x80, std::string(2000, 'c')) + ClientFrame(0x82, "next"), 100,
                   1000),
              (std::vector<std::string>{"piece", "too large", "message next"}));
}

TEST(WebSocketReader, StopsAtTheFirstBrokenRule) {
    struct Case {
        std::string name, bytes, event;
    };
    // Broken framing gives 1002 and bad UTF-8 gives 1007. A close code is two bytes, the high one
    // first: 0x03 0xee is 3 * 256 + 238 = 1006. The long control frame has 126 bytes, one more
    // than such a frame may carry.
    const std::vector<Case> cases{
        {"no mask", std::string("\x82\x01x", 3), "error 1002"},
        {"a reserved bit", ClientFrame(0x92, "x"), "error 1002"},
        {"an unknown opcode", ClientFrame(0x8b, "x"), "error 1002"},
        {"a control frame in pieces", ClientFrame(0x09, ""), "error 1002"},
        {"a long control frame", ClientFrame(0x8a, std::string(126, 'x')), "error 1002"},
        {"a continuation of nothing", ClientFrame(0x80, "x"), "error 1002"},
        {"text that breaks off", ClientFrame(0x81, "caf\xc3"), "error 1007"},
        {"an overlong character", ClientFrame(0x81, "\xc0\xaf"), "error 1007"},
        {"a surrogate", ClientFrame(0x81, "\xed\xa0\x80"), "error 1007"},
        {"beyond the last character", ClientFrame(0x81, "\xf4\x90\x80\x80"), "error 1007"},
        {"a close of one byte", ClientFrame(0x88, "\x03"), "error 1002"},
        {"a code kept for the protocol", ClientFrame(0x88, "\x03\xee"), "error 1002"},
        {"a code never given out", ClientFrame(0x88, "\x13\x88"), "error 1002"},
        {"a reason that is not UTF-8", ClientFrame(0x88, "\x03\xe8\xff"), "error 1007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is read after it.
        EXPECT_EQ(Read(c.bytes + ClientFrame(0x82, "after"), 1), std::vector<std::string>{c.event});
    }
    // A new message may not begin while one in pieces is still open.
    EXPECT_EQ(Read(ClientFrame(0x02, "a") + ClientFrame(0x82, "b"), 5),
              (std::vector<std::string>{"piece", "error 1002"}));
    EXPECT_EQ(Read(ClientFrame(0x88, ""), 1), std::vector<std::string>{"close"});
    EXPECT_EQ(Read(ClientFrame(0x88, "\x0f\xa0"), 1), std::vector<std::string>{"close 4000"});
}

TEST(WebSocketUpgrade, AnswersTheKeyAndRefusesWhatIsNoUpgrade) {
    // The wanted words stand in mixed case or second in a list, so comparing whole header values
    // would refuse this request.
    const std::string good = "GET / HTTP/1.1\r\nHost: x\r\nUpgrade: WebSocket\r\nConnection: keep-alive, Upgrade\r\n"
                             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                             "Sec-WebSocket-Protocol: chat, cremio-rooms\r\n\r\n";
    const Upgrade upgrade = ReadUpgrade(good, "cremio-rooms");
    ASSERT_TRUE(upgrade.ok);
    EXPECT_NE(upgrade.answer.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos);
    EXPECT_NE(upgrade.answer.find("Sec-WebSocket-Protocol: cremio-rooms\r\n"), std::string::npos);

    const auto replace = [&](std::string_view from, std::string_view to) {
        std::string request = good;
        // `from` must occur in the request: otherwise find gives npos and string::replace throws.
        request.replace(request.find(from), from.size(), to);
        return ReadUpgrade(request, "cremio-rooms");
    };
    EXPECT_FALSE(replace("GET", "POST").ok);
    EXPECT_FALSE(replace("Upgrade: WebSocket", "Upgrade: h2c").ok);
    EXPECT_FALSE(replace("dGhlIHNhbXBsZSBub25jZQ==", "short").ok);
    EXPECT_FALSE(replace("chat, cremio-rooms", "chat").ok);
    const Upgrade oldVersion = replace("Version: 13", "Version: 8");
    EXPECT_FALSE(oldVersion.ok);
    EXPECT_TRUE(oldVersion.answer.starts_with("HTTP/1.1 426"));
}

TEST(WebSocketFrames, TheServersFramesCarryTheirLengthUnmasked) {
    // The sizes lie on both sides of 126 and 65536, where the header grows from 2 bytes to 4 and
    // then to 10.
    for (const std::size_t size :
         {std::size_t(0), std::size_t(125), std::size_t(126), std::size_t(65535), std::size_t(65536)}) {
        // Six bytes are there already, then room for the longest header, then the payload.
        // CloseFrameAt must leave the first six alone and close up the room that the header does
        // not fill.
        std::string out = "before";
        out.append(MaxHeaderBytes, '\0');
        out.append(size, 'p');
        CloseFrameAt(out, 6);
        const std::size_t header = size < 126 ? 2 : size < 65536 ? 4 : 10;
        ASSERT_EQ(out.size(), 6 + header + size);
        EXPECT_EQ(std::uint8_t(out[6]), 0x82);
        EXPECT_EQ(std::uint8_t(out[7]) & 0x80, 0) << "a server does not mask";
        EXPECT_EQ(out.substr(6 + header), std::string(size, 'p'));

        std::string front(MaxHeaderBytes, '\0');
        front.append(size, 'p');
        // The frame's start is returned, since a short header leaves unused room before it.
        const std::size_t at = CloseFrameBefore(front, 0);
        EXPECT_EQ(front.substr(at), out.substr(6));
    }
}

}
}
