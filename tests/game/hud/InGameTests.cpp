/*
 * Runs a small test mini-game under the in-game window and checks what the window makes of it:
 * prompts, hand hints, the clock, the warnings and the closing banners. The fixture starts the
 * game first, then opens the window and waits out its opening. Tests dispatch events on the game,
 * let some frames pass and read animator flags or texts from parts found by name. The pause window
 * is opened on top of the same setup, while the countdown timer is tested without a game.
 */
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/text/Localization.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/TextProblems.h"
#include "game/hud/clipboard/ClipboardZoom.h"
#include "game/hud/feedback/GamePromptVisual.h"
#include "game/hud/feedback/HandGesture.h"
#include "game/hud/ingame/InGameWindow.h"
#include "game/hud/ingame/PauseWindow.h"
#include "game/hud/ingame/UiTimer.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/audio/AudioService.h"
#include "tests/game/minigames/core/TestMiniGames.h"

#include <set>

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

class Hud : public Tiny::TinyGamesTest {
public:
    /// The second step lasts 20 seconds.
    Hud() {
        game = Start("Tower", 1);
        window = Svc::Window()->Open(WindowID::InGame(), context).As<InGameWindow>();
        Seconds(0.4f);
    }

    template <class T> Ref<T> Part(std::string_view name) const {
        return window->Owner()->FindDescendant(name)->GetComponent<T>();
    }
    // Reads the animator's flag, so it tells what the part was last told to do, not how far its
    // fade has come.
    bool IsVisible(std::string_view name) const { return Part<Animator>(name)->GetBool("Visible"); }
    static std::shared_ptr<GamePrompt> Prompt(Ref<GamePromptConfig> style) {
        return std::make_shared<GamePrompt>(style, "InGameWindow.TimeUp", GamePromptTriggerType::Always);
    }
    // Goes through the game's event, as in play, and leaves two frames for the window to act on
    // it.
    void Show(const std::shared_ptr<GamePrompt>& prompt) {
        game->DispatchOnShowPromptEvent(prompt);
        Frames(2);
    }

    std::shared_ptr<InGameWindowContext> context = std::make_shared<InGameWindowContext>();
    Ref<MiniGameBase> game;
    Ref<InGameWindow> window;
};

TEST_F(Hud, APromptFollowsItsRuleReplacesTheLastAndExpires) {
    const auto counted = Prompt(GamePromptConfig::Red());
    counted->SetTriggerType(GamePromptTriggerType::EveryXTriggers);
    counted->SetTriggerInterval(2);
    Show(Prompt(GamePromptConfig::Green()));
    // The first of the two triggers that this prompt needs: it is counted but not shown, so the
    // green one stays.
    Show(counted);
    EXPECT_TRUE(IsVisible("GreenPrompt") && !IsVisible("RedPrompt"));

    // Zooming in hides the prompt on show and keeps new ones away. The trigger sent meanwhile does
    // not use up the counted prompt's turn, since the next one after zooming out brings it up.
    ClipboardZoomBridge::DispatchZoomIn();
    Show(counted);
    EXPECT_FALSE(IsVisible("GreenPrompt") || IsVisible("RedPrompt"));
    ClipboardZoomBridge::DispatchZoomOut();
    Show(counted);
    EXPECT_TRUE(IsVisible("RedPrompt"));
    Seconds(GamePromptConfig::Red()->Duration() + 0.1f);
    EXPECT_FALSE(IsVisible("RedPrompt"));
}

TEST_F(Hud, AMetGoalIsPromptedWithItsTitleInThePlayersLanguage) {
    // Set before the prompt is made and shown, so that its words are looked up in German.
    Localization::SetLanguage("de");
    const auto met =
        std::make_shared<GamePrompt>(GamePromptConfig::Green(), BakingGoalCore::COMPLETED_TERM, nullptr, true);
    // Fills the placeholder of that name in the translated sentence.
    met->SetParameter("0", "Hut-Trick");
    Show(met);
    const Ref<SceneObject> bubble = window->Owner()->FindDescendant("GreenPrompt");
    EXPECT_EQ(bubble->FindDescendant("Words")->GetComponent<Text>()->GetText(), "Hut-Trick geschafft!");
    // The same bubble is used again; its text must be replaced whole, with nothing of the goal's
    // title left.
    Show(Prompt(GamePromptConfig::Green()));
    EXPECT_EQ(bubble->FindDescendant("Words")->GetComponent<Text>()->GetText(), "Zeit ist um!");
}

TEST_F(Hud, ALockHoldsAPromptAndAHintButNotBeyondTheWindow) {
    const auto endless = Prompt(GamePromptConfig::Green());
    // Without an end of its own, the prompt can leave only by a hide request or with the window,
    // which are the two cases tested.
    endless->SetUnlimitedDuration();
    Show(endless);
    game->DispatchOnShowGestureEvent(std::make_shared<HandGesture>(HandGestureConfig::Tap(), nullptr));
    game->DispatchSetPromptsLockedEvent(true);
    game->DispatchSetGesturesLockedEvent(true);
    // Both hide requests come after the locks and must be ignored.
    game->DispatchOnHidePromptEvent();
    game->DispatchOnHideGestureEvent();
    EXPECT_TRUE(IsVisible("GreenPrompt") && IsVisible("TapHand"));
    // Closing the window overrides the locks; the wait gives it time to go.
    window->Close();
    Seconds(0.6f);
    EXPECT_FALSE(IsVisible("GreenPrompt") || IsVisible("TapHand"));
}

TEST_F(Hud, TheTimerCountsDownBlinksAndShowsEachLastDigitOnce) {
    std::vector<std::string> digits;
    std::string blinkedAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string& digit = Part<Text>("CountDown")->GetText();
            // A digit is noted only when it differs from the last one noted, so many frames of one
            // digit count once, while a digit that came back after another would be listed again
            // and break the count below.
            if (!digit.empty() && (digits.empty() || digits.back() != digit)) digits.push_back(digit);
            // Keeps the clock's text from the first frame on which it blinks.
            if (blinkedAt.empty() && Part<Animator>("Timer")->GetBool("Blinking"))
                blinkedAt = Part<Text>("Clock")->GetText();
            return game->IsFinished();
        },
        25));
    EXPECT_EQ(blinkedAt, "0:06");
    EXPECT_EQ(Part<Text>("Clock")->GetText(), "0:00");
    // One entry per second of warning: a warning of five seconds would give 5, 4, 3, 2, 1.
    EXPECT_EQ(int(digits.size()), int(game->TimeWarningDisplayTime().Seconds()));
    EXPECT_EQ(digits.back(), "1");
}

TEST_F(Hud, TheLastSecondsAreWarnedOfAndCountedWithoutTheirWordsMeeting) {
    // A set, as the same overlap would otherwise be listed once for every frame it lasts.
    std::set<std::string> overlaps;
    bool warned = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Remembered once seen, since the warning is gone again by the time the game ends.
            warned = warned || Part<Text>("WarningWords")->GetText().find("seconds") != std::string::npos;
            for (std::string& problem : FindTextOverlaps({window->Owner()}, {}, [](const Graphic&) { return false; }))
                overlaps.insert(std::move(problem));
            return game->IsFinished();
        },
        25));
    EXPECT_TRUE(warned);
    EXPECT_THAT(overlaps, testing::IsEmpty());
}

TEST_F(Hud, TheBannerMatchesTheEndingAndCallsBackAfterIt) {
    // Both endings are shown in turn on the same window. In each round the callback must come
    // between 1 and 1.8 seconds after the banner was asked for, and it has run before the flag it
    // writes to goes out of scope.
    for (const auto& [timedOut, banner] : {std::pair{true, "TimeUp"}, {false, "StageComplete"}}) {
        bool calledBack = false;
        window->ShowStageFinished(timedOut, {Unowned, [&] { calledBack = true; }});
        Seconds(1);
        EXPECT_EQ(Part<CanvasGroup>(banner)->alpha, 1);
        EXPECT_FALSE(calledBack);
        Seconds(0.8f);
        EXPECT_TRUE(calledBack);
    }
}

TEST_F(Hud, ThePauseWindowStartsFromTheVolumesAndReportsItsControls) {
    // Has to precede opening the window, whose slider is to start from this volume.
    Svc::Audio()->SetMusicVolumeFraction(0.4f);
    const Ref<PauseWindow> pause = Svc::Window()->Open(WindowID::Pause()).As<PauseWindow>();
    std::vector<std::string> heard;
    pause->ResumeClicked.Subscribe({Unowned, [&] { heard.push_back("resume"); }});
    pause->QuitClicked.Subscribe({Unowned, [&] { heard.push_back("quit"); }});
    pause->MusicValueReleasedEvent.Subscribe(
        {Unowned, [&](float value) { heard.push_back(fmt::format("music {:.1f}", value)); }});
    // Close counts as resuming, hence two entries of "resume" before "quit".
    for (const char* button : {"Resume", "Close", "Quit"}) player.Click(pause->Owner()->FindDescendant(button));

    const Ref<SceneObject> track = pause->Owner()->FindDescendant("Music")->Find("Track");
    // A tap where the handle already stands changes nothing and reports nothing. Had the slider
    // started elsewhere, "music 0.4" would be in the list. The drag reports once, with the value
    // at release.
    player.Tap(Spot::On(track, {0.4f, 0.5f}));
    player.Drag(Spot::On(track, {0.4f, 0.5f}), Spot::On(track, {0.8f, 0.5f}));
    EXPECT_THAT(heard, ElementsAre("resume", "resume", "quit", "music 0.8"));
}

using UiTimers = EngineTest;

TEST_F(UiTimers, ItCallsBackASecondAfterZero) {
    const Ref<UiTimer> timer = Spawn("{StyledText: {}, UiTimer: .}")->GetComponent<UiTimer>();
    bool done = false;
    timer->SetSeconds(2);
    timer->StartCountdown({Unowned, [&] { done = true; }});
    // Two seconds bring the text to 0, and the callback follows one second later, at 3: not yet at
    // 2.5, done by 3.2.
    Seconds(2.5f);
    EXPECT_EQ(timer->GetComponent<Text>()->GetText(), "0");
    EXPECT_FALSE(done);
    Seconds(0.7f);
    EXPECT_TRUE(done);
}

}
}
