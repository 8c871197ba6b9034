/*
 * Opens a developer panel over small made-up objects and checks what it lists, what it writes back
 * and how it is reached by button, key and touch. The fixture adds the reflected types, forces
 * debug mode and spawns a time controller, an oven and the panel. Tests read a block as lines of
 * text through Rows, or reach a control by its index, where child 0 is the title. Edits travel
 * back to the object, numbers on closing, switches and choices at once. The last test does without
 * the fixture and covers the rule that decides whether the panel is used.
 */
#include "app/device/DynamicDPI.h"
#include "devtools/panel/ReflectiveTweakPanel.h"
#include "devtools/panel/TweakPanelDisplayController.h"
#include "engine/platform/Input.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/services/ServiceLocator.h"
#include "framework/core/time/TimeScaleController.h"
#include "game/minigames/core/lifecycle/MiniGamePauseController.h"
#include "game/minigames/mixing/goals/MixingGoals.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

enum class Heat { Gentle, Medium, Fierce };

struct Timer {
    static void Reflect(TypeBuilder<Timer>& type) {
        type.Mark(TweakableClassAttribute{});
        type.Field("minutes", &Timer::minutes).Mark(TweakableFieldAttribute{});
    }
    float minutes = 12;
};

/// A small object with one member of every kind that the panel shows.
struct Oven : Component {
    // The order of the calls is the order of the rows, and Mark applies to the member named just
    // before it. Tests reach rows by index, so a member put in the middle shifts the numbers they
    // use, such as 18 for Clean Out.
    static void Reflect(TypeBuilder<Oven>& type) {
        type.Base<Component>().Mark(TweakableClassAttribute{"Baking"});
        const TweakableFieldAttribute shown;
        type.Field("temperature", &Oven::temperature).Mark(shown).Field("trays", &Oven::trays).Mark(shown);
        type.Field("fan", &Oven::fan).Mark(shown).Field("heat", &Oven::heat).Mark(shown);
        type.Field("label", &Oven::label).Mark(shown).Field("racks", &Oven::racks).Mark(shown);
        type.Field("shelves", &Oven::shelves).Mark(shown).Field("timer", &Oven::timer).Mark(shown);
        type.Field("bins", &Oven::bins).Mark(shown);
        type.Field("door", &Oven::door).Mark(TweakableFieldAttribute{TweakFlag::ReadOnly});
        type.Field("unmarked", &Oven::unmarked);
        type.Method("CleanOut", &Oven::CleanOut).Mark(TweakActionAttribute{});
        type.Method("OpenDoor", [](Oven& oven) { ++oven.door; })
            .Mark(TweakActionAttribute{.Caption = "Open (carefully)"});
    }
    void CleanOut() {
        ++cleaned;
        trays = 0;
    }

    float temperature = 180;
    int trays = 2;
    bool fan = false;
    Heat heat = Heat::Medium;
    std::string label = "Rye";
    std::vector<int> racks{4, 7};
    std::map<std::string, int> shelves{{"top", 1}, {"bottom", 2}};
    Timer timer;
    // The keys are strings and sort as text, so "10" comes between "1" and "2".
    std::map<std::string, int> bins{{"1", 1}, {"10", 10}, {"2", 2}};
    int door = 3;
    int unmarked = 0;
    int cleaned = 0;
};

/// Settable, but of a type that no row edits.
struct Sign : Object {
    static void Reflect(TypeBuilder<Sign>& type) {
        type.Mark(TweakableClassAttribute{.Title = "Sign"});
        type.Property("brand", &Sign::Brand, &Sign::SetBrand).Mark(TweakableFieldAttribute{});
    }
    std::string Brand() const { return brand; }
    void SetBrand(std::string value) { brand = std::move(value); }
    std::string brand = "Crumb";
};

// No component of the scene, so a test has to register it by hand. Its block is looked up by its
// title with the space left out: "The pantry" becomes "Thepantry".
struct Pantry : Object {
    static void Reflect(TypeBuilder<Pantry>& type) {
        type.Mark(TweakableClassAttribute{.Title = "The pantry"});
        type.Field("jars", &Pantry::jars).Mark(TweakableFieldAttribute{});
    }
    int jars = 9;
};

class TweakPanel : public UiTest {
public:
    TweakPanel() {
        // The types have to be known before Spawn can find Oven by its name, and debug mode has to
        // be on before the panel wakes, because it decides whether the panel is used.
        Types::Add<Oven, Pantry, Sign>();
        BuildEnvironment::Instance()->SetForceDebugMode(true);
        time = Spawn("{TimeScaleController: {}}")->GetComponent<TimeScaleController>();
        oven = Spawn("{Oven: {}}")->GetComponent<Oven>();
        controller = Spawn("{use: TweakPanel}")->GetComponent<TweakPanelDisplayController>();
        Frames();
        panel = controller->Panel();
    }
    ~TweakPanel() override { BuildEnvironment::Instance()->SetForceDebugMode(false); }

    void Open() {
        controller->OpenTweakPanel();
        Frames(3);
        ASSERT_TRUE(panel->IsOpen());
    }
    Ref<SceneObject> Block(std::string_view name) const { return panel->Owner()->FindDescendant(name); }

    /// Each visible row of a block as its texts, the title's first.
    static std::vector<std::string> Rows(const Ref<SceneObject>& block) {
        // Turns a block into text so that one matcher can check all of it. The control's value
        // comes first, then the labels: an input of 180 with its label reads "180 | Temperature".
        std::vector<std::string> rows;
        for (const Ref<SceneObject>& row : block->Children()) {
            if (!row->ActiveSelf()) continue;
            // A nested block gives its title alone; its own rows are read by calling Rows on it.
            // Child 0 is the title of the block being read and is exempt.
            if (row != block->Child(0) && row->GetComponent<Column>()) {
                rows.push_back(row->GetComponentInChildren<Text>()->GetText());
                continue;
            }
            std::string line;
            if (const auto input = row->GetComponentInChildren<InputField>()) line = input->GetText();
            if (const auto toggle = row->GetComponentInChildren<Toggle>()) line = toggle->IsOn() ? "on" : "off";
            for (const Ref<Text>& text : row->GetComponentsInChildren<Text>()) {
                // The text inside an input field was already taken as its value, so it is skipped
                // here or it would appear twice.
                if (!text->GetText().empty() && !text->GetComponentInParent<InputField>())
                    line += (line.empty() ? "" : " | ") + text->GetText();
            }
            rows.push_back(line);
        }
        return rows;
    }
    Ref<SceneObject> Row(std::string_view block, int index) const { return Block(block)->Child(index); }
    void Click(const Ref<SceneObject>& row) {
        row->GetComponentInChildren<Button>()->onClick();
        Frames();
    }

    Ref<TimeScaleController> time;
    Ref<Oven> oven;
    Ref<TweakPanelDisplayController> controller;
    Ref<ReflectiveTweakPanel> panel;
};

TEST_F(TweakPanel, ListsEveryTweakableObjectByCategoryWithItsRowsAndActions) {
    struct Stranger : Object {};
    Pantry pantry;
    Sign sign;
    const auto stranger = std::make_shared<Stranger>();
    ServiceLocator::GetInstance<ITweakPanelService>()->RegisterTweakableObject(&pantry);
    ServiceLocator::GetInstance<ITweakPanelService>()->RegisterTweakableObject(&sign);
    ServiceLocator::GetInstance<ITweakPanelService>()->RegisterTweakableObject(stranger);
    Open();

    std::vector<std::string> categories;
    for (const TweakCategory& category : panel->Categories()) categories.push_back(category.name);
    EXPECT_THAT(categories, ElementsAre("General", "Networking", "Baking", "Time Scale", "Debug"));

    EXPECT_THAT(Rows(Block("Oven")),
                ElementsAre("Oven", "180 | Temperature", "2 | Trays", "off | Fan", "Heat | Medium", "Label | Rye",
                            "Racks Count | 2", "Racks 0 | 4", "Racks 1 | 7", "Shelves Count | 2", "Shelves[bottom] | 2",
                            "Shelves[top] | 1", "Timer", "Bins Count | 3", "Bins[1] | 1", "Bins[10] | 10",
                            "Bins[2] | 2", "Door | 3", "Clean Out", "Open (carefully)"));
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Field brand has untweakable type ")) << errors[0];
    EXPECT_THAT(Rows(Block("Sign")), ElementsAre("Sign")) << "no row for it";
    EXPECT_THAT(Rows(Block("Oven")->FindDescendant("Timer")), ElementsAre("Timer", "12 | Minutes"));
    EXPECT_THAT(Rows(Block("Thepantry")), ElementsAre("The pantry", "9 | Jars"));
    EXPECT_TRUE(Block("TweakPanelDisplayController"));
}

TEST_F(TweakPanel, ShowsARunningGoalAndTheScalerWithTheirButtons) {
    MixingIngredientCountBakingGoalConfig config;
    const std::shared_ptr<IBakingGoal> goal = config.CreateBakingGoal();
    panel->RegisterTweakableObject(goal);
    const auto scaler = Spawn("{DynamicDPI: {}}")->GetComponent<DynamicDPI>();
    Open();

    // The goal is held through its interface, yet the block is named after the concrete type.
    EXPECT_THAT(Rows(Block("MixingIngredientCountBakingGoal")),
                ElementsAre("Mixing Ingredient Count Baking Goal", "Complete Goal"));
    const auto dpi = Rows(Block("DynamicDPI"));
    // The size is pinned because the index below depends on it: 19 rows less 6 buttons puts the
    // first button at 13, so row 14 is Decrease DPI. It also keeps end() - 6 within the list.
    ASSERT_EQ(dpi.size(), 19u);
    EXPECT_THAT(std::vector(dpi.begin(), dpi.begin() + 3),
                ElementsAre("Dynamic DPI", "on | Enable Dynamic Dpi", "0.66 | Minimum Frame Rate Fraction"));
    EXPECT_THAT(std::vector(dpi.end() - 6, dpi.end()),
                ElementsAre("Toggle Dynamic DPI Scaling", "Decrease DPI", "Increase DPI", "Set Max DPI", "Set Min DPI",
                            "Log Current DPI"));
    Click(Row("DynamicDPI", 14));
    EXPECT_EQ(scaler->GetDpiFactor(), 0.9f);
}

TEST_F(TweakPanel, WritesNumbersOnClosingAndSwitchesAndChoicesAtOnce) {
    Open();
    const Ref<SceneObject> block = Block("Oven");
    // Children 1 to 4 are temperature, trays, fan and heat. The two numbers wait in their fields,
    // which is why the temperature is still 180 below.
    block->Child(1)->GetComponentInChildren<InputField>()->SetText("215.5");
    block->Child(2)->GetComponentInChildren<InputField>()->SetText("many");
    block->Child(3)->GetComponentInChildren<Toggle>()->SetIsOn(true);
    block->Child(4)->FindDescendant("Next")->GetComponent<Button>()->onClick();
    EXPECT_TRUE(oven->fan);
    EXPECT_EQ(oven->heat, Heat::Fierce);
    EXPECT_EQ(oven->temperature, 180);

    controller->CloseTweakPanel();
    Frames();
    EXPECT_EQ(oven->temperature, 215.5f);
    EXPECT_EQ(oven->trays, 2) << "a text that is no number leaves the value";
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(TweakPanel, LeavesAnObjectThatIsGoneWhileItIsOpen) {
    // Owned here so that it can be destroyed with the panel open. The text typed for it is still
    // waiting to be written, and the test does not tell the panel that the object is gone, so both
    // the refresh and the close have to find out for themselves.
    auto pantry = std::make_unique<Pantry>();
    panel->RegisterTweakableObject(pantry.get());
    Open();
    Block("Thepantry")->Child(1)->GetComponentInChildren<InputField>()->SetText("12");
    pantry.reset();
    panel->RefreshPanelValues();
    controller->CloseTweakPanel();
    Frames();
    EXPECT_FALSE(controller->IsOpen());
}

TEST_F(TweakPanel, AnActionRunsThenItsAfterAction) {
    Open();
    Click(Row("Oven", 18));
    EXPECT_EQ(oven->cleaned, 1);
    EXPECT_EQ(Rows(Block("Oven"))[2], "0 | Trays") << "the button refreshes the panel";

    panel->AddTweakAction(oven, {oven, [this] { oven->label = "Spelt"; }}, "Switch Flour", DoAfterAction::Close);
    panel->RefreshPanelValues();
    ASSERT_EQ(Rows(Block("Oven")).back(), "Switch Flour") << "an added action comes after the others";
    Click(Block("Oven")->Child(Block("Oven")->ChildCount() - 1));
    EXPECT_EQ(oven->label, "Spelt");
    EXPECT_FALSE(controller->IsOpen());
}

TEST_F(TweakPanel, PausesTheGameWhileOpenUnlessItWasPausedBefore) {
    Open();
    EXPECT_TRUE(time->IsPaused());
    controller->CloseTweakPanel();
    EXPECT_FALSE(time->IsPaused());

    // The second round starts from a pause that the panel did not make, so closing must leave it
    // in place.
    time->PauseGame();
    Open();
    controller->CloseTweakPanel();
    EXPECT_TRUE(time->IsPaused());
}

TEST_F(TweakPanel, AMiniGamePauseGoesThroughTheOneTimeControlAndOutlastsThePanel) {
    // A slow-motion ease under way must not carry the game on past the pause.
    time->LerpTimeScale(1, 0.5f, 1);
    Frames();
    MiniGamePauseController::MakePauseRequest(oven);
    EXPECT_TRUE(time->IsPaused());
    Open();
    controller->CloseTweakPanel();
    // Time has to pass here, or an ease that was still running would have no chance to move the
    // scale off 0. The pause was requested for the oven and not by the panel, so closing the panel
    // must not lift it.
    Seconds(1);
    EXPECT_EQ(Time::Scale(), 0);
    MiniGamePauseController::RevokePauseRequest(oven);
    EXPECT_FALSE(time->IsPaused());
    // The ease is dropped for good: the scale comes back to 1, not to 0.5 or a value between.
    EXPECT_EQ(time->CurrentTimeScale(), 1);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(TweakPanel, ShowsOneCategoryAtATimeAndKeepsItWhenReopened) {
    Open();
    // Only valid when a category is chosen, as -1 stands for All and would become a huge index.
    // The loop below tests for that first.
    const auto category = [this] { return panel->Categories()[size_t(panel->SelectedCategoryIndex())].name; };
    while (panel->SelectedCategoryIndex() < 0 || category() != "Baking") controller->GoToNextCategory();
    const int baking = panel->SelectedCategoryIndex();
    EXPECT_TRUE(Block("Oven")->ActiveSelf());
    EXPECT_FALSE(Block("TweakPanelDisplayController")->ActiveSelf());

    controller->CloseTweakPanel();
    Frames();
    Open();
    EXPECT_EQ(panel->SelectedCategoryIndex(), baking);
    EXPECT_FALSE(Block("TweakPanelDisplayController")->ActiveSelf());
    // Takes baking + 1 steps, one past the first category: from index 2 it goes to 1, 0 and then
    // -1.
    for (int i = 0; i <= baking; ++i) controller->GoToPreviousCategory();
    EXPECT_EQ(panel->SelectedCategoryIndex(), -1) << "All";
    EXPECT_TRUE(Block("TweakPanelDisplayController")->ActiveSelf());
    controller->GoToPreviousCategory();
    EXPECT_EQ(category(), "Debug") << "it wraps round";

    // A category chosen from code turns its own toggle on, and its first element takes the focus.
    while (category() != "Baking") controller->GoToPreviousCategory();
    Frames();
    const auto& toggles = panel->Owner()->GetComponentsInChildren<Toggle>();
    // The oven's fan is a toggle too but starts off, so the one that is on is the category's.
    EXPECT_EQ(std::ranges::count_if(toggles, [](const Ref<Toggle>& toggle) { return toggle->IsOn(); }), 1);
    const Ref<SceneObject> focused = EventSystem::Current().Selected();
    ASSERT_TRUE(focused);
    const auto& blocks = panel->Categories()[size_t(panel->SelectedCategoryIndex())].behaviourUIs;
    EXPECT_TRUE(
        std::ranges::any_of(blocks, [&](const Ref<SceneObject>& block) { return focused->IsDescendantOf(block); }))
        << "an element of the category's blocks, not its toggle: " << focused->Name();
}

TEST_F(TweakPanel, SearchesEveryWordInBlocksAndButtons) {
    Open();
    // The words may match in different places: "oven" is in the block's title and "clean" in one
    // of its buttons.
    panel->OnSearchTextChanged("clean oven");
    EXPECT_TRUE(Block("Oven")->ActiveSelf());
    EXPECT_FALSE(Block("TweakPanelFunctions")->ActiveSelf());
    // Spaces in a label do not count, so "to30" finds "Set Fps Cap To 30". The block then shows
    // its matching button and not the other ones, 3 rows in place of 8.
    panel->OnSearchTextChanged("fps to30");
    EXPECT_FALSE(Block("Oven")->ActiveSelf());
    ASSERT_TRUE(Block("TweakPanelFunctions")->ActiveSelf());
    EXPECT_THAT(Rows(Block("TweakPanelFunctions")),
                ElementsAre("Tweak Panel Functions", "Current Fps Cap | -1", "Set Fps Cap To 30"));
    panel->OnSearchTextChanged("");
    EXPECT_TRUE(Block("Oven")->ActiveSelf());
    EXPECT_EQ(Rows(Block("TweakPanelFunctions")).size(), 8u);
}

TEST_F(TweakPanel, OpensWithF1AndTheKeysMoveThroughIt) {
    // Press and release fall in different frames, so that the same key sent twice, as Up is below,
    // makes two presses.
    const auto press = [this](Key key) {
        Input::Send(KeyInput{key, true});
        Frames();
        Input::Send(KeyInput{key, false});
        Frames();
    };
    press(Key::F1);
    Frames(3);
    ASSERT_TRUE(controller->IsOpen());
    const std::vector<Ref<Selectable>> order = panel->NavigationOrder();
    ASSERT_GT(order.size(), 3u);
    const auto selected = [] { return EventSystem::Current().Selected(); };
    // Gives the selected element's place in the order, or the order's size when it is not in it.
    const auto at = [&] {
        return std::ranges::find(order, selected(), [](const Ref<Selectable>& s) { return s->Owner(); }) -
               order.begin();
    };
    const auto first = at();
    press(Key::Down);

    EXPECT_EQ(at(), first + 1);
    press(Key::Up);
    press(Key::Up);
    // Two steps up from first + 1. The element selected on opening must therefore not be the first
    // of the order.
    EXPECT_EQ(at(), first - 1);
    press(Key::Escape);
    EXPECT_FALSE(controller->IsOpen());
}

TEST_F(TweakPanel, AStillTwoFingerHoldOfTwoSecondsOpensIt) {
    Input::Send(PointerInput{PointerAction::Press, {100, 300}, 1});
    Input::Send(PointerInput{PointerAction::Press, {300, 300}, 2});
    Seconds(1.5f);
    Input::Send(PointerInput{PointerAction::Move, {160, 300}, 1});
    // The fingers have now been down for 3 seconds but still for only 1.5, short of the 2 needed.
    // One more second makes 2.5.
    Seconds(1.5f);
    EXPECT_FALSE(controller->IsOpen()) << "a moving finger starts the count again";
    Seconds(1);
    EXPECT_TRUE(controller->IsOpen());
    Input::Send(PointerInput{PointerAction::Release, {160, 300}, 1});
    Input::Send(PointerInput{PointerAction::Release, {300, 300}, 2});
    Frames(2);
}

TEST_F(TweakPanel, GivenBothFontsEveryTextTakesTheRegularOneAtTheLargestSize) {
    // A second panel next to the fixture's, whose texts serve as the comparison at the end. The
    // bold font is set as well, yet no text is to take it.
    const auto styled = Spawn("{use: TweakPanel, overrides: {Panel: {ReflectiveTweakPanel: {boldFont: World, "
                              "regularFont: Logo, maxFontSize: 40}}}}");
    Frames();
    // It wakes when it first opens.
    styled->FindDescendant("Panel")->SetActive(true);
    Frames();
    const auto texts = styled->FindDescendant("Panel")->GetComponentsInChildren<Text>(Inactive::Include);
    ASSERT_GT(texts.size(), 20u);
    for (const Ref<Text>& text : texts) {
        EXPECT_EQ(text->GetFont()->AssetName(), "Logo") << text->Owner()->Name();
        EXPECT_EQ(text->fontSize, 40);
    }
    for (const Ref<Text>& text : panel->Owner()->GetComponentsInChildren<Text>(Inactive::Include))
        EXPECT_NE(text->GetFont()->AssetName(), "Logo") << "without fonts the texts keep their own";
}

using TweakPanelUse = EngineTest;

TEST_F(TweakPanelUse, FollowsDebugModeUnlessSetBeforeThePanelWakes) {
    EXPECT_EQ(TweakPanelDisplayController::UseTweakPanel(), BuildEnvironment::IsDebugBuild());
    BuildEnvironment::Instance()->SetForceDebugMode(true);
    EXPECT_TRUE(TweakPanelDisplayController::UseTweakPanel());
    // An explicit choice outranks debug mode, which is still forced on here.
    TweakPanelDisplayController::SetUseTweakPanel(false);
    EXPECT_FALSE(TweakPanelDisplayController::UseTweakPanel());
    BuildEnvironment::Instance()->SetForceDebugMode(false);
}

}
}
