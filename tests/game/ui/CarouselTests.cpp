/*
 * Checks how carousels place, move and wrap their cells, and which data the cells show as they
 * wrap. The plain carousel is tested on anchored positions. The data-bound one is filled with
 * numbered sweets and read back as a list of numbers. Movement comes from a finger, a set delta or
 * a steady speed, and simulated time then carries it out.
 */
#include "framework/ui/visualizers/RootDataVisualizer.h"
#include "game/ui/carousel/CarouselVisualizer.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

struct Sweet : Object {
    explicit Sweet(int number) : number(number) {}
    int number;
};

// A named type without template parameters, so that it can be registered and then used by name in
// a spec.
struct SweetCarousel : CarouselVisualizer<Sweet> {};

class Carousels : public UiTest {
public:
    Carousels() { Types::Add<SweetCarousel>(); }

    float Position(std::string_view cell, int axis) const { return Get<RectTransform>(cell)->AnchoredPosition()[axis]; }

    Ref<SweetCarousel> ShowFiveCellsOfThreeSweets() {
        Show(R"(Strip: {Rect: center 350 100, SweetCarousel: {contentRectTransform: .}, children: {
                  "Cell$i": {each: {i: 5}, Rect: center 100 100, RootDataVisualizer: {}, CarouselCellVisualizer: .}}})");
        const Ref<SweetCarousel> carousel = Get<SweetCarousel>("Strip");
        // The fixture shares ownership of the sweets, so a test can remove one from the carousel
        // and add it again later.
        for (int number = 0; number < 3; ++number) carousel->Add(sweets.emplace_back(std::make_shared<Sweet>(number)));
        return carousel;
    }

    /// From right to left; -1 for a blank cell.
    std::vector<int> Shown() const {
        // The map sorts by ascending key, so negating x puts the rightmost cell first.
        std::map<float, int> byPosition;
        for (const Ref<SceneObject>& cell : Named("Strip")->Children()) {
            const Ref<CanvasGroup> group = cell->GetComponent<CanvasGroup>();
            byPosition[-cell->LocalPosition().x] =
                group && group->alpha == 0 ? -1
                                           : cell->GetComponent<RootDataVisualizer>()->RawData().As<Sweet>()->number;
        }
        std::vector<int> numbers;
        for (const auto& [position, number] : byPosition) numbers.push_back(number);
        return numbers;
    }

    std::vector<std::shared_ptr<Sweet>> sweets;
};

TEST_F(Carousels, CellsStackFromTheLastAndWrapOnlyOnceOutOfSight) {
    Show(R"(Strip: {Rect: center 100 200, Carousel: {contentRectTransform: ., padding: 10, vertical: true}, children: {
              "Cell$index": {each: {height: [100, 50, 100]}, Rect: center 100 $height, CarouselCell: {}}}})");
    // The last cell sits at 0 and the others stack on it by full height plus padding: 100 + 10 =
    // 110, then 110 + 50 + 10 = 170.
    EXPECT_THAT((std::array{Position("Cell0", 1), Position("Cell1", 1), Position("Cell2", 1)}),
                ElementsAre(170, 110, 0));

    Get<Carousel>("Strip")->SetTranslationPerSecond(60);
    ASSERT_TRUE(RunUntil([&] { return Position("Cell0", 1) < 0; }));
    // The whole stack is 170 + 100 + 10 = 280 long. Cell0 climbs from 170 to about 200 before it
    // jumps back by that length, to about -80.
    EXPECT_NEAR(Position("Cell0", 1), 200 - 280, 1);
}

TEST_F(Carousels, AFlingFollowsTheFingerAndEasesOut) {
    Show(R"(Strip: {Rect: center 1000 200, Image: {}, Carousel: {contentRectTransform: ., draggable: true}, children: {
              Cell: {Rect: center 100 100, CarouselCell: {}}}})");
    finger.Drag({200, 480}, {260, 480}, 4);
    // The finger moves 15 pixels a frame and the cell 30 units. The figures fit a speed that keeps
    // 0.8 of itself each frame: 30 * 0.8 = 24 for the first, and 24 / (1 - 0.8) = 120 in all.
    EXPECT_NEAR(Position("Cell", 0), 4 * 30 + 24, 0.1f);
    Seconds(2);
    EXPECT_NEAR(Position("Cell", 0), 4 * 30 + 120, 0.1f);
}

TEST_F(Carousels, DataRepeatInOrderWhicheverWayItWraps) {
    const Ref<SweetCarousel> carousel = ShowFiveCellsOfThreeSweets();
    // Adding a sweet a second time changes nothing: three still take turns.
    carousel->Add(sweets[0]);
    EXPECT_THAT(Shown(), ElementsAre(1, 2, 0, 1, 2));
    carousel->SetDelta(-30, 0);
    Seconds(1);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 0, 1));
    carousel->SetDelta(30, 0);
    Seconds(1);
    // Two cells have wrapped since the last check: 0 and 1 left on the right, 2 and 0 followed on
    // the left.
    EXPECT_THAT(Shown(), ElementsAre(2, 0, 1, 2, 0));
}

TEST_F(Carousels, WrappingAfterARemovalShowsWhatIsLeftOrNothing) {
    const Ref<SweetCarousel> carousel = ShowFiveCellsOfThreeSweets();
    EXPECT_TRUE(carousel->Remove(sweets[0]) && carousel->Remove(sweets[1]));
    EXPECT_FALSE(carousel->Remove(sweets[1]));
    // Two seconds cover 1200 units, more than two rounds of five 100-wide cells, so every cell
    // wraps and takes new data. The speed stays set for the check after Clear.
    carousel->SetTranslationPerSecond(-600);
    Seconds(2);
    EXPECT_THAT(Shown(), testing::Each(2));
    carousel->Clear();
    Seconds(2);
    EXPECT_THAT(Shown(), testing::Each(-1));
    carousel->Add(sweets[1]);
    EXPECT_THAT(Shown(), testing::Each(1));
}

}
}
