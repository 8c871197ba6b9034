/*
 * Tests sending large network events in pieces: an event is written as JSON and deflated, cut into
 * numbered chunks, and put together again by the receiver. The first tests take cutting, reading
 * and assembling by themselves, and the later ones the step between an event object and its
 * compressed body with a class name. Much of the checking concerns bad input, since chunks and
 * names come from other peers: it must be turned down without an error or endless memory use.
 */
#include "engine/core/data/Deflate.h"
#include "net/NetworkEvents.h"
#include "net/skein/ChunkedEvents.h"
#include "net/skein/SkeinEventSystem.h"
#include "tests/support/EngineTest.h"

#include <cstring>
#include <gmock/gmock.h>

namespace Corvane::Project {
namespace {

TEST(ChunkedEvents, AreCutAtThirtyTwoThousandBytesAndReadBackWhateverFollows) {
    // An empty body still makes one chunk, so the receiver gets something to complete. 32,000
    // bytes just fit, and one byte more makes a second chunk that holds that single byte.
    for (const auto& [size, pieces] :
         std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {32'000, 1}, {32'001, 2}}) {
        const auto chunks = ChunkedEvent::Cut(7, "T", std::string(size, 'x'));
        ASSERT_EQ(chunks.size(), pieces);
        EXPECT_EQ(chunks.back().buffer.size(), size == 32'001 ? 1u : size);
    }
    // The id does not fit in 16 bits and the name is 200 characters long, so fields that are too
    // narrow would show up in the round trip.
    const ChunkedEvent chunk{65'536, 1, 2, std::string(200, 'n'), "payload"};
    // The zeros after the chunk stand for bytes that follow it in a buffer; reading must stop at
    // the stated lengths and not at the end of the data.
    const auto read = ChunkedEvent::Read(chunk.Write() + std::string(100, '\0'));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, chunk);
    EXPECT_EQ(read->buffer, "payload");
    // Lies about lengths or indices.
    std::string cut = chunk.Write();
    // One byte short, the payload no longer has the length it announces.
    cut.pop_back();
    EXPECT_FALSE(ChunkedEvent::Read(cut));
    // Four headers that cannot be right: an index equal to the total, a negative index, a total of
    // zero, and a total too large to accept.
    for (const ChunkedEvent& bad : {ChunkedEvent{1, 2, 2, "T", ""}, ChunkedEvent{1, -1, 2, "T", ""},
                                    ChunkedEvent{1, 0, 0, "T", ""}, ChunkedEvent{1, 0, 100'000, "T", ""}})
        EXPECT_FALSE(ChunkedEvent::Read(bad.Write()));
}

TEST(ChunkedEvents, AreAssembledPerSenderInOrderOnceEach) {
    ChunkAssembler assembler;
    const auto chunks = ChunkedEvent::Cut(5, "T", std::string(32'000, 'a') + std::string(10, 'b'));
    // The second piece arrives first, so the assembler has to hold it and order by index, not by
    // arrival.
    EXPECT_FALSE(assembler.Add(1, chunks[1]));
    EXPECT_FALSE(assembler.Add(1, chunks[1])) << "a duplicate counts once";
    // Another sender with the same id makes its own message.
    EXPECT_FALSE(assembler.Add(2, chunks[0]));
    const auto whole = assembler.Add(1, chunks[0]);
    ASSERT_TRUE(whole);
    // These two bytes lie on either side of the seam at 32,000: the last a of the first piece and
    // the first b of the second.
    EXPECT_EQ(whole->body.substr(31'999, 2), "ab");
    // A piece that contradicts its message drops it.
    ChunkedEvent liar = chunks[1];
    // Sender 2 already has a pending message of two pieces. A piece claiming three contradicts it,
    // so the message is dropped, and the true second piece then has no first one to join.
    liar.totalChunks = 3;
    EXPECT_FALSE(assembler.Add(2, liar));
    EXPECT_FALSE(assembler.Add(2, chunks[1]));
    assembler.Forget(2);
    // Zero also shows that the finished message of sender 1 is no longer held.
    EXPECT_EQ(assembler.PendingCount(), 0u);
    // A sender cannot make us hold without end.
    for (std::uint32_t id = 0; id < 1'000; ++id)
        assembler.Add(3, ChunkedEvent::Cut(id, "T", std::string(64'000, 'c'))[0]);
    EXPECT_LE(assembler.PendingCount(), ChunkAssembler::MaxPendingPerSender);
}

struct ChunkedChannel : EngineTest {};

TEST_F(ChunkedChannel, MakesOnlyAllowedClassesFromWhatArrives) {
    std::string name;
    // Compress fills in the name along with the body, and the receiver needs both: the name
    // chooses the class that the body is read into.
    const auto body = SkeinEventSystem::Compress(NetworkMessage::Of(PlayerEventData{"g", "t", "{}"}), name);
    ASSERT_TRUE(body);
    EXPECT_EQ(name, "Corvane.Project.Networking.PlayerEventData, Corvane.Cremio, Version=0.0.0.0, Culture=neutral, "
                    "PublicKeyToken=null");
    const auto message = SkeinEventSystem::Decompress(name, *body);
    ASSERT_TRUE(message);
    // The data is untyped, so this cast is valid only because the name above is that of
    // PlayerEventData.
    EXPECT_EQ(static_cast<const PlayerEventData*>(message->data.get())->playerGuid, "g");

    // The body is good here, so the refusal rests on the name alone.
    EXPECT_FALSE(SkeinEventSystem::Decompress("Corvane.Project.SomethingElse, Corvane.Cremio", *body));
    EXPECT_FALSE(SkeinEventSystem::Decompress(name, "not deflate"));
    // A peer's text that does not fit its class is the peer's doing: a warning, never an error.
    for (const char* text : {R"({"playerGuid":)", R"([1,2])", R"("playerGuid")"}) {
        // The text is deflated properly, so that unpacking succeeds and the failure comes from the
        // JSON: one is cut off, one is an array, one a bare string.
        const std::vector<std::uint8_t> deflated =
            Deflate(std::span(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)));
        EXPECT_FALSE(SkeinEventSystem::Decompress(name, std::string(deflated.begin(), deflated.end()))) << text;
        EXPECT_TRUE(TakeErrors().empty()) << text;
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("does not read as its class"))) << text;
    }
    struct Unlisted {};
    EXPECT_FALSE(SkeinEventSystem::Compress(NetworkMessage::Of(Unlisted()), name));
    // The class differs from the unlisted one above in that here the data itself is null; this
    // must be refused and not followed.
    EXPECT_FALSE(SkeinEventSystem::Compress(NetworkMessage{typeid(KickedEvent), nullptr}, name));
    EXPECT_EQ(TakeErrors().size(), 1u);
    TakeWarnings();
}

TEST_F(ChunkedChannel, CompressesAtTheBestLevel) {
    // A payload like a step's record, of names and numbers that repeat loosely.
    const char* words[] = {"cake", "sponge", "icing", "cream", "layer", "cherry", "glaze", "sugar", "flour", "butter"};
    std::string record;
    std::uint32_t seed = 3;
    // A small generator with a fixed seed gives the same record on every run. Unsigned overflow
    // wraps by definition, and the upper bits are used because the low ones of such a generator
    // repeat quickly.
    const auto next = [&] { return (seed = seed * 1'103'515'245u + 12'345u) >> 16; };
    for (int i = 0; i < 400; ++i)
        record += fmt::format(R"({{"k{}":"{}-{}-{}"}},)", i, words[next() % 10], words[next() % 10], next() % 1000);
    const PlayerEventData event{"g", "t", record};
    std::string name;
    const auto body = SkeinEventSystem::Compress(NetworkMessage::Of(event), name);
    ASSERT_TRUE(body);
    // The same writer that serves the event type gives the expected JSON, so the comparison below
    // depends only on the compression level.
    const std::string json = *NetworkEventTypes::Find(typeid(PlayerEventData))->write(&event);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size());
    const std::vector<std::uint8_t> best = Deflate(bytes, DeflateLevel::Best);
    EXPECT_EQ(std::vector<std::uint8_t>(body->begin(), body->end()), best);
    // If both levels gave the same size, the equality above could hold at the default level too
    // and would prove nothing.
    EXPECT_LT(best.size(), Deflate(bytes).size()) << "the payload tells the two levels apart";
}

}
}
