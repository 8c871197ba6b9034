/*
 * Puts a clipboard on a canvas, over a context that holds two items, and reads back what it shows:
 * its texts, the turn of its model or the zoom events it reports. The behaviour and the items are
 * plain objects whose fields a test changes before it asks the board to display or refresh. In
 * each test the board is given the context before it is displayed, refreshed or zoomed.
 */
#include "engine/render/Renderer.h"
#include "engine/ui/graphics/Text.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/clipboard/ClipboardZoom.h"
#include "game/hud/clipboard/ColorMixingClipboardPopulator.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

// Answers from its two fields. The override text goes out by reference, so this object has to
// outlive its readers; the fixture holds it by shared pointer.
struct Behaviour : Object, IClipboardBehaviourContext {
    ClipboardBehaviour GetClipboardBehaviour() const override { return kind; }
    const std::string& ClipboardOverrideText() const override { return term; }

    ClipboardBehaviour kind = ClipboardBehaviour::Default;
    // A localisation term rather than the words themselves: the board shows it as "Quit".
    std::string term = "PauseWindow.QuitButton";
};

// An item with a fixed amount and no sprite. Its base turn of 10 and offset of 30 differ, so the
// angle a model ends at tells which of them were applied.
struct Item : Object, IClipboardTodoItem, IClipboardRotatableGameObject {
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }
    bool IsCompleted() const override { return done; }
    std::string GetDisplayAmount() const override { return "0/2"; }
    Ref<SceneObject> GetVisualGameObject() const override { return model; }
    std::optional<SerializedTransform> GetTransformOverride() const override { return pose; }
    Vector3 GetOffsetRotation() const override { return {0, 30, 0}; }
    Vector3 GetBaseRotation() const override { return {0, 10, 0}; }

    bool done = false;
    Ref<SceneObject> model;
    std::optional<SerializedTransform> pose;
};

class Clipboard : public GameTest {
public:
    Clipboard() {
        launch.withoutMenus = true;
        Boot();
        canvas = Spawn(R"({Canvas: {}, children: {Board: {
            use: ZoomClipboard, with: {item: ClipboardTodo}, ColorMixingClipboardPopulator: {use: ColorFormula}}}})");
        board = canvas->GetComponentInChildren<ClipboardVisualizer>();
        // The items are in the context before a test hands it to the board, so the first display
        // can already show both.
        context->AddItem(first);
        context->AddItem(second);
        Frames();
    }

    // Keeps the order in which the search returns the texts, which the ElementsAre checks depend
    // on.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Ref<Text>& text : canvas->GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
        return texts;
    }

    std::shared_ptr<Behaviour> behaviour = std::make_shared<Behaviour>();
    std::shared_ptr<Item> first = std::make_shared<Item>(), second = std::make_shared<Item>();
    std::shared_ptr<ClipboardContext> context = std::make_shared<ClipboardContext>(behaviour);
    Ref<SceneObject> canvas;
    Ref<ClipboardVisualizer> board;
};

TEST_F(Clipboard, TheBehaviourChoosesBetweenItemsTextAndNothing) {
    board->Initialize(context);
    // Set after Initialize, so Display has to read the items afresh. A completed item drops out,
    // which leaves one amount of the two.
    first->done = true;
    board->Display();
    EXPECT_THAT(Texts(), ElementsAre("0/2"));

    behaviour->kind = ClipboardBehaviour::TextOverride;
    board->Refresh();
    EXPECT_THAT(Texts(), ElementsAre("Quit"));
    // A text element in the context takes the place of the behaviour's own term instead of joining
    // it.
    context->AddTextElement({"PauseWindow.RestartButton"});
    board->Refresh();
    EXPECT_THAT(Texts(), ElementsAre("Restart"));

    behaviour->kind = ClipboardBehaviour::Invisible;
    board->Refresh();
    // An invisible behaviour outranks an explicit request to show the board.
    board->SetVisible(true);
    EXPECT_FALSE(board->Owner()->ActiveSelf());
}

TEST_F(Clipboard, AColourRecipeReadsAsAFormulaUntilThePopulatorIsCleared) {
    // Set before Initialize, because the formula is expected straight after that call, without a
    // refresh.
    board->GetClipboardListVisualizer().OverridePopulator(board->GetComponent<ColorMixingClipboardPopulator>());
    board->Initialize(context);
    EXPECT_THAT(Texts(), ElementsAre("0/2", "+", "0/2", "="));
    // One more entry than there are texts, so one of the five carries no text.
    EXPECT_EQ(board->GetClipboardListVisualizer().Count(), 5);
    context->SetClearPopulatorOverride(true);
    board->Refresh();
    EXPECT_THAT(Texts(), ElementsAre("0/2", "0/2"));
}

TEST_F(Clipboard, AModelTurnsFromItsBaseOrFromItsOwnPose) {
    first->model = Spawn("{active: true, MeshRenderer: Cherry}");
    context->AddVisualizerOverride(Assets::Load<SceneObject>("ClipboardModel"));
    board->Initialize(context);
    // Looked up anew at each use, as a refresh may replace the model.
    const auto model = [&] { return board->GetComponentInChildren<Renderer>()->Owner(); };
    // The base of 10 plus the offset of 30.
    EXPECT_NEAR(model()->LocalEuler().y, 40, 0.01f);
    EXPECT_EQ(model()->Layer(), Layers::UI);
    // The item's own pose replaces the base but not the offset: 90 + 30 = 120.
    first->pose.emplace().eulerAngles = {0, 90, 0};
    board->Refresh();
    EXPECT_NEAR(model()->LocalEuler().y, 120, 0.01f);
}

TEST_F(Clipboard, EachZoomIsReportedOnceAndATapInMidMotionIsLost) {
    board->Initialize(context);
    int zoomed = 0;
    ClipboardZoomBridge::ZoomInEvent().Subscribe({Unowned, [&] { ++zoomed; }});
    ClipboardZoomBridge::ZoomOutEvent().Subscribe({Unowned, [&] { --zoomed; }});
    const Ref<ClipboardZoomToggle> toggle = board->GetComponent<ClipboardZoomToggle>();
    toggle->Toggle();
    // This toggle and the one two frames later fall while the first zoom is still moving. Had
    // either been taken, it would have started a zoom out, and the count would not stay at 1.
    toggle->Toggle();
    Frames(2);
    toggle->Toggle();
    Seconds(0.4f);
    EXPECT_EQ(zoomed, 1);
    board->TryZoomOut();
    // The board is already zooming out, so this call reports nothing; a second report would bring
    // the count to -1.
    board->TryZoomOut();
    EXPECT_EQ(zoomed, 0);
}

}
}
