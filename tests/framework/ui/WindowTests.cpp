/*
 * Drives the window service through opening, closing and waiting, and compares the callbacks that
 * the windows receive with an expected sequence. Screen appends its identifier's name and the
 * event to one string shared by all windows, so the order between windows shows too; Story empties
 * it on reading, so an expectation covers what happened since the last one. The fixture must build
 * its data folder and restart on it before it adds the windows and spawns the service. The last
 * test checks a setting and needs none of this.
 */
#include "engine/ui/controls/Button.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/Setting.h"
#include "framework/ui/windows/WindowService.h"
#include "tests/support/UiTest.h"

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;

AppStatic<std::string> story;

/// Writes down what happens to it.
struct Screen : Window,
                IOnWindowInitialized,
                IOnWindowShow,
                IOnWindowShown,
                IOnWindowHide,
                IOnWindowHidden,
                IOnWindowFocus,
                IOnWindowUnfocus,
                IOnWindowInteractable {
    static void Reflect(TypeBuilder<Screen>& type) { type.Base<Window>().Name("TestScreen"); }
    void Note(std::string_view what) { *story += fmt::format("{}.{} ", ID()->Name(), what); }
    void OnCreate() override {
        GetComponent<Button>()->onClick.Subscribe({this, [this] { Note("click"); }});
    }
    void OnWindowInitialized(Ref<Window>) override { Note("init"); }
    void OnWindowShow(const AnyObject&) override { Note("show"); }
    void OnWindowShown() override { Note("shown"); }
    void OnWindowHide() override { Note("hide"); }
    void OnWindowHidden() override { Note("hidden"); }
    void OnWindowFocus() override { Note("focus"); }
    void OnWindowUnfocus() override { Note("unfocus"); }
    void OnWindowInteractable(bool on) override { Note(on ? "on" : "off"); }
};

/// A and B are loaded on demand, and B at start-up; C has a plain template; Top lies on a higher layer.
struct Windows : UiTest {
    Windows() {
        // Templates are loaded on demand from the data folder, so the test's own bundle must lie in one.
        namespace fs = std::filesystem;
        const fs::path data = scratch.Path() / "data";
        fs::create_directories(data / "AssetBundles");
        // The folders are made anew and only the files are linked, so that the bundle's link below
        // lands in the scratch copy and not in the original folder. The iterator gives a folder
        // before its contents, so the parent of a link exists by then.
        for (const auto& file : fs::recursive_directory_iterator(Application::DataFolder())) {
            const fs::path link = data / file.path().lexically_relative(Application::DataFolder());
            if (file.is_directory()) fs::create_directories(link);
            if (!file.is_directory()) fs::create_symlink(file.path(), link);
        }
        fs::create_symlink(scratch.Path() / "test1", data / "AssetBundles/test1.assetbundle");
        // Types register in the running application, so Screen is added after the restart, and
        // before the content that names it.
        Restart(data);
        Types::Add<Screen>();
        AddContent(R"(
Enum TestWindows:
  base: WindowIDs
  items:
    A: Default
    B: {layer: Default, instantiateOnStartup: true}
    PlatformAgnosticWindowID C: {layer: Default, template: CWindow}
    Top: Popup
Fragment TestScreen: {use: Window, Image: {}, Button: {}}
Template AWindow: {use: TestScreen, TestScreen: A}
Template BWindow: {use: TestScreen, TestScreen: B}
Template CWindow: {use: TestScreen, TestScreen: C}
Template TopWindow: {use: TestScreen, Rect: top 100 100, TestScreen: Top}
)");
        service = Spawn("{Canvas: {}, WindowServiceLoadable: {}}")->GetComponent<WindowService>();
        Frames();
    }

    static Ref<WindowID> Id(const char* name) { return Assets::Load<WindowID>(name); }
    static std::string Story() { return std::exchange(*story, ""); }
    Ref<Window> Shown(const char* name) {
        const Ref<Window> window = service->Open(Id(name));
        Seconds(0.5f);
        return window;
    }

    Ref<WindowService> service;
};

TEST_F(Windows, EveryWindowIsInitialisedExactlyOnce) {
    EXPECT_EQ(Id("A")->State(), WindowState::Initial);
    // B was made at start-up by the fixture; asking A's identifier for its state makes no window.
    EXPECT_EQ(Story(), "B.init ");
    for (const char* name : {"A", "B", "C", "A", "C"}) EXPECT_FALSE(Id(name)->GetWindow()->Owner()->ActiveSelf());
    EXPECT_EQ(Story(), "A.init C.init ");
}

TEST_F(Windows, FocusMovesBeforeAShowAndAfterAHideAndDecidesWhoIsTouched) {
    const Ref<Window> below = Shown("A");
    finger.Tap(below->Owner());
    EXPECT_EQ(Story(), "B.init A.init A.focus A.show A.shown A.on A.click ");
    Shown("Top");
    // A is off while Top has the focus, so this tap leaves no click in the story.
    finger.Tap(below->Owner());
    EXPECT_EQ(Story(), "Top.init A.unfocus A.off Top.focus Top.show Top.shown Top.on ");
    service->Close(Id("Top"));
    Frames();
    EXPECT_EQ(Id("Top")->State(), WindowState::Hiding);
    Seconds(0.5f);
    finger.Tap(below->Owner());
    // Top keeps the focus until it is hidden; only then is A on again and the tap a click.
    EXPECT_EQ(Story(), "Top.off Top.hide Top.hidden Top.unfocus A.focus A.on A.click ");
}

TEST_F(Windows, AWindowEqualsItsOwnIdentifier) {
    const Ref<Window> a = Id("A")->GetWindow();
    EXPECT_TRUE(a == Id("A"));
    EXPECT_TRUE(Id("A") == a);
    EXPECT_TRUE(a != Id("B"));
    EXPECT_TRUE(Id("B") != a);
    // Two empty references are equal although their types differ.
    EXPECT_TRUE(Ref<Window>() == Ref<WindowID>());
    EXPECT_TRUE(Ref<Window>() != Id("A"));
    EXPECT_TRUE(a != Ref<WindowID>());
}

TEST_F(Windows, ANewWindowTakesTheSlotThatWasFreedLast) {
    Shown("A");
    const Ref<Window> second = Shown("B");
    service->Close(Id("A"), true);
    const Ref<Window> third = Shown("C");
    // A had the first slot and B the second. C takes A's and so is listed before B, and the focus
    // stays with B though C was opened last.
    EXPECT_THAT(service->OpenWindows(), ElementsAre(third, second));
    EXPECT_EQ(service->FocussedWindow(), second);
}

TEST_F(Windows, TheFocussedWindowIsDrawnInFrontOfThoseItDisables) {
    // Named after the order of their identifiers, not of their opening: B is opened first.
    const Ref<Window> later = Shown("B"), earlier = Shown("A");
    const auto isInFront = [&] { return earlier->Owner()->SiblingIndex() > later->Owner()->SiblingIndex(); };
    EXPECT_TRUE(isInFront());
    Id("C")->GetWindow(); // Making a window restacks them all.
    EXPECT_TRUE(isInFront());
    service->Close(earlier, true);
    EXPECT_FALSE(isInFront());
}

TEST_F(Windows, TheLatestRequestWins) {
    const Ref<Window> window = Id("A")->GetWindow();
    // The gap moves the requests to other points of a running show or hide, from all four together
    // at 0 to 19 frames apart. The last request opens the window for an even gap and closes it for
    // an odd one.
    for (int gap = 0; gap < 20; ++gap) {
        for (const bool open : {true, false, true, gap % 2 == 0}) {
            open ? window->Open() : window->Close();
            Frames(gap);
        }
        Seconds(0.6f);
        const bool open = gap % 2 == 0;
        EXPECT_EQ(window->State(), open ? WindowState::Shown : WindowState::Hidden) << gap;
        EXPECT_EQ(window->Owner()->ActiveSelf(), open) << gap;
        // A show that cut a hide short must still end fully opaque.
        if (open) EXPECT_EQ(window->GetCanvasGroup()->alpha, 1) << gap;
    }
}

TEST_F(Windows, AHideIsCompletedBeforeTheNextShow) {
    const Ref<Window> window = Shown("A");
    window->Close();
    const Routine hidden = Routine::Start(window->WaitForHidden());
    Story();
    // No frame passes before the story is read: Open itself ends the hide under way, so the
    // routine waiting for that hide is not left behind.
    window->Open();
    EXPECT_EQ(Story(), "A.hidden A.show ");
    Seconds(0.5f);
    EXPECT_TRUE(hidden.Ended());

    Story();
    // Asks for the show from inside the hide's own event; the hide still finishes first.
    window->OnHideEvent.Subscribe({window, [&] { window->Open(); }});
    window->Close();
    Seconds(0.5f);
    EXPECT_EQ(Story(), "A.off A.hide A.hidden A.show A.shown A.on ");
}

TEST_F(Windows, NoWaitHangs) {
    // A is not open, so there is nothing to wait for and both waits are over without a frame.
    EXPECT_TRUE(Routine::Start(service->CloseAndWaitForHidden(Id("A"))).Ended());
    EXPECT_TRUE(service->CloseAndWaitForHideAsync(Id("A")).IsSuccess());

    const Routine opening = Routine::Start(service->OpenAndWaitForShown(Id("A")));
    const Task<> shown = Id("A")->GetWindow()->WaitForShownAsync();
    service->Close(Id("A"));
    Frames();
    // The close comes before A is fully shown; the waits for it end all the same, the task as a
    // success.
    EXPECT_TRUE(opening.Ended() && shown.IsSuccess());

    Destroy(service->Owner());
    Frames();
    service = Spawn("{Canvas: {}, FrameworkWindowService: {}}")->GetComponent<WindowService>();
    TakeErrors(); // The plain service can't make B.
    // A, like B, names no template, and the wait still ends at once.
    EXPECT_TRUE(Routine::Start(service->OpenAndWaitForShown(Id("A"))).Ended());
}

TEST(Setting, HoldsItsTypesDefaultUntilSetAndAnnouncesOnlyChanges) {
    Setting<bool> setting("buttons", true);
    EXPECT_FALSE(setting.Value()) << "not its default";
    EXPECT_TRUE(setting.DefaultValue());
    std::vector<bool> heard;
    setting.Subscribe({Unowned, [&](bool value) { heard.push_back(value); }});
    // This first set is heard although the value already read false. The failed cast below is not
    // heard and leaves true in place.
    setting.SetValue(false);
    setting.SetValue(true);
    EXPECT_THROW(setting.SetAnyValue("text"), std::bad_any_cast);
    EXPECT_TRUE(setting.Value());
    setting.SetAnyValue(false);
    EXPECT_THAT(heard, ElementsAre(false, true, false));
}

}
}
