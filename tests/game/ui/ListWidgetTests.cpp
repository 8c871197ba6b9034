#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/ui/lists/ListGuiVisualizer.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/selectors/UiContextSelector.h"
#include "tests/support/Guest.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

struct Flavour : Object, ISelectable<Flavour> {
    bool IsSelected() const override { return isSelected; }
    // The flag is set before the event goes out, so a listener that asks IsSelected gets the new
    // state. The event is sent even if the item was selected already.
    void Select() override {
        isSelected = true;
        Selected.Dispatch(this);
    }
    void Deselect() override {
        isSelected = false;
        Deselected.Dispatch(this);
    }
    bool isSelected = false;
};

struct FlavourList : SelectableListGuiVisualizer<Flavour, RootDataVisualizer> {};

// Every refill creates new objects, so a choice made earlier is not among them. The using
// declaration gives the tests access to the wrap setting.
struct FlavourSelector : UiContextSelector<Flavour> {
    void OnPopulate() override {
        contexts.clear();
        for (int i = 0; i < count; ++i) contexts.push_back(std::make_shared<Flavour>());
    }
    using UiContextSelector::shouldWrapAround;
    int count = 0;
};

struct ListWidgets : UiTest {
    ListWidgets() { Types::Add<FlavourList, FlavourSelector>(); }
};

TEST_F(ListWidgets, ASelectorClampsOrWrapsAndSurvivesAListThatShrinks) {
    const auto selector = Spawn("{FlavourSelector: {}}")->GetComponent<FlavourSelector>();
    std::vector<int> heard;
    selector->SelectedIndexEvent.Subscribe({selector, [&](int index) { heard.push_back(index); }});
    const auto refill = [&](int count) {
        selector->count = count;
        selector->Populate();
    };

    // Stepping through an empty selector reports nothing. With three contexts, 7 is clamped to 2
    // and asking for 2 again is silent; with wrapping on, next goes from 2 to 0 and previous back
    // to 2.
    refill(0);
    selector->SelectNextContext();
    refill(3);
    selector->SelectContext(7);
    selector->SelectContext(2);
    selector->shouldWrapAround = true;
    selector->SelectNextContext();
    selector->SelectPreviousContext();
    EXPECT_THAT(heard, ElementsAre(2, 0, 2));

    refill(1);
    // The selector was at index 2 and one context is left, so there is no current one until a
    // valid index is selected.
    EXPECT_FALSE(selector->CurrentContext());
    selector->SelectContext(0);
    EXPECT_TRUE(selector->CurrentContext());
}

TEST_F(ListWidgets, ASelectableListKeepsOneSelectedAndLetsGoWhenCleared) {
    const auto list = Spawn("{FlavourList: Row, children: {Row: {}}}")->GetComponent<FlavourList>();
    const auto lemon = std::make_shared<Flavour>(), plum = std::make_shared<Flavour>();
    int selections = 0;
    list->ItemSelected.Subscribe({list, [&](Ref<Flavour>) { ++selections; }});
    list->Add(lemon);
    list->Add(plum);
    // A repeated item is refused and reported as false.
    EXPECT_FALSE(list->Add(plum));
    lemon->Select();
    plum->Select();
    EXPECT_FALSE(lemon->IsSelected());

    list->Clear();
    // Lemon is no longer listed, so the count stays at the two selections made before Clear.
    lemon->Select();
    EXPECT_EQ(selections, 2);
    list->Add(lemon);
    lemon->Select();
    EXPECT_TRUE(plum->IsSelected()) << "it is no longer the list's to deselect";
}

TEST_F(ListWidgets, PlayersAreListedOnceWithTheirOwnWordsAndAPlaceholderPicture) {
    Show("List: {PlayerListVisualizer: Row, children: {Row: {children: {"
         "Name: {use: Label, PlayerNameVisualizer: .},"
         "Face: {use: Picture, Image: {sprite: IconPlayer}, PlayerAvatarVisualizer: .}}}}}");
    const auto list = Get<PlayerListVisualizer>("List");
    const auto joker = std::make_shared<Guest>("<size=900%>Ada"), nameless = std::make_shared<Guest>("");
    const auto picture = std::make_shared<Texture>(Vector2Int(8, 8));
    joker->SetAvatar(picture);
    list->Add(joker);
    // This row is kept across the later additions and the refresh, so the checks below also need
    // it to stay the joker's row.
    const Ref<PlayerRootVisualizer> row = (*list)[joker];
    list->Add(nameless);
    list->Add(joker);
    EXPECT_EQ(list->Count(), 2);

    EXPECT_EQ(row->GetComponentInChildren<StyledText>()->GetText(), "<size=900%>Ada");
    // The tag in the name is shown as typed because the label does not parse rich text. An empty
    // name becomes a single space.
    EXPECT_FALSE(row->GetComponentInChildren<StyledText>()->richText);
    EXPECT_EQ((*list)[nameless]->GetComponentInChildren<StyledText>()->GetText(), " ");
    const auto face = row->GetComponentInChildren<UiImage>();
    EXPECT_EQ(face->GetSprite()->texture, Ref<Texture>(picture));
    joker->SetAvatar(nullptr);
    // After the avatar is taken away, a refresh must bring back the sprite given in the spec.
    list->Display();
    EXPECT_EQ(face->GetSprite(), Assets::Load<Sprite>("IconPlayer"));

    EXPECT_TRUE(list->Remove(joker));
    EXPECT_FALSE(list->Remove(joker));
}

}
}
