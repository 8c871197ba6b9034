/*
 * Tests a selector over numbered trays together with the tabs and page dots that follow it. The
 * selector rebuilds its contexts when populated, and buttons, swipes and tab clicks all change its
 * selection, which it reports through one event. The fixture writes each report into a string, so
 * a test can compare the whole history of moves at once. ShowSelector has to run before Fill,
 * since it finds the selector that Fill populates.
 */
#include "engine/platform/Screen.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/ui/selectors/ButtonContextSelector.h"
#include "game/ui/selectors/PageIndicator.h"
#include "game/ui/selectors/UiTab.h"
#include "game/ui/text/StyledText.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

struct Tray : Object, IUiTabContext {
    explicit Tray(int number) : number(number) {}
    // The tray numbered 2 is locked. That shows a lock on its tab but does not keep it from being
    // selected in the test below.
    bool IsLocked() const override { return number == 2; }
    int number;
};

struct TraySelector : ButtonContextSelector<Tray> {
    void OnPopulate() override {
        // The old trays are cleared first, so populating again replaces them instead of adding to
        // them. The count must be set before Populate is called, as Fill does.
        contexts.clear();
        for (int number = 0; number < count; ++number) contexts.push_back(std::make_shared<Tray>(number));
    }
    int count = 0;
};

struct TrayTabs : UiTabIndicator<Tray> {
    void OnUiTabClicked(int index) override { tabSelector->SelectContext(index); }
};

class Selectors : public UiTest {
public:
    Selectors() { Types::Add<TraySelector, TrayTabs>(); }

    void ShowSelector(bool wraps) {
        Screen::SetDpi(100);
        Show(std::string(R"(
            Pad: {InvisibleRaycastTarget: {}, SwipeField: {}, TraySelector: {previousButton: Previous, nextButton: Next,
                  swipeFieldObject: ., shouldWrapAround: )") +
             (wraps ? "true" : "false") + R"(}},
            Previous: {use: RoundButton, Rect: left 136 150},
            Next: {use: RoundButton, Rect: right 136 150},
            Tabs: {Rect: top 900 140, Row: 0, TrayTabs: {tabSelectorContainer: Pad, tabTemplate: FirstTab},
                   children: {FirstTab: {use: Tab}}},
            Dots: {Rect: bottom 900 40, PageIndicator: {indexSelectorContainer: Pad, pageDotTemplate: FirstDot},
                   children: {FirstDot: {use: PageDot}}})");
        selector = Get<TraySelector>("Pad");
        // The tabs are initialised by hand with a null window, because the test shows them without
        // opening one.
        Get<TrayTabs>("Tabs")->OnWindowInitialized(nullptr);
        // Each report reads "previous>current " with a trailing space. There is no previous tray
        // on the first selection, which is written as -1.
        selector->SelectedEvent.Subscribe({selector, [this](Held<Tray> previous, Held<Tray> current) {
                                               heard += fmt::format("{}>{} ", previous ? previous->number : -1,
                                                                    current->number);
                                           }});
    }

    void Fill(int count) {
        selector->count = count;
        selector->Populate();
        Frames();
    }

    /// For each visible widget of the row, "x" if its image of that name is on and "-" if it is off.
    template <class Widget> std::string Marks(std::string_view row, std::string_view image) const {
        std::string marks;
        for (const Ref<Widget>& widget : Named(row)->GetComponentsInChildren<Widget>()) {
            marks += widget->Owner()->Find(image)->template GetComponent<UiImage>()->Enabled() ? 'x' : '-';
        }
        return marks;
    }

    Ref<TraySelector> selector;
    std::string heard;
};

TEST_F(Selectors, ButtonsSwipesAndTabsMoveItAndTheIndicatorsFollow) {
    ShowSelector(false);
    Fill(3);
    selector->SelectContext(0);
    EXPECT_FALSE(Named("Previous")->ActiveSelf());
    // The three tabs give "-xx" for Left and "xx-" for Right: the first has no neighbour on its
    // left and the last none on its right.
    EXPECT_EQ(Marks<UiTab>("Tabs", "Left") + Marks<UiTab>("Tabs", "Right"), "-xxxx-");

    finger.Tap(Named("Next"));
    EXPECT_EQ(Marks<UiTab>("Tabs", "Selected") + Marks<PageDot>("Dots", "Current"), "-x--x-");
    // Dragging 200 pixels to the left moves on from 1 to 2, the last tray, so Next disappears.
    finger.Drag({350, 300}, {150, 300});
    EXPECT_FALSE(Named("Next")->ActiveSelf());
    // A vertical drag is no swipe and leaves no entry in the history; the drag to the right after
    // it goes back from 2 to 1.
    finger.Drag({270, 300}, {270, 600});
    finger.Drag({150, 300}, {350, 300});

    const auto tabs = Named("Tabs")->GetComponentsInChildren<UiTab>();
    ASSERT_EQ(tabs.size(), 3u);
    // Tab labels count from one while indices count from zero.
    EXPECT_EQ(tabs[1]->GetComponentInChildren<StyledText>()->GetText(), "2");
    EXPECT_TRUE(tabs[2]->Owner()->Find("Lock")->ActiveSelf());
    finger.Tap(tabs[2]->Owner());
    finger.Tap(tabs[2]->Owner());
    // The second tap on the same tab and the index 7, which is out of range for three trays, add
    // one entry between them, 2>2, and the selection does not move.
    selector->SelectContext(7);
    EXPECT_EQ(heard, "-1>0 0>1 1>2 2>1 1>2 2>2 ");
}

TEST_F(Selectors, WrappingRoundKeepsBothButtons) {
    ShowSelector(true);
    Fill(5);
    // With five trays the selection stands at 0 after this call, not at 7 mod 5 = 2. Previous then
    // wraps from 0 to 4, and Next from 4 back to 0.
    selector->SelectContext(7);
    finger.Tap(Named("Previous"));
    finger.Tap(Named("Next"));
    EXPECT_EQ(heard, "-1>0 0>4 4>0 ");
}

}
}
