/*
 * Checks the types that carry data across text and byte boundaries, mostly by a round trip: a
 * value is written, read back and compared. Beside the good input stand damaged inputs, which the
 * readers must refuse with an empty result instead of a partial value. The result tests follow an
 * error from where it is made to where it is looked up or logged.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/data/Base64.h"
#include "engine/core/data/Deflate.h"
#include "engine/core/data/Guid.h"

#include <gtest/gtest.h>

namespace Corvane::Engine {
namespace {

// A literal passed here ends at its first null character, so bytes with a zero inside need a
// vector of their own.
std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesEveryRemainderAndRefusesDamage) {
    // Lengths 0 to 4 reach the three possible remainders of a division by 3, and the bytes above
    // 0x7F catch a char that is treated as signed.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"c", "Yw=="}, {"ca", "Y2E="}, {"cak", "Y2Fr"}, {"\xFF\xFE\xFD!", "//79IQ=="}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(ToBase64(BytesOf(plain)), encoded);
        EXPECT_EQ(FromBase64(encoded), BytesOf(plain));
    }
    // Missing, surplus and misplaced padding is refused, and so is a character outside the
    // alphabet.
    for (const char* damaged : {"Yw", "Yw=", "Y===", "Y2Fr=", "Yw==Yw==", "Y2F!"})
        EXPECT_FALSE(FromBase64(damaged)) << damaged;
}

TEST(Deflate, RoundTripsWithinItsBound) {
    const std::vector<std::uint8_t> bytes(100'000, 7);
    std::vector<std::uint8_t> compressed = Deflate(bytes);
    EXPECT_LT(compressed.size(), 1000u);
    EXPECT_EQ(Inflate(compressed, bytes.size()), bytes);
    // The second argument is a limit on the output: one byte too few refuses the whole result and
    // does not cut it short.
    EXPECT_FALSE(Inflate(compressed, bytes.size() - 1));
    compressed.pop_back();
    EXPECT_FALSE(Inflate(compressed, bytes.size()));
    // These bytes were not made by Deflate above, so Inflate has to read the format itself. The
    // limit of 2 is exactly met.
    EXPECT_EQ(Inflate(std::vector<std::uint8_t>{1, 2, 0, 0xFD, 0xFF, 'h', 'i'}, 2), BytesOf("hi"))
        << "a raw stored block";
    // Empty data must come back as an empty vector, which differs from the empty optional of a
    // failure.
    EXPECT_EQ(Inflate(Deflate({}), 0), BytesOf(""));
}

TEST(Guid, ReadsBothTextForms) {
    const auto guid = Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(Guid::Parse(guid->ToHex()), guid);
    // The length of 32 digits is right, so only the g can be the reason for refusal.
    EXPECT_FALSE(Guid::Parse("0g112233445566778899aabbccddeeff"));
    EXPECT_NE(Guid::New(), Guid::New());
}

TEST(DateTime, KeepsItsZoneThroughText) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime().ToRoundTripString(), "0001-01-01T00:00:00.0000000");
    // Seven decimals reach down to one tick of 100 nanoseconds, and the Z must survive when
    // present and not appear when absent.
    for (const char* text : {"2024-02-29T23:59:58.1234567", "2024-02-29T23:59:58.0000001Z"}) {
        EXPECT_EQ(DateTime::Parse(text).value().ToRoundTripString(), text);
    }
    const DateTime local = DateTime::Parse("2024-06-01T12:00:00-03:30").value();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // An offset of -03:30 is behind UTC, so 12:00 becomes 15:30.
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2024, 6, 1, 15, 30));
    EXPECT_EQ(DateTime::Parse(local.ToRoundTripString()), local);
    for (const char* text : {"", "2023-02-29", "2024-01-01T24:00:00", "2024-01-01T10:00:00.", "2024-01-01x"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(Result, TellsErrorsApartByType) {
    struct FullError : ResultError {
        FullError() : ResultError("full") {}
    };
    const Result<int> failed = FullError();
    // Only the errors move on to a result of another type. They must keep their own type on the
    // way, or FindError could not tell FullError from a plain ResultError.
    const Result<> passedOn = failed.Errors();
    EXPECT_EQ(passedOn.FindError<FullError>()->Message(), "full");
    EXPECT_FALSE(Result<>(ResultError("other")).HasError<FullError>());
    EXPECT_THROW(failed.Value(), InvalidOperationError);
    EXPECT_EQ(Result<int>(3).Value(), 3);
}

// Only a failure is told, once, with what was tried and its first error.
TEST(Result, WarnsOfAFailureOnly) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    // The callback writes into lines by reference, so lines is declared first and outlives the
    // listener.
    const LogListener listener([&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); },
                               LogListener::Console::Silence);
    Result<>().WarnIfFailed("Sending the ballot");
    Result<>(ErrorList{std::make_shared<const ResultError>("Not connected"),
                       std::make_shared<const ResultError>("Too long")})
        .WarnIfFailed("Sending the ballot");
    EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{
                         {LogLevel::Warning, "Sending the ballot failed: Not connected"}}));
}

}
}
