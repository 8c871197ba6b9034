/*
 * Opens the multiplayer step screens with contexts made by the tests and works them by touch, in
 * simulated time. A window exists before it is opened, so its parts can be looked up first and
 * watched across several openings. Open returns once the window reports that it is shown, so the
 * waits after it count from a visible screen. What a screen decides comes back through its
 * context's events, which the tests count.
 */
#include "game/flow/CleanUpUtilities.h"
#include "game/multiplayer/postsession/MpPostSessionWindow.h"
#include "game/multiplayer/steps/StepScreens.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/Player.h"
#include "tests/support/GameTest.h"
#include "tests/support/SamplePlayer.h"

namespace Corvane::Project {
namespace {

struct StepScreens : GameTest {
    // The game is stepped with the simulated player's own frame time, so that the seconds he waits
    // are seconds for the screens too.
    StepScreens() : GameTest(Player::FrameTime) {
        launch.withoutMenus = true;
        Boot();
        // Only started here. The splash screen goes away during the frames that pass while a test
        // waits for its window.
        Routine::Start(CleanUpUtilities::UnloadSplashScreenEnumerator());
    }

    static Ref<SceneObject> Part(const Ref<WindowID>& id, std::string_view name) {
        return id->GetWindow()->Owner()->FindDescendant(name);
    }
    void Open(const Ref<WindowID>& id, AnyObject context) {
        Svc::Window()->Open(id, std::move(context));
        player.Await(id->Name(), [&] { return id->GetWindow()->State() == WindowState::Shown; });
    }

    Player player{application};
};

TEST_F(StepScreens, TheDecisionHeaderComesAfterAMinuteAndTheButtonsLockWhenItsTimerRunsOut) {
    const auto context = std::make_shared<MpPostSessionContext>();
    context->SetInteractionEnabled(true);
    int timesUp = 0;
    context->DecisionTimeUp.Subscribe({Unowned, [&] { ++timesUp; }});
    int played = 0;
    context->PlayAgain.Subscribe({Unowned, [&] { ++played; }});
    const auto playAgain = Part(WindowID::MpPostSession(), "PlayAgain")->GetComponent<PrettyButton>();
    const auto header = Part(WindowID::MpPostSession(), "Hurry");

    // Leaving within the first minute: no header and no timer.
    Open(WindowID::MpPostSession(), context);
    // Leaves ten seconds short of the minute, then waits another sixty. A countdown that went on
    // after closing would bring the header within that time.
    player.Wait(50);
    Svc::Window()->Close(WindowID::MpPostSession());
    player.Wait(60);
    EXPECT_EQ(header->LocalScale().x, 0);
    EXPECT_EQ(timesUp, 0);

    Open(WindowID::MpPostSession(), context);
    player.Tap(playAgain);
    EXPECT_EQ(played, 1);
    // The share sheet takes the buttons, and gives them back.
    context->SetInteractionEnabled(false);
    EXPECT_FALSE(playAgain->Interactable());
    context->SetInteractionEnabled(true);
    EXPECT_TRUE(playAgain->Interactable());

    // Opening and tapping have already used a little time, so 58 seconds stays just under the
    // minute. The timer still reads its full 30, since it does not run before the header comes.
    player.Wait(58);
    EXPECT_EQ(header->LocalScale().x, 0) << "not before a minute";
    const auto seconds = Part(WindowID::MpPostSession(), "Seconds")->GetComponent<StyledText>();
    EXPECT_EQ(seconds->GetText(), "30");
    // The timer starts once the header has come, and calls time a second after it shows 0.
    ASSERT_TRUE(player.WaitUntil([&] { return seconds->GetText() == "29"; }, 5));
    EXPECT_GT(header->LocalScale().x, 0.9f);
    // Counted from the moment 29 appears: 0 is reached after 29 seconds and stays for one more. At
    // 29.8 time is not yet up, and at 30.3 it is.
    player.Wait(29.8f);
    EXPECT_EQ(seconds->GetText(), "0");
    EXPECT_EQ(timesUp, 0);
    player.Wait(0.5f);
    EXPECT_EQ(timesUp, 1);
    EXPECT_FALSE(playAgain->Interactable());
    // More time passes to show that the call is not repeated while the screen stays open.
    player.Wait(5);
    EXPECT_EQ(timesUp, 1);
}

TEST_F(StepScreens, AfterBakingAgainTheScreenHasItsWholeMinuteAndTimerOnceMore) {
    const auto context = std::make_shared<MpPostSessionContext>();
    context->SetInteractionEnabled(true);
    int timesUp = 0;
    context->DecisionTimeUp.Subscribe({Unowned, [&] { ++timesUp; }});
    const auto playAgain = Part(WindowID::MpPostSession(), "PlayAgain")->GetComponent<PrettyButton>();
    const auto header = Part(WindowID::MpPostSession(), "Hurry");
    const auto title = Part(WindowID::MpPostSession(), "Headline");
    const auto seconds = Part(WindowID::MpPostSession(), "Seconds")->GetComponent<StyledText>();

    // The first game's screen is left while its timer runs, and the second timer would run out meanwhile.
    Open(WindowID::MpPostSession(), context);
    player.Wait(60);
    ASSERT_TRUE(player.WaitUntil([&] { return seconds->GetText() == "20"; }, 20));
    Svc::Window()->Close(WindowID::MpPostSession());
    // Twenty seconds were left on the timer, so forty is ample for it to have called time had it
    // gone on running.
    player.Wait(40);
    EXPECT_EQ(timesUp, 0);

    // The next game's: the title, no header, a full timer and live buttons, and the header only after a minute.
    Open(WindowID::MpPostSession(), context);
    // The same window and context are used again, so these checks come straight after opening,
    // before any wait could put leftovers right. Header and title are judged by scale, 0 for away
    // and 1 for in place.
    EXPECT_EQ(header->LocalScale().x, 0);
    EXPECT_EQ(title->LocalScale().x, 1);
    EXPECT_EQ(seconds->GetText(), "30");
    EXPECT_TRUE(playAgain->Interactable());
    player.Wait(58);
    EXPECT_EQ(header->LocalScale().x, 0);
    EXPECT_EQ(timesUp, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return seconds->GetText() == "29"; }, 5));
    // Goes past the 30 seconds from showing 29 to the call. The counter has run since the first
    // game, so 1 also means that the abandoned timer added nothing.
    player.Wait(31);
    EXPECT_EQ(timesUp, 1);
}

TEST_F(StepScreens, AWaitingRoomRowIsNotReadyWithoutARecordAndOnlyAShownWindowListens) {
    const auto ann = std::make_shared<Testing::SamplePlayer>("Ann");
    const auto bob = std::make_shared<Testing::SamplePlayer>("Bob");
    bob->reconnecting = true;
    // The first list holds those still playing, the second those who get a row. Bob gets a row but
    // is not in the first list, and even so has no check.
    const auto context = std::make_shared<WaitingRoomContext>(std::vector<std::shared_ptr<IPlayer>>{ann},
                                                              std::vector<std::shared_ptr<IPlayer>>{ann, bob});
    int finished = 0;
    context->PlayerFinishedPlaying.Subscribe({Unowned, [&](std::shared_ptr<IPlayer>) { ++finished; }});
    Open(WindowID::MpWaitingRoom(), context);
    const auto rows =
        WindowID::MpWaitingRoom()->GetWindow()->GetComponentsInChildren<WaitingRoomPlayerReadyVisualizer>();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) EXPECT_FALSE(row->Owner()->Find("Check")->ActiveSelf());

    context->DispatchPlayerFinishedPlaying(ann);
    // The context drops Ann from its list before the next frame, and tells its listeners in the
    // same call.
    EXPECT_TRUE(context->PlayersStillPlaying().empty());
    EXPECT_EQ(finished, 1);
    Svc::Window()->Close(WindowID::MpWaitingRoom());
    player.Wait(1);
    // Bob was never among those still playing, yet the event is raised for him too.
    context->DispatchPlayerFinishedPlaying(bob);
    EXPECT_EQ(finished, 2) << "the context tells whoever listens; the hidden window no longer does";
}

TEST_F(StepScreens, TheReconnectScreenShowsEachStatusInTheLanguageOnlyWhileItIsShown) {
    const auto context = std::make_shared<MpReconnectContext>();
    // Sent before the window is open, so it is not shown: the text is a single space until a
    // status arrives while the window is up.
    context->DispatchStatusChanged("MpReconnectWindow.Syncing");
    Open(WindowID::MpReconnect(), context);
    const auto status = Part(WindowID::MpReconnect(), "Status")->GetComponent<StyledText>();
    EXPECT_EQ(status->GetText(), " ");
    for (const char* key :
         {"MpReconnectWindow.Connecting", "MpReconnectWindow.Joining", "MpReconnectWindow.WaitingForOthers"}) {
        context->DispatchStatusChanged(key);
        // Compared with no frame in between, so the window must translate and set the text during
        // the dispatch itself.
        EXPECT_EQ(status->GetText(), Localization::Translate(key));
    }
}

TEST_F(StepScreens, ThePostGameListDropsEachPlayerAsHeFinishesAndRefusesAnotherContext) {
    const auto ann = std::make_shared<Testing::SamplePlayer>("Ann");
    const auto bob = std::make_shared<Testing::SamplePlayer>("Bob");
    const auto context = std::make_shared<PostGameContext>();
    context->PlayersInMiniGame = {ann, bob};
    Open(WindowID::MpPostGame(), context);
    // Searches the window again at each call, so rows that have been removed or added since the
    // last one are taken into account.
    const auto names = [] {
        std::vector<std::string> shown;
        for (const auto& name : WindowID::MpPostGame()->GetWindow()->GetComponentsInChildren<PlayerNameVisualizer>())
            shown.push_back(name->GetComponent<StyledText>()->GetText());
        return shown;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob"}));
    context->DispatchPlayerFinishedMiniGame(ann);
    EXPECT_EQ(names(), (std::vector<std::string>{"Bob"}));
    // Bob is still listed when the window closes, so the empty list expected below also proves
    // that his old row does not stay behind.
    Svc::Window()->Close(WindowID::MpPostGame());
    player.Wait(1);

    // A context of the wrong type does not keep the window from being shown. It logs one error and
    // lists nobody.
    Open(WindowID::MpPostGame(), std::make_shared<AllowReconnectContext>());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Window requires a PostGameContext!")));
    EXPECT_TRUE(names().empty());
}

}
}
