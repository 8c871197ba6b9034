/*
 * Checks how data reaches the labels of a widget, through a root that passes one object on or
 * through a list that shows items in widgets of their own. FlavourLabel records its callbacks in a
 * story and keeps the name it shows, so that the tests can compare both the order of calls and the
 * outcome. Shown joins the names of the labels found below a list.
 */
#include "framework/ui/visualizers/ListVisualizerComponent.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;

struct Flavour : Object {
    explicit Flavour(std::string name) : name(std::move(name)) {}
    std::string name;
};

struct Box : Object, IEncapsulates {
    std::vector<AnyObject> Encapsulated() const override { return contents; }
    std::vector<AnyObject> contents;
};

struct FlavourLabel : DataVisualizer<Flavour> {
    void OnCreateVisualizer() override { story += "create "; }
    void OnDisplay() override { story += (shown = Data()->name) + " "; }
    void OnClear() override { story += "clear "; }
    // Only a release resets the name; a clear leaves the old one. A dash in Shown is thus a label
    // that was released or never filled.
    void OnRelease() override { story += "release ", shown = "-"; }
    std::string story, shown = "-";
};

struct Visualizers : EngineTest {
    Visualizers() {
        Types::Add<FlavourLabel>();
        for (const char* name : {"a", "b", "c", "d"}) flavours.push_back(std::make_shared<Flavour>(name));
    }

    static std::string Shown(const Ref<Component>& list) {
        std::string names;
        for (const auto& label : list->GetComponentsInChildren<FlavourLabel>()) names += label->shown;
        return names;
    }

    std::vector<std::shared_ptr<Flavour>> flavours;
};

TEST_F(Visualizers, ARootFeedsOnlyItsOwnVisualizersWithWhatTheyCanShow) {
    const auto widget = Spawn("{RootDataVisualizer: {}, FlavourLabel: {}, children: "
                              "{Nested: {RootDataVisualizer: {}, FlavourLabel: {}}}}");
    const auto root = widget->GetComponent<RootDataVisualizer>();
    const auto outer = std::make_shared<Box>(), inner = std::make_shared<Box>();
    outer->contents = {inner};
    // The boxes hold each other, so a search for a flavour inside them must not follow the circle
    // for ever.
    inner->contents = {outer.get()};
    root->Populate(std::make_shared<Flavour>("mint"));
    root->Populate(outer);
    inner->contents.push_back(flavours[0]);
    root->Populate(outer);
    root->Release();
    // There is one clear between the two names, though the box was given twice after mint, first
    // without a flavour and then with one, and there is none before the release.
    EXPECT_EQ(widget->GetComponent<FlavourLabel>()->story, "create mint clear a release ");
    EXPECT_EQ(widget->Child(0)->GetComponent<FlavourLabel>()->story, "");
}

TEST_F(Visualizers, AListMakesAndDestroysItsWidgets) {
    const auto list = Spawn("{ListVisualizerComponent: Row, children: {Row: {FlavourLabel: {}}}}")
                          ->GetComponent<ListVisualizerComponent>();
    list->Populate(flavours);
    list->Populate(std::span(flavours).first(3));
    EXPECT_TRUE(list->Remove(flavours[1]));
    EXPECT_FALSE(list->Remove(flavours[1]));
    list->Add(flavours[3]);
    EXPECT_THROW(list->Add(flavours[3]), ArgumentError);
    Frames();
    EXPECT_EQ(Shown(list), "acd");
    // Three widgets for a, c and d, and Row itself, which stays as the model they are copied from.
    EXPECT_EQ(list->Owner()->ChildCount(), 4);
}

TEST_F(Visualizers, AListThatWasNeverGivenAnythingShowsNoWidget) {
    const auto list = Spawn("{ListVisualizerComponent: Row, children: {Row: {FlavourLabel: {}}}}");
    list->GetComponent<ListVisualizerComponent>()->Clear();
    Frames();
    EXPECT_FALSE(list->FindDescendant("Row")->ActiveSelf()) << "the row it copies is no widget";
}

TEST_F(Visualizers, AFixedListClosesItsGapsAndReusesItsWidgets) {
    const auto list = Spawn("{ListVisualizerComponent: {isFixed: true, fixedListVisualizer: [W0, W1, W2]}, children: "
                            "{W$i: {each: {i: 3}, position: [$i, 0, 0], FlavourLabel: {}}}}")
                          ->GetComponent<ListVisualizerComponent>();
    list->Populate(flavours);
    list->Add(flavours[3]);
    // Four flavours for three widgets, and then d once more, make one error in all.
    EXPECT_THAT(TakeErrors(), ElementsAre("Unable to add item because all visualizers are already in use"));
    list->Remove(flavours[0]);
    // b and c move up to W0 and W1, and the emptied W2 still counts as a dash.
    EXPECT_EQ(Shown(list), "bc-");
    list->Add(flavours[3]);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(list->GetItem(flavours[i])->Owner()->Position().x, i - 1);
    list->Populate(std::span(flavours).first(1));
    // Here the two spare labels add no dash, unlike the one that the removal left empty.
    EXPECT_EQ(Shown(list), "a");
}

}
}
