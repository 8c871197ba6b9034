/*
 * Drives the windows that offer a distraction and announce one, and checks which notice each
 * player gets to see. The fixture registers a distraction kind that does nothing of its own and
 * adds two configs of it as content, so the tests do not depend on real distractions. Window tests
 * open a screen with a context, wait until it is shown and then read its texts or count the
 * context's events. Text filling and the choice of notice are checked through static functions,
 * without opening a window.
 */
#include "engine/assets/Assets.h"
#include "game/distractions/Distraction.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/multiplayer/distractions/DistractionScreens.h"
#include "game/multiplayer/distractions/DistractionStates.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/Player.h"
#include "tests/support/GameTest.h"
#include "tests/support/Guest.h"

namespace Corvane::Project {
namespace {

// Adds no fields to its base, so the content below sets inherited ones only.
class JokeConfig : public DistractionConfig {
public:
    static void Reflect(TypeBuilder<JokeConfig>& type) { type.Base<DistractionConfig>().Record(); }
};
class JokeDistraction final : public BaseDistraction<JokeConfig, IMiniGame> {};

struct DistractionScreens : GameTest {
    // The game is stepped at the frame time of Player, which does the clicking and waiting here.
    DistractionScreens() : GameTest(Player::FrameTime) {
        launch.withoutMenus = true;
        Boot();
        Routine::Start(CleanUpUtilities::UnloadSplashScreenEnumerator());
        // The type has to be known before AddContent reads text that names it.
        Types::Add<JokeConfig, JokeDistraction>();
        DistractionKinds::Add<JokeConfig, JokeDistraction>();
        // Only Smoke has a target, all other players. Swap leaves it at the default, and the table
        // of notices below relies on this difference.
        AddContent(R"(
JokeConfig Smoke: {displayNameKey: Distractions.FireInTheKitchen.Title, target: OtherPlayers}
JokeConfig Swap: {displayNameKey: Distractions.Replaced.Title}
)");
    }

    static Ref<SceneObject> Part(const Ref<WindowID>& id, std::string_view name) {
        return id->GetWindow()->Owner()->FindDescendant(name);
    }
    void Open(const Ref<WindowID>& id, AnyObject context) {
        Svc::Window()->Open(id, std::move(context));
        // Returns only once the window is fully shown, so that a click or a timed wait does not
        // begin during the opening.
        player.Await(id->Name(), [&] { return id->GetWindow()->State() == WindowState::Shown; });
    }
    static Ref<DistractionConfig> Smoke() { return Assets::Load<DistractionConfig>("Smoke"); }

    Player player{application};
};

TEST_F(DistractionScreens, TheOfferIsTakenOrTurnedDownByTouchOverThePreview) {
    // A screen stays open beneath, as the preview does, and one that closed before leaves it a place ahead of the
    // offer.
    Open(WindowID::Loading(), nullptr);
    Open(WindowID::PostGame(), nullptr);
    // PostGame was opened second and now remains alone beneath the offer.
    Svc::Window()->Close(WindowID::Loading(), true);
    const auto context = std::make_shared<DistractionConfirmContext>();
    context->selectedDistraction = Smoke();
    std::vector<std::string> heard;
    context->DistractionConfirmed.Subscribe({Unowned, [&] { heard.push_back("use"); }});
    context->DistractionRejected.Subscribe({Unowned, [&] { heard.push_back("no"); }});
    Open(WindowID::MpDistractionConfirm(), context);
    EXPECT_EQ(Svc::Window()->FocussedWindow(), WindowID::MpDistractionConfirm()->GetWindow());
    EXPECT_EQ(Part(WindowID::MpDistractionConfirm(), "Name")->GetComponent<StyledText>()->GetText(),
              Smoke()->DisplayName());
    // Both buttons are pressed in one showing. The window merely reports the choice, so it must
    // still be open and take a click after "Use".
    player.Click(Part(WindowID::MpDistractionConfirm(), "Use"));
    player.Click(Part(WindowID::MpDistractionConfirm(), "Cancel"));
    EXPECT_EQ(heard, (std::vector<std::string>{"use", "no"}));
}

TEST_F(DistractionScreens, ANoticeNamesTheDistractionAndClosesItselfAfterFiveSeconds) {
    const auto context = std::make_shared<DistractionGivenContext>();
    context->Accepted = true;
    context->Config = Smoke();
    context->Distractor = std::make_shared<Guest>("Bob");
    int finished = 0;
    context->Finished.Subscribe({Unowned, [&] { ++finished; }});
    Open(WindowID::MpDistractionUsedOnYou(), context);
    const std::string text =
        Part(WindowID::MpDistractionUsedOnYou(), "Description")->GetComponent<StyledText>()->GetText();
    EXPECT_NE(text.find(Smoke()->DisplayName()), std::string::npos) << text;
    // Counted from the moment the notice is shown: 4.5 seconds are too early, and one more second
    // makes 5.5, past the limit of five.
    player.Wait(4.5f);
    EXPECT_EQ(finished, 0);
    player.Wait(1);
    EXPECT_EQ(finished, 1);
    // States are compared by their order, so the window may still be on its way out.
    EXPECT_LE(WindowID::MpDistractionUsedOnYou()->GetWindow()->State(), WindowState::Hiding);
    // Longer than another whole showing, so a timer that started over would finish a second time
    // here.
    player.Wait(6);
    EXPECT_EQ(finished, 1) << "once a showing";
}

TEST(DistractionNotices, FillInTheNameWhereverTheTextAsksForIt) {
    using Window = MpDistractionUsedBaseWindow;
    EXPECT_EQ(Window::Describe("used {[0]} on", "Smoke"), "used Smoke on");
    EXPECT_EQ(Window::Describe("no name here", "Smoke"), "no name here");
    // The inserted text contains the placeholder itself and must not be filled in again. A search
    // that began anew from the start after each replacement would never end.
    EXPECT_EQ(Window::Describe("{[0]} and {[0]}", "{[0]}!"), "{[0]}! and {[0]}!");
}

TEST_F(DistractionScreens, TheNoticeDependsOnWhoSeesIt) {
    const auto me = std::make_shared<Guest>("me");
    const auto bob = std::make_shared<Guest>("bob");
    const auto cat = std::make_shared<Guest>("cat");
    struct Case {
        bool rejected;
        const char* config;
        std::shared_ptr<IPlayer> distractor, target;
        const char* window;
    };
    // A rejection comes first, even when the viewer is the target. Next it matters whether the
    // viewer is the distractor, and then whether the distraction hits everyone, the viewer or
    // somebody else. In the last row nobody is named as distractor, which counts as someone other
    // than the viewer.
    const std::vector<Case> cases{
        {true, "Smoke", me, nullptr, "MpDistractionRejected"},
        {true, "Swap", bob, me, "MpDistractionRejected"},
        {false, "Smoke", me, nullptr, "MpDistractionGivenToEveryone"},
        {false, "Swap", me, bob, "MpDistractionGivenToPlayer"},
        {false, "Smoke", bob, nullptr, "MpDistractionUsedOnEveryone"},
        {false, "Swap", bob, me, "MpDistractionUsedOnYou"},
        {false, "Swap", bob, cat, "MpDistractionUsedOnPlayer"},
        {false, "Swap", nullptr, cat, "MpDistractionUsedOnPlayer"},
    };
    for (const Case& c : cases) {
        DistractionGivenContext given;
        given.Rejected = c.rejected;
        // Exactly one of the two flags is set in each case.
        given.Accepted = !c.rejected;
        given.Config = Assets::Load<DistractionConfig>(c.config);
        given.Distractor = c.distractor;
        given.TargetPlayer = c.target;
        // The notice is chosen from the viewpoint of "me". Window names are compared, and the
        // expected one is printed on a failure.
        EXPECT_EQ(MpDistractionGivenState::NoticeFor(given, *me)->Name(), c.window) << c.window;
    }
}

}
}
