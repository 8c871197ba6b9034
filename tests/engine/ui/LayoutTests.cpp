/*
 * Lays out interfaces written in the text notation and compares the rectangles, or the pixels
 * drawn, with values worked out by hand. Areas are in canvas units from the bottom left corner, on
 * a canvas of 1080 by 1920 unless a test resizes the screen. After a change a test runs a frame
 * before it reads an area, since layout is brought up to date there.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/text/Localization.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "tests/support/UiTest.h"

namespace Corvane::Engine {
namespace {

using Layout = UiTest;

TEST_F(Layout, TheNotationPlacesRectangles) {
    // The four numbers after fill are insets from the top, right, bottom and left: 10 20 30 40
    // gives x 40, y 30, width 1080 - 60 and height 1920 - 40. Elsewhere the numbers are a size and
    // then an offset: "top 900 140 0 -40" has its upper edge at 1880, so y is 1740. With its pivot
    // in the center, the last box straddles the left edge, from -50.
    const std::pair<std::string, Rect> cases[] = {
        {"fill", {0, 0, 1080, 1920}},
        {"fill 10 20 30 40", {40, 30, 1020, 1880}},
        {"top 900 140 0 -40", {90, 1740, 900, 140}},
        {"bottom-right 50% 100%-120", {540, 0, 540, 1800}},
        {"left 100 100 0 0 pivot center", {-50, 910, 100, 100}},
    };
    for (const auto& [notation, expected] : cases) {
        Show("Box: {Rect: " + notation + "}");
        EXPECT_EQ(Area("Box"), expected) << notation;
    }
    AddContent("Template Bad: {Rect: top 900}");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("width and height")));
}

TEST_F(Layout, TheCanvasGrowsOnOneSideWithTheScreensShape) {
    Show("All: {Rect: fill}");
    // The canvas never gets smaller than 1080 by 1920. A screen of 360 by 840 is the narrower
    // shape, so the width stays 1080 and the height becomes 840 * 3 = 2520. One of 600 by 800 is
    // wider, so the height stays and the width becomes 600 * 2.4 = 1440.
    for (const auto& [screen, size] :
         {std::pair<Vector2Int, Vector2>{{360, 840}, {1080, 2520}}, {{600, 800}, {1440, 1920}}}) {
        Screen::SetSize(screen);
        Frames();
        EXPECT_EQ(Area("All"), Rect::FromMinMax({}, size));
    }
}

TEST_F(Layout, MovingTheObjectMovesTheRectangleForGood) {
    Show("Box: {Rect: top 100 100}, Other: {Rect: bottom-left 300 300}");
    Named("Box")->SetLocalPosition(Named("Box")->LocalPosition() + Vector3(30, -50, 0));
    // Read before a frame runs: the move is taken into the anchored position at once, which is why
    // the next layout keeps it instead of putting the box back.
    EXPECT_EQ(Get<RectTransform>("Box")->AnchoredPosition(), Vector2(30, -50));
    Frames();
    const Rect moved = Area("Box");
    EXPECT_EQ(moved, (Rect{520, 1770, 100, 100}));

    Named("Box")->SetParent(Named("Other"), Keep::WorldPose);
    Frames();
    EXPECT_EQ(Area("Box"), moved);
}

TEST_F(Layout, ARowSharesSpareRoomAndSkipsHiddenAndFreeChildren) {
    // Back is free and Off is inactive, so three children share the row. Of 1000, the padding
    // takes 40, two gaps 20 and A 140. The percentages divide the 800 left: 600 for B and 200 for
    // C. C's offset of 5 lifts it from 20 to 25.
    Show(R"(Bar: {Rect: bottom-left 1000 200, Row: {spacing: 10, padding: 20, alignment: BottomLeft}, children: {
              Back: {Rect: fill free}, A: {Rect: center 140 50}, Off: {active: false, Rect: center 500 50},
              B: {Rect: center 75% 100%}, C: {Rect: center 25% 60 0 5}}})");
    EXPECT_EQ(Area("Back"), (Rect{0, 0, 1000, 200}));
    EXPECT_EQ(Area("A"), (Rect{20, 20, 140, 50}));
    EXPECT_EQ(Area("B"), (Rect{170, 20, 600, 160}));
    EXPECT_EQ(Area("C"), (Rect{780, 25, 200, 60}));
}

TEST_F(Layout, AMirroredRowTurnsAroundWhileTheLanguageReadsFromTheRight) {
    Show(R"(Bar: {Rect: bottom-left 1000 200, Row: {padding: [0, 10, 0, 30], alignment: Left}, Mirrored: {}, children: {
              A: {Rect: center 100 50}, B: {Rect: center 200 50}, Tick: {Rect: left 60 60 20 5 free},
              Words: {Rect: fill free, Text: {text: Cake, alignment: Left}}}})");
    // Reflects a rectangle in the bar's width of 1000: Tick, 60 wide at x 20, must end up at 920.
    const auto mirrored = [](const Rect& rect) {
        return Rect{1000 - rect.x - rect.width, rect.y, rect.width, rect.height};
    };
    const std::string names[] = {"A", "B", "Tick"};
    std::map<std::string, Rect> before;
    for (const std::string& name : names) before[name] = Area(name);
    // Words fills the bar, so its area is the same either way round. Where its first glyph stands
    // shows whether the text has changed sides.
    const float wordsFrom = Get<Text>("Words")->Layout().glyphs.front().position.x;

    Localization::SetLanguage("ar");
    Frames();
    for (const std::string& name : names) EXPECT_EQ(Area(name), mirrored(before[name])) << name;
    EXPECT_GT(Get<Text>("Words")->Layout().glyphs.front().position.x, 500 + wordsFrom);

    Localization::SetLanguage("en");
    Frames();
    for (const std::string& name : names) EXPECT_EQ(Area(name), before[name]) << name;
    EXPECT_EQ(Get<Text>("Words")->Layout().glyphs.front().position.x, wordsFrom);
}

TEST_F(Layout, NestedGroupsGrowWithWrappedTextInTheSameFrame) {
    // The width inside the padding is 340, room for three tiles of 100 with their gaps, so four
    // tiles make two rows, 210 high. The rest is 60 of padding, 60 for a line of text and 20 of
    // spacing. A second line of text adds 60.
    Show(R"(Panel: {Rect: top 400 auto, Column: {spacing: 20, padding: 30}, children: {
              Words: {Text: {text: Cake, fontSize: 50}},
              Tiles: {Rect: center 100% auto, Grid: {cellSize: 100, spacing: 10}, children: {
                "Tile$i": {each: {i: 4}, Rect: fill}}}}})");
    EXPECT_EQ(Area("Panel").height, 60 + 60 + 20 + 210);
    Get<Text>("Words")->SetText("Buttercream buttercream");
    Frames();
    EXPECT_EQ(Area("Panel").height, 60 + 120 + 20 + 210);
    // Tiles count from 0, so this one is alone in the second row and centered in it: 340 + 30 +
    // (340 - 100) / 2 = 490. The panel is now 410 high, so its bottom is at 1510, and the padding
    // brings the tile to 1540.
    EXPECT_EQ(Area("Tile3"), (Rect{490, 1540, 100, 100}));
}

TEST_F(Layout, DrawingFollowsHierarchyClipsFillsAndGroups) {
    Show(R"(Back: {Image: {color: "#0000FF"}},
            Window: {Rect: bottom-left 200 200, RectClip: {}, children: {Wide: {Rect: left 900 100%, Image: {color: "#FF0000"}}}},
            Half: {Rect: top-left 200 200, CanvasGroup: 0.5, Image: {color: "#FF0000"}},
            Clock: {Rect: top-right 200 200, Image: {color: "#00FF00", fill: Clockwise, fillAmount: 0.3}},
            Letter: {Rect: center 900 900, Text: {text: I, fontSize: 600}})");
    const Image picture = Graphics::Screenshot();
    // Points are in pixels, two canvas units each, counted up from the bottom left. The first two
    // lie on either side of the clip's edge at 100, and the third is half red over blue. Clock is
    // centered on (490, 910) and filled for 108 degrees from the top, which takes in its upper
    // right but neither its upper left nor its foot. The last two are on the letter's stroke and
    // beside it.
    const std::pair<Vector2Int, Color32> expected[] = {
        {{50, 50}, {255, 0, 0}},   {{150, 50}, {0, 0, 255}},  {{50, 910}, {128, 0, 127}},    {{515, 935}, {0, 255, 0}},
        {{465, 935}, {0, 0, 255}}, {{495, 870}, {0, 0, 255}}, {{270, 480}, {255, 255, 255}}, {{330, 480}, {0, 0, 255}}};
    for (const auto& [at, color] : expected)
        EXPECT_LT(Distance(picture.At(at.x, at.y).ToColor().ToVector(), color.ToColor().ToVector()), 0.02f)
            << at.x << "," << at.y;
}

}
}
