/*
 * Fixes the text that JSON values print to, the looser texts that the parser accepts, and the
 * messages with which it refuses the rest. The tables pair an input with its expected outcome, so
 * a new case is usually one more row.
 */
#include "framework/core/json/JsonText.h"

#include <gmock/gmock.h>

namespace Corvane::Framework {
namespace {

using namespace std::string_literals;

TEST(JsonText, ValuesPrintAndParseAsTheTableSays) {
    // Doubles keep a .0 so that they do not read back as integers, and turn to exponents below
    // 0.0001 and from 1E+15. The cake lies above FFFF and so becomes a surrogate pair. The s
    // suffix keeps the text whole past its embedded zero.
    const std::pair<JsonValue, std::string> table[] = {
        {{}, "null"},
        {true, "true"},
        {INT64_MIN, "-9223372036854775808"},
        {3.0, "3.0"},
        {-2.5, "-2.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e14, "100000000000000.0"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {-HUGE_VAL, "-Infinity"},
        {"\"\\/\a\b\f\n\r\t\0\x01"s, R"("\"\\/\a\b\f\n\r\t\0)"
                                     "\x01\""},
        {"é🍰", R"("\u00e9\ud83c\udf70")"},
        {JsonValue::Array{1, "x", JsonValue::Array{}}, R"([1,"x",[]])"},
        {JsonValue::Object{{"b", 1}, {"a\":1,\"c", JsonValue::Object{}}}, R"({"b":1,"a\":1,\"c":{}})"},
    };
    for (const auto& [value, text] : table) {
        EXPECT_EQ(PrintJson(value), text);
        EXPECT_EQ(ParseJson(text), value) << text;
    }
    // Fifteen digits do not read back as the same double, so this case cannot join the table.
    EXPECT_EQ(PrintJson(double(0.1f)), "0.100000001490116");
}

TEST(JsonText, LooseTextsAreUnderstood) {
    // A repeated key keeps its first place but takes the last value. The largest double would
    // round up to 1.79769313486232E+308, which is out of range, so its last digit stays 1.
    const std::pair<std::string, std::string> table[] = {
        {"// a\n [ 1/* b */, NaN // c\n ] anything", "[1,NaN]"},
        {R"("\/\u00E9")", R"("/\u00e9")"},
        {"1e2", "100.0"},
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {"\"\\ud83c x \xff\"", R"("\ufffd x \ufffd")"},
        {"1.7976931348623157e308", "1.79769313486231E+308"},
    };
    for (const auto& [text, printed] : table) EXPECT_EQ(PrintJson(ParseJson(text)), printed);
}

TEST(JsonText, IndentsByFourSpaces) {
    // An empty array closes at once, but an empty object keeps a blank line between its braces.
    EXPECT_EQ(PrintJson(ParseJson(R"({"a":[1,2],"b":[],"c":{}})"), true),
              "{\n    \"a\": [\n        1,\n        2\n    ],\n    \"b\": [],\n    \"c\": {\n\n    }\n}");
}

TEST(JsonText, FailuresNameTheirReasonAndPlace) {
    // An integer beyond 64 bits is refused and not turned into a double. The context runs from 20
    // characters before the bad token to 30 after its start: nope and 26 spaces.
    const std::pair<std::string, std::string> table[] = {
        {" /* ", "Unexpected end of input; context = < /* >"},
        {R"({"a":1)", "No closing } for object"},
        {R"({"a" 1})", "Expected : after key \"a\""},
        {"[1 2]", "No closing ] for array"},
        {"\"abc", "No closing \" when parsing a string"},
        {R"("\x")", "invalid escape sequence \\x"},
        {R"("\u12")", "invalid escape sequence \\u"},
        {"99999999999999999999", "unable to parse; invalid token \"99999999999999999999\""},
        {std::string(30, ' ') + "nope" + std::string(40, ' '), "unable to parse; invalid token \"nope\"; context = <" +
                                                                   std::string(20, ' ') + "nope" +
                                                                   std::string(26, ' ') + ">"},
        {std::string(100000, '['), "Nesting is too deep"},
    };
    for (const auto& [text, reason] : table) {
        EXPECT_THAT([&] { ParseJson(text); },
                    testing::ThrowsMessage<JsonParseError>(testing::StartsWith("Error while parsing: " + reason)));
    }
}

}
}
