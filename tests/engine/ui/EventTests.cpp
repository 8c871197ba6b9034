/*
 * Drives a small interface with a simulated finger and keyboard and checks which handlers and
 * controls respond, and in what order. A test describes its objects as text through Show, acts on
 * them, and reads the outcome from a probe, a control or a raycast. The probes write to one shared
 * list, which Take hands over and empties, so an expectation covers what came since the Take
 * before it. Finger positions are pixels of a 540 by 960 screen, on which one pixel is two canvas
 * units.
 */
#include "engine/core/AppStatic.h"
#include "engine/platform/Input.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/support/UiTest.h"

namespace Corvane::Engine {
namespace {

using testing::ElementsAre;

std::vector<std::string>& Heard() {
    return Singleton<std::vector<std::string>>();
}

struct PressProbe : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IDropHandler {
    void OnPointerDown(const PointerEventData&) override { Heard().push_back(Owner()->Name() + " down"); }
    void OnPointerUp(const PointerEventData&) override { Heard().push_back(Owner()->Name() + " up"); }
    void OnPointerClick(const PointerEventData&) override { Heard().push_back(Owner()->Name() + " click"); }
    void OnDrop(const PointerEventData&) override { Heard().push_back(Owner()->Name() + " drop"); }
};

struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnBeginDrag(const PointerEventData&) override { Heard().push_back(Owner()->Name() + " begin"); }
    // Moves go unrecorded, so the expected lists don't depend on how many of them a drag is made
    // of.
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData&) override { Heard().push_back(Owner()->Name() + " end"); }
};

class UiEvents : public UiTest {
public:
    UiEvents() { Types::Add<PressProbe, DragProbe>(); }

    static std::vector<std::string> Take() { return std::exchange(Heard(), {}); }
    std::string HitAtCenter() {
        const RaycastResult hit = EventSystem::Current().Raycast({270, 480});
        return hit ? hit.object->Name() : "";
    }
    void Stroke(Key key) {
        // Down and up both go out before a frame runs, so the whole stroke has been handled once
        // this returns.
        Input::Send(KeyInput{key, true});
        Input::Send(KeyInput{key, false});
        Frames(2);
    }
};

TEST_F(UiEvents, APressBubblesToTheNearestHandlerAndClicksOnlyWhereItBegan) {
    Show("Outer: {PressProbe: {}, children: {Inner: {PressProbe: {}, children: {Face: {Rect: center 200 200, Image: "
         "{}}}}}}");
    // Face has no handler of its own, so the press climbs to Inner and stops there: Outer hears
    // nothing.
    finger.Tap(Named("Face"));
    EXPECT_THAT(Take(), ElementsAre("Inner down", "Inner up", "Inner click"));
    // Face covers pixels 220 to 320 across and 430 to 530 up, so the finger lifts well outside it.
    // Inner still hears the release, but no click.
    finger.Drag(Finger::On(Named("Face")), {10, 10});
    EXPECT_THAT(Take(), ElementsAre("Inner down", "Inner up"));
    // A disabled handler is passed over, and the same press climbs on to Outer.
    Get<PressProbe>("Inner")->SetEnabled(false);
    finger.Tap(Named("Face"));
    EXPECT_THAT(Take(), ElementsAre("Outer down", "Outer up", "Outer click"));
}

TEST_F(UiEvents, ADragNeverClicksAndDropsBeforeItEnds) {
    Show(R"(List: {DragProbe: {}, children: {Item: {Rect: left 50% 100%, Image: {}, PressProbe: {}}}},
            Bin: {Rect: right 50% 100%, Image: {}, PressProbe: {}})");
    // Three pixels are too short a way to begin a drag, so this still counts as a tap.
    finger.Drag({100, 100}, {103, 100});
    EXPECT_THAT(Take(), ElementsAre("Item down", "Item up", "Item click"));
    // Item and Bin take half the width each, 270 pixels, so the finger goes from one to the other.
    // The press belongs to Item, the drag to its parent List, and the drop to what lies under the
    // finger at the end.
    finger.Drag({100, 100}, {400, 100});
    EXPECT_THAT(Take(), ElementsAre("Item down", "List begin", "Item up", "Bin drop", "List end"));

    // What was pressed is destroyed while the finger is down. The release over Bin must not click
    // it, since the press began elsewhere.
    finger.Press({100, 100});
    Destroy(Named("List"));
    finger.MoveTo({400, 100});
    finger.Release();
    EXPECT_THAT(Take(), testing::Not(testing::Contains(testing::HasSubstr("click"))));
}

TEST_F(UiEvents, RaycastsPassThroughWhatIsSwitchedOff) {
    // Clip, Flat and Label come after Window, yet none may take the hit from Face: Clipped reaches
    // the middle of the screen but is cut to a strip at the top, Flat is scaled to nothing, and
    // Label is mere text.
    Show(R"(Floor: {Image: {}},
            Window: {Canvas: {}, GraphicRaycaster: {}, CanvasGroup: {}, children: {Face: {Image: {}}}},
            Clip: {Rect: top 100 100, RectClip: {}, children: {Clipped: {Rect: center 9000 9000, Image: {}}}},
            Flat: {scale: 0, Image: {}}, Label: {Text: Hi})");
    EXPECT_EQ(HitAtCenter(), "Face");
    // Switching off one part is enough to let the ray through to Floor. It is switched on again
    // before the next, so that no two are off together.
    for (const Ref<Component>& part : {Get<Component>("Face"), Get<Canvas>("Window").As<Component>(),
                                       Get<GraphicRaycaster>("Window").As<Component>()}) {
        part->SetEnabled(false);
        EXPECT_EQ(HitAtCenter(), "Floor") << part->Describe();
        part->SetEnabled(true);
    }
    Get<CanvasGroup>("Window")->blocksRaycasts = false;
    EXPECT_EQ(HitAtCenter(), "Floor");
}

TEST_F(UiEvents, ALockedButtonStillHearsPressesButNeverClicks) {
    Show("Group: {CanvasGroup: {}, children: {Ok: {Image: {}, Button: {}, PressProbe: {}, CanvasGroup: {}}}}");
    int clicks = 0;
    Get<Button>("Ok")->onClick.Subscribe({Unowned, [&] { ++clicks; }});
    finger.Tap(Named("Ok"));
    // Enter clicks the button that was just tapped, which makes two clicks with the tap's own.
    Stroke(Key::Enter);
    EXPECT_EQ(clicks, 2);

    // Drops what the first tap left in the list, so that the "Ok down" found below can come only
    // from the tap on the locked button.
    Take();
    Get<CanvasGroup>("Group")->interactable = false;
    finger.Tap(Named("Ok"));
    EXPECT_EQ(clicks, 2);
    EXPECT_THAT(Take(), testing::Contains("Ok down"));
    // Ok's own group is still interactable, so cutting it off from Group unlocks the button.
    Get<CanvasGroup>("Ok")->ignoreParentGroups = true;
    finger.Tap(Named("Ok"));
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiEvents, SlidersAndTogglesNotifyOnlyOnChange) {
    Show(R"(Track: {Rect: center 1000 100, Image: {}, Slider: {handle: Handle, maxValue: 10, wholeNumbers: true},
                    children: {Handle: {Rect: center 100 100}}},
            Switch: {Rect: top 200 100, Image: {}, Toggle: {}})");
    std::vector<float> values;
    const Ref<Slider> slider = Get<Slider>("Track");
    slider->onValueChanged.Subscribe({Unowned, [&](float value) { values.push_back(value); }});
    // The tap lands about three tenths along a range of 10, and wholeNumbers rounds that to 3.
    finger.Tap(Finger::On(Named("Track"), {0.31f, 0.5f}));
    // Neither call is heard: the first sets the value the slider already has, and the second moves
    // it to 5 silently.
    slider->SetValue(3);
    slider->SetValueWithoutNotify(5);
    // The finger ends far beyond the track, so the value stops at maxValue, 10.
    finger.Drag(Finger::On(Named("Handle")), {5000, 480}, 1);
    EXPECT_THAT(values, ElementsAre(3, 10));

    // Replaces the list rather than adding to it, so what remains is the toggle's last state, with
    // true stored as 1.
    Get<Toggle>("Switch")->onValueChanged.Subscribe({Unowned, [&](bool on) { values.assign(1, on); }});
    finger.Tap(Named("Switch"));
    EXPECT_THAT(values, ElementsAre(1));
}

TEST_F(UiEvents, AScrollViewFollowsTheFingerCoastsAndSpringsBack) {
    Show("View: {Rect: center 500 1000, Image: {}, RectClip: {}, ScrollView: List, children: {List: {Rect: top 100% "
         "3000}}}");
    const auto offset = [&] { return Get<RectTransform>("List")->AnchoredPosition().y; };
    // The finger climbs 100 pixels, which is 200 canvas units, and the list goes with it. Its
    // speed at the release then carries it on past 500.
    finger.Drag({270, 400}, {270, 500}, 5);
    EXPECT_NEAR(offset(), 200, 60);
    Seconds(3);
    EXPECT_GT(offset(), 500);

    // Zero is the bottom of the list: 3000 of content in a view of 1000 leaves 2000 to scroll.
    Get<ScrollView>("View")->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(offset(), 2000, 0.1f);
    // Pulls 400 pixels further up from the very end. The list gives way past 2000 while it is held
    // and returns there after the release.
    finger.Drag({270, 300}, {270, 700});
    EXPECT_GT(offset(), 2050);
    Seconds(2);
    EXPECT_NEAR(offset(), 2000, 0.5f);
}

TEST_F(UiEvents, AnInputFieldEditsByCodePointWhileItHasTheFocus) {
    Show("Name: {Rect: center 800 100, Image: {}, InputField: {label: Label, characterLimit: 4}, children: {Label: "
         "{Text: {}}}}");
    const Ref<InputField> field = Get<InputField>("Name");
    const auto type = [&](std::string text) {
        Input::Send(TextInput{std::move(text)});
        Frames();
    };
    type("no");
    finger.Tap(Named("Name"));
    EXPECT_TRUE(Input::TextEntryActive());
    // The limit of 4 drops the x and leaves "Zoëy". Left puts the caret before the y, Backspace
    // takes the whole ë although it is two bytes in UTF-8, and the é typed there makes "Zoéy",
    // again 4 long.
    type("Zoëyx");
    Stroke(Key::Left);
    Stroke(Key::Backspace);
    type("é");
    EXPECT_EQ(field->GetText(), "Zoéy");
    Stroke(Key::Delete);
    EXPECT_EQ(field->GetText(), "Zoé");

    // A tap outside the field takes its focus away, so the text sent next goes nowhere.
    finger.Tap(Vector2(10, 10));
    type("no");
    EXPECT_EQ(field->GetText(), "Zoé");
    EXPECT_FALSE(Input::TextEntryActive());
}

}
}
