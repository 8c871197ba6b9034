/*
 * Checks the framerate tools from the arithmetic up. The length of a frame becomes a whole rate, a
 * counter keeps the latest rates in a ring, and a display turns the ring's four figures into
 * labels, while a graph draws rates as bars. The first tests use plain values; the widget tests
 * spawn small scenes written as text. FPSCounter stands apart: it averages over a span of time,
 * not over a number of frames.
 */
#include "devtools/diagnostics/Framerate.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/UiImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;
using testing::Optional;

TEST(Framerate, AFrameGivesTheWholeRateBelowOneOverItsLength) {
    EXPECT_THAT(FramerateOf(1.0f / 60), Optional(59)) << "a sixtieth in a float is a little over";
    EXPECT_THAT(FramerateOf(0.04f), Optional(25));
    EXPECT_THAT(FramerateOf(2), Optional(0));
    EXPECT_EQ(FramerateOf(0), std::nullopt) << "no length, no rate";
    EXPECT_EQ(FramerateOf(-0.1f), std::nullopt);
    // NaN is neither above nor below zero, so a guard that only turns away lengths of zero or less
    // would let it through.
    EXPECT_EQ(FramerateOf(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
    // The true rate, about 1e12, does not fit an int, and converting it directly would be
    // undefined, so it is held at the largest int.
    EXPECT_THAT(FramerateOf(1e-12f), Optional(INT_MAX));
}

TEST(Framerate, TheRingGivesCurrentHighestAverageAndLowest) {
    struct Case {
        std::vector<int> samples;
        int range;
        std::array<int, 4> figures; // current, highest, average, lowest
    };
    // Slots not yet filled count as zeros once there is a sample: one 60 in a ring of four
    // averages 60 / 4 = 15 with a lowest of 0. A fifth sample, 20, replaces the oldest, 60, which
    // leaves 145 / 4 = 36. A range of 0 works as a ring of one, so only the last 30 remains. With
    // no sample, the highest and lowest keep their starting extremes.
    const Case cases[] = {
        {{}, 4, {0, INT_MIN, 0, INT_MAX}},       {{60}, 4, {60, 60, 15, 0}},
        {{60, 30, 45, 50}, 4, {50, 60, 46, 30}}, {{60, 30, 45, 50, 20}, 4, {20, 50, 36, 20}},
        {{10, 20, 30}, 0, {30, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        FramerateSamples samples;
        for (const int sample : c.samples) samples.Add(sample, c.range);
        EXPECT_EQ((std::array{samples.Current(), samples.Highest(), samples.Average(), samples.Lowest()}), c.figures)
            << testing::PrintToString(c.samples) << " in " << c.range;
    }
}

TEST(Framerate, ANewRangeStartsTheRingAgainFromZeros) {
    FramerateSamples samples;
    for (int i = 0; i < 4; ++i) samples.Add(40, 4);
    EXPECT_EQ(samples.Lowest(), 40);
    // The ring is now 40 and 0, which averages 20. Had the old samples been kept, both figures
    // would still be 40.
    samples.Add(40, 2);
    EXPECT_EQ(samples.Lowest(), 0);
    EXPECT_EQ(samples.Average(), 20);
}

using FramerateWidgets = EngineTest;

TEST_F(FramerateWidgets, FiguresAreTwoDigitsColouredByTheFirstThresholdReached) {
    // The first entry of the coloring list that a rate reaches wins, so the higher threshold must
    // come first: with 25 first, a rate of 67 would turn yellow.
    const Ref<SceneObject> widget = Spawn(R"({
        FramerateCounter: {frameRange: 4},
        children: {
            Figures: {
                FramerateDisplay: {
                    currentFramerateLabel: Current, highestFramerateLabel: Highest,
                    averageFramerateLabel: Average, lowestFramerateLabel: Lowest,
                    coloring: [{color: "#00FF00", minimumFramerate: 50}, {color: "#FFFF00", minimumFramerate: 25}]
                },
                children: {Current: {StyledText: {}}, Highest: {StyledText: {}}, Average: {StyledText: {}},
                           Lowest: {StyledText: {}}}
            }
        }
    })");
    const Ref<FramerateCounter> counter = widget->GetComponent<FramerateCounter>();
    ASSERT_TRUE(counter);
    // The ring holds four, so were the frame of no length counted, the first and fastest would be
    // pushed out and the highest could not show 99.
    for (const float frame : {0.005f, 0.02f, 0.05f, 0.0f, 0.5f}) counter->Count(frame);
    const Ref<FramerateDisplay> display = widget->GetComponentInChildren<FramerateDisplay>();
    display->Show();

    std::vector<std::string> texts;
    std::vector<Color> colors;
    for (const char* name : {"Current", "Highest", "Average", "Lowest"}) {
        const Ref<Text> text = widget->FindDescendant(name)->GetComponent<Text>();
        texts.push_back(text->GetText());
        colors.push_back(text->GetColor());
    }
    // 199 (a two-hundredth in a float is a little over), 50, 20 and 2 a second; the frame of no length is not counted.
    EXPECT_THAT(texts, ElementsAre("02", "99", "67", "02"));
    const Color green = *Color::FromHex("#00FF00"), yellow = *Color::FromHex("#FFFF00");
    EXPECT_THAT(colors, ElementsAre(Color::White, green, green, Color::White));
    EXPECT_EQ(display->ColorOf(25), yellow);
    EXPECT_EQ(FramerateDisplay::TwoDigits(-3), "00");
    EXPECT_EQ(FramerateDisplay::TwoDigits(7), "07");
}

TEST_F(FramerateWidgets, TheGraphScrollsLeftWithABarAFrame) {
    EXPECT_EQ(FramerateGraph::BarFraction(15, 30), 0.5f);
    EXPECT_EQ(FramerateGraph::BarFraction(90, 30), 1.0f);
    EXPECT_EQ(FramerateGraph::BarFraction(-5, 30), 0.0f);
    EXPECT_EQ(FramerateGraph::BarFraction(12, 0), 1.0f) << "no full height to divide by";
    EXPECT_EQ(FramerateGraph::BarFraction(0, 0), 0.0f);

    const Ref<SceneObject> graph = Spawn(R"({
        Canvas: {},
        children: {Meter: {FramerateCounter: {}, children: {Display: {FramerateDisplay: {currentFramerateLabel: T,
                               highestFramerateLabel: T, averageFramerateLabel: T, lowestFramerateLabel: T},
                               children: {T: {StyledText: {}}}}}},
                   Graph: {Rect: center 3 40, FramerateGraph: {bar: Bar, framerateDisplay: Meter/Display, maxFrameRate: 30},
                           children: {Bar: {Rect: bottom-left 1 40, Image: {}}}}}
    })");
    Frames();
    const Ref<FramerateGraph> bars = graph->GetComponentInChildren<FramerateGraph>();
    ASSERT_EQ(bars->Bars().size(), 3u);
    // A graph 3 wide holds three bars of width 1, so the fourth rate pushes the 30 out on the
    // left. The rest are measured against 30 on a height of 40: 15 gives 20, and 60 is capped at
    // 40.
    for (const int rate : {30, 15, 60, 0}) bars->Push(rate);
    std::vector<float> heights;
    for (const Ref<UiImage>& bar : bars->Bars()) heights.push_back(RectTransform::Of(bar->Owner())->SizeDelta().y);
    EXPECT_THAT(heights, ElementsAre(20, 40, 0));
}

TEST_F(FramerateWidgets, AGraphNarrowerThanABarKeepsItsTemplate) {
    const Ref<SceneObject> graph = Spawn(R"({
        Canvas: {},
        children: {Meter: {FramerateCounter: {}, children: {Display: {FramerateDisplay: {currentFramerateLabel: T,
                               highestFramerateLabel: T, averageFramerateLabel: T, lowestFramerateLabel: T},
                               children: {T: {StyledText: {}}}}}},
                   Graph: {Rect: center 0.6 40, FramerateGraph: {bar: Bar, framerateDisplay: Meter/Display},
                           children: {Bar: {Rect: bottom-left 1 40, Image: {}}}}}
    })");
    Frames();
    EXPECT_TRUE(graph->FindDescendant("Bar"));
    EXPECT_TRUE(graph->GetComponentInChildren<FramerateGraph>()->Bars().empty());
}

TEST_F(FramerateWidgets, TheReadOutAveragesItsLastSecondsAndHasNoneWithoutSamples) {
    const Ref<SceneObject> readout =
        Spawn("{FPSCounter: {displayText: Text, timeToAverage: 2}, children: {Text: {StyledText: {}}}}");
    const Ref<FPSCounter> fps = readout->GetComponent<FPSCounter>();
    EXPECT_EQ(fps->GetAverageFPS(), 0);
    fps->Sample(0.02f, 1); // 50
    fps->Sample(0.04f, 2); // 25
    fps->Sample(0.01f, 2); // a second sample at the same time is dropped
    EXPECT_EQ(fps->GetAverageFPS(), 37.5f);
    // The window now starts at 1.5, which leaves (25 + 10) / 2 = 17.5. The text rounds this to 18,
    // while the getter keeps the fraction.
    fps->Sample(0.1f, 3.5f); // 10; the one at 1 is older than two seconds
    EXPECT_EQ(fps->GetAverageFPS(), 17.5f);
    EXPECT_EQ(readout->FindDescendant("Text")->GetComponent<Text>()->GetText(), "FPS: 10\nAverage: 18");
    fps->Sample(0, 3.6f);
    EXPECT_EQ(readout->FindDescendant("Text")->GetComponent<Text>()->GetText(), "FPS: 10\nAverage: 18")
        << "a frame of no length leaves the text";
}

}
}
