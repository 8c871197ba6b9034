/*
 * Checks the way of a text from bytes to glyph images. Unicode decodes the bytes, RichText splits
 * markup into characters and their styles, Shape turns these into glyphs, and MeasureText and
 * LayOutText break them into lines within a frame. DistanceField is tested apart from that chain,
 * on outlines built by hand. Where a line should break, the frame's width comes from measuring
 * another string in the same font, so the expected breaks do not hang on fixed widths.
 */
#include "engine/text/DistanceField.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Unicode.h"
#include "tests/support/EngineTest.h"

#include <set>

namespace Corvane::Engine {
namespace {

using testing::ElementsAre;

class TextShaping : public EngineTest {
public:
    static ShapedText Shaped(std::string_view markup, ShapingOptions options = {}) {
        return Shape(RichText::Parse(markup), Font::Default()->GetTypefaces(), options);
    }

    // A line's start and end count decoded characters, not bytes, and end is exclusive, so the
    // range is cut from the decoded text and encoded afterwards.
    static std::vector<std::string> Lines(const ShapedText& text, const TextFrame& frame) {
        std::vector<std::string> lines;
        for (const TextLayout::Line& line : MeasureText(text, frame).lines)
            lines.push_back(Unicode::Encode(text.source.characters.substr(line.start, line.end - line.start)));
        return lines;
    }

    /// A frame just too narrow for `tooLong`.
    static TextFrame NarrowerThan(std::string_view tooLong) {
        // The default frame gives the unbroken width, and one unit less forces a break. The height
        // of 1000 leaves room for the further lines.
        return {.size = {MeasureText(Shaped(tooLong), {}).extent.x - 1, 1000}};
    }
};

// A digit goes only as part of a keycap sequence, as in the third case. The joiner that ties a
// family together goes with it, but the same joiner between Devanagari letters stays, because
// there it shapes the text.
TEST(Unicode, EmojiGoAndDigitsStay) {
    const std::pair<std::string_view, std::string_view> cases[] = {{"a🎂b", "ab"},
                                                                   {"1#*", "1#*"},
                                                                   {"1️⃣2", "2"},
                                                                   {"👍🏽!", "!"},
                                                                   {"🇫🇷x", "x"},
                                                                   {"❤️é", "é"},
                                                                   {"👨‍👩‍👧z", "z"},
                                                                   {"🏴󠁧󠁢󠁳󠁣󠁴󠁿", ""},
                                                                   {"क्‍ष", "क्‍ष"}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(Unicode::RemoveEmoji(text), expected);
}

TEST(Unicode, MalformedBytesBecomeReplacementCharacters) {
    // FF cannot start a character, and C3 lacks its second byte, so the bracket after it survives.
    // ED A0 would begin a surrogate, which UTF-8 forbids, and gives one replacement for each byte.
    EXPECT_EQ(Unicode::Decode("a\xFF\xC3(\xED\xA0"), U"a\uFFFD\uFFFD(\uFFFD\uFFFD");
    // The limit counts characters: these three take 1, 2 and 4 bytes.
    EXPECT_EQ(Unicode::Truncate("né𝄞s", 3), "né𝄞");
    EXPECT_EQ(Unicode::ToUpper("éжa"), "ÉЖA");
}

TEST(RichText, TagsStyleTheirCharactersAndStrangersStay) {
    const RichText text = RichText::Parse("<color=#0F0>a<b><color=red>b</color>c</b></color>1<2<x><br>");
    EXPECT_EQ(text.characters, U"abc1<2<x>\n");
    EXPECT_EQ(text.styles[1], (CharacterStyle{.color = Color{1, 0, 0}, .bold = true}));
    // Closing the red returns to the green around it, not to the default colour, and leaves the
    // bold alone.
    EXPECT_EQ(text.styles[2], (CharacterStyle{.color = Color{0, 1, 0}, .bold = true}));
    EXPECT_EQ(text.styles[3], CharacterStyle());
}

TEST(RichText, AnEscapedNameCannotBreakOut) {
    for (const std::string name : {"</noparse><size=900%>Bo", "<b>", "<</noparse>>", "a<"}) {
        // The tail is added after escaping, so that the name ending in an open bracket would
        // complete a bold tag with it if the bracket were left bare.
        const RichText text = RichText::Parse(RichText::Escape(name) + "b>");
        EXPECT_EQ(Unicode::Encode(text.characters), name + "b>");
        EXPECT_THAT(text.styles, testing::Each(CharacterStyle()));
    }
}

TEST_F(TextShaping, EveryScriptHasGlyphsAndWhatHasNoneIsReported) {
    for (const char* text :
         {"Gâteau\n", "Bánh ngọt", "Торт", "Τούρτα", "كعكة", "עוגה", "केक", "เค้ก", "ケーキ", "蛋糕", "케이크"}) {
        const ShapedText shaped = Shaped(text);
        EXPECT_EQ(shaped.missing, U"") << text;
        // Glyph 0 is the one a font shows for characters it lacks. The line break in the first
        // word must not count as missing either.
        EXPECT_THAT(shaped.glyphs, testing::Each(testing::Field(&ShapedGlyph::glyph, testing::Ne(0u)))) << text;
    }
    EXPECT_EQ(Shaped("aᚠ").missing, U"ᚠ");
}

TEST_F(TextShaping, LinesBreakWhereEachLanguageAllows) {
    EXPECT_THAT(Lines(Shaped("Bake a big cake\nnow"), NarrowerThan("Bake a big")),
                ElementsAre("Bake a", "big cake", "now"));
    // Thai has no spaces between its words, and a Japanese full stop never opens a line.
    EXPECT_THAT(Lines(Shaped("ฉันชอบขนม"), NarrowerThan("ฉันชอบขนม")), ElementsAre("ฉันชอบ", "ขนม"));
    // All but the full stop would fit on the first line. As it may not open the second, the
    // character before it moves down too.
    EXPECT_THAT(Lines(Shaped("おいしい。"), NarrowerThan("おいしい。")), ElementsAre("おいし", "い。"));
    EXPECT_THAT(Lines(Shaped("型へドラッグ"), NarrowerThan("型へドラッグ")), ElementsAre("型へ", "ドラッグ"));
    // A number keeps its counter, and a slash the numbers it stands between.
    EXPECT_THAT(Lines(Shaped("ケーキは5段です"), NarrowerThan("ケーキは5段")), ElementsAre("ケーキは", "5段です"));
    EXPECT_THAT(Lines(Shaped("Stack 3 / 5"), NarrowerThan("Stack 3 / 5")), ElementsAre("Stack", "3 / 5"));
    EXPECT_THAT(Lines(Shaped("あと3/5段"), NarrowerThan("あと3/5段")), ElementsAre("あと", "3/5段"));
}

TEST_F(TextShaping, ThaiLinesNeverEndInsideAWord) {
    // Croissant, sun, ingredients and snail: compounds that one dictionary or the other splits, and one that neither
    // knows, which a word joiner keeps.
    const std::vector<std::vector<std::string>> sentences = {{"ฉัน", "ชอบ", "ครัวซองต์", "และ", "พระอาทิตย์", "สี", "ทอง"},
                                                             {"คุณ", "ยาย", "อบ", "วัตถุดิบ", "จาก", "ตู้", "ให้", "ฉัน"},
                                                             {"ฉัน", "เห็น", "หอย\u2060ทาก", "คลาน", "บน", "ใบไม้"}};
    for (const std::vector<std::string>& words : sentences) {
        std::string joined;
        std::set<int> wordStarts;
        float widest = 0;
        for (const std::string& word : words) {
            // Taken before the word is appended, so it is the word's own first index: 0, 3 and 6
            // for the first three words of the first sentence.
            wordStarts.insert(static_cast<int>(Unicode::Decode(joined).size()));
            joined += word;
            widest = std::max(widest, MeasureText(Shaped(word), {}).extent.x);
        }
        const ShapedText sentence = Shaped(joined);
        const float whole = MeasureText(sentence, {}).extent.x;
        // Starts a hair above the widest word, so no width forces a split, and goes up in
        // seventeenths of the way to the unbroken width, where nothing would need to break.
        for (float width = widest + 0.01f; width < whole; width += (whole - widest) / 17) {
            const TextLayout layout = MeasureText(sentence, {.size = {width, 1000}});
            EXPECT_FALSE(layout.overflows) << joined << " at " << width;
            for (const TextLayout::Line& line : layout.lines)
                EXPECT_TRUE(wordStarts.contains(line.start)) << joined << " at " << width << ": " << line.start;
        }
    }
}

TEST_F(TextShaping, NoWordIsLeftAloneOnTheLastLineWhateverTheAlignment) {
    const ShapedText text = Shaped("cake cake cake cake");
    // Three words fit, so filling the first line would strand the fourth. Breaking two and two
    // instead starts the second line at character 10, after twice four letters and a space.
    const float threeWide = MeasureText(Shaped("cake cake cake"), {}).extent.x + 1;
    for (const float alignment : {0.0f, 0.5f, 1.0f}) {
        const TextLayout layout = LayOutText(text, {.size = {threeWide, 1000}, .alignment = {alignment, 0.5f}});
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[1].start, 10) << alignment;
    }
}

TEST_F(TextShaping, ArabicJoinsAndRunsFromTheRightAroundNumbers) {
    const ShapedText joined = Shaped("ععع");
    // Arabic letters change shape with their place in the word, so the same letter needs a
    // different glyph at the start, in the middle and at the end.
    EXPECT_NE(joined.glyphs[0].glyph, joined.glyphs[1].glyph);
    EXPECT_NE(joined.glyphs[1].glyph, joined.glyphs[2].glyph);

    const TextLayout layout = LayOutText(Shaped("עד 12"), {.size = {1000, 100}, .alignment = {0, 0}});
    std::vector<int> leftToRight;
    for (const PlacedGlyph& glyph : layout.glyphs) leftToRight.push_back(glyph.character);
    // Characters 3 and 4 are the digits, which keep their own order, while the Hebrew runs
    // leftwards from the right edge. Alignment 0 therefore means the right side here.
    EXPECT_THAT(leftToRight, ElementsAre(3, 4, 2, 1, 0));
    EXPECT_NEAR(layout.glyphs.back().position.x + layout.glyphs.back().advance, 1000, 0.5f);
}

TEST_F(TextShaping, TextShrinksBeforeItSplitsAWordAndSaysWhenItCannot) {
    const ShapedText word = Shaped("Buttercream");
    const float width = MeasureText(word, {.fontSize = 40}).extent.x;
    // The word fits this width at size 40, so 80 shrinks to about 40. With a minimum of 50 it
    // cannot get there and has to report the overflow.
    const TextLayout shrunk = MeasureText(word, {.size = {width, 500}, .fontSize = 80, .minimumFontSize = 20});
    EXPECT_NEAR(shrunk.fontSize, 40, 0.5f);
    EXPECT_EQ(shrunk.lines.size(), 1u);
    EXPECT_FALSE(shrunk.overflows);
    EXPECT_TRUE(MeasureText(word, {.size = {width, 500}, .fontSize = 80, .minimumFontSize = 50}).overflows);
    EXPECT_TRUE(MeasureText(word, {.size = {0, 0}}).overflows);
}

TEST(DistanceField, AContourInsideAnotherLeavesNoSeam) {
    std::vector<Typeface::Segment> outline;
    for (const auto& [low, high] : {std::pair(0.0f, 1.0f), {0.45f, 0.55f}}) {
        const Vector2 corners[] = {{low, low}, {high, low}, {high, high}, {low, high}};
        for (int side = 0; side < 4; ++side) outline.push_back({corners[side], corners[(side + 1) % 4]});
    }
    const DistanceField field = DistanceField::FromOutline(outline);
    // Turns a place in ems into the pixel that holds it, halfway up the square. Values are 128 on
    // an edge and fall to about 64 at half of Reach outside; rounding to a pixel explains the
    // tolerance of 6.
    const auto at = [&](float x) {
        const Vector2Int pixel((Vector2(x, 0.5f) - field.origin) * DistanceField::PixelsPerEm);
        return field.pixels[pixel.y * field.width + pixel.x];
    };
    EXPECT_EQ(at(0.45f), 255);
    EXPECT_NEAR(at(0), 128, 6);
    EXPECT_NEAR(at(-DistanceField::Reach / 2), 64, 6);
}

// As the strokes of a Z meet its bars: only the part of an edge that lies inside the other contour is buried.
TEST(DistanceField, AnEdgeHalfInsideAnotherContourLeavesNoSeamWhereItIsInside) {
    std::vector<Typeface::Segment> outline;
    for (const auto& [low, high] :
         {std::pair(Vector2(0, 0), Vector2(1, 1)), {Vector2(0.6f, 0.3f), Vector2(1.6f, 0.7f)}}) {
        const Vector2 corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
        for (int side = 0; side < 4; ++side) outline.push_back({corners[side], corners[(side + 1) % 4]});
    }
    const DistanceField field = DistanceField::FromOutline(outline);
    const auto at = [&](Vector2 point) {
        const Vector2Int pixel((point - field.origin) * DistanceField::PixelsPerEm);
        return field.pixels[pixel.y * field.width + pixel.x];
    };
    // The second contour spans heights 0.3 to 0.7, so at 0.5 the side at x = 1 is buried, with the
    // nearest true edge 0.2 away. At 0.1 it is bare.
    EXPECT_GT(at({1, 0.5f}), 220) << "a seam where the first square's side runs through the second";
    EXPECT_NEAR(at({1, 0.1f}), 128, 6) << "where the side is bare, it is the edge";
}

}
}
