/*
 * Feeds short strings to the text, path, CSV and source code helpers and compares the exact
 * results. No engine fixture is needed, and many inputs sit on an edge, such as empty text, a
 * missing folder or an unclosed quote.
 */
#include "framework/core/files/PathUtility.h"
#include "framework/core/text/CodeUtility.h"
#include "framework/core/text/Csv.h"
#include "framework/core/text/Strings.h"

#include <gtest/gtest.h>

namespace Corvane::Framework {
namespace {

TEST(Strings, NamesBecomeLabels) {
    const std::pair<const char*, const char*> table[] = {
        {"m_maxSpeed", "Max Speed"},   {"UIScale", "UI Scale"},       {"player2Name", "Player 2 Name"},
        {"maxSpeed_X", "Max Speed X"}, {"iOSVersion", "iOS Version"}, {"useiOSKeyboard", "UseiOS Keyboard"},
        {"level222", "Level 22 2"},    {"HTMLParser", "HTML Parser"}, {"", ""},
    };
    for (const auto& [name, label] : table) EXPECT_EQ(StringUtility::GetHumanReadableText(name), label);
    EXPECT_EQ(StringUtility::ConvertCamelToScreamCase("myValueID"), "MY_VALUE_ID");
}

TEST(Strings, ReplacedTextIsNotSearchedAgain) {
    // Each x becomes xx, whatever its case; searching the result again would never end.
    EXPECT_EQ(Replace("aXbx", "x", "xx", StringComparison::IgnoreCase), "axxbxx");
    EXPECT_EQ(ReplaceAny("a/b:c", "/:", "-"), "a-b-c");
    EXPECT_EQ(StringUtility::ReplaceAndKeepIndentation("{\n         $\n}", "$", "$\nb"), "{\n         $\n        b\n}");
}

TEST(Strings, FindsThePlaceAfterTheImports) {
    // 17 is the position of x: eight characters of the first using, a line break, #endif and two
    // more line breaks. The later using stands after class and does not count.
    EXPECT_EQ(CodeUtility::GetIndexAfterLastUsing("using a;\n#endif\n\nx class using b;"), 17);
    EXPECT_EQ(CodeUtility::GetIndexAfterLastUsing("using a;\n#end"), 13);
    EXPECT_EQ(CodeUtility::GetIndexAfterLastUsing("class a;"), -1);
}

TEST(Paths, OnlyANameWithAnExtensionIsAFile) {
    EXPECT_EQ(PathUtility::RemoveFileNameFromPath("a/b\\c.txt"), "a/b");
    EXPECT_EQ(PathUtility::RemoveFileNameFromPath("a.d/c"), "a.d/c");
    EXPECT_EQ(PathUtility::RemoveFileNameFromPath("c.txt"), "c.txt");
    // Keeps the 2 characters before the start index, then drops everything through c/.
    EXPECT_EQ(PathUtility::RemovePathUpUntil("a/b/c/d", "c/", 2), "a/d");
}

TEST(Csv, ReadsQuotesAndLineEnds) {
    // A closing line end starts one more row with an empty field, a doubled quote inside quotes
    // stands for one, and an unclosed quote runs to the end of the text.
    const std::pair<const char*, CsvTable> table[] = {
        {"", {{""}}},
        {"a,b\r\nc,,d\n", {{"a", "b"}, {"c", "", "d"}, {""}}},
        {"|x,||y|||,z", {{"x,|y|", "z"}}},
        {"ab|c,d|e", {{"abc,de"}}},
        {"|1\n2|,|3", {{"1\n2", "3"}}},
    };
    for (const auto& [text, rows] : table) EXPECT_EQ(CsvUtility::Read(text, {.Quote = '|'}), rows);
}

TEST(Csv, QuotesWhatWouldNotReadBack) {
    const CsvTable rows{{"a", "b|c", "d,e", "f\ng"}};
    EXPECT_EQ(CsvUtility::Write(rows, {.Quote = '|'}), "|a|,|b||c|,|d,e|,|f\ng|\r\n");
    EXPECT_EQ(CsvUtility::Write(rows, {.AlwaysQuote = false, .Quote = '|'}), "a,|b||c|,|d,e|,|f\ng|\r\n");
    EXPECT_EQ(CsvWriter::Write(rows, 1), "");
}

}
}
