/*
 * Runs small test minigames through their whole life: loading, intro, play, pause, finish and
 * removal, with the prompts, hints and countdowns that go with them. Later tests follow baking
 * goals across the steps of a challenge into the user's chef hats, and check the terms and number
 * conditions that goals are made of. Time is simulated, so the expected seconds are sums of the
 * waits in each test. Errors raised on purpose are collected with TakeErrors and compared.
 */
#include "app/language/LanguageConfig.h"
#include "app/language/LanguageSwitchingService.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/reflection/Validation.h"
#include "engine/text/Localization.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/core/session/MiniGameTimeTracker.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowService.h"
#include "tests/game/minigames/core/TestMiniGames.h"

namespace Corvane::Project::Tiny {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class MiniGameLife : public TinyGamesTest {};

TEST_F(MiniGameLife, StartsPausesTimesOutAndStoresItsResult) {
    steps.Begin(FindChallenge("Tower"));
    const auto game = steps.Load().As<TapGame>();
    std::vector<std::string> events;
    // The listeners are added between loading and starting, early enough to hear the ready event
    // too.
    game->Ready.Subscribe({Unowned, [&] { events.push_back("ready"); }});
    game->Started.Subscribe({Unowned, [&] { events.push_back("started"); }});
    game->Finished.Subscribe({Unowned, [&](bool timedOut) { events.push_back(timedOut ? "timed out" : "done"); }});
    game->Stopped.Subscribe({Unowned, [&] { events.push_back(fmt::format("stopped with {}", Taps(0))); }});
    EXPECT_EQ(game->MaxTime(), 4) << "4.5 rounds to the even number";

    game->StartMiniGame();
    Seconds(1.4f);
    // Starting only begins the intro: the game has not started after 1.4 seconds, but it has after
    // 2.8.
    EXPECT_FALSE(game->HasStarted());
    Seconds(1.4f);
    Tap(1);
    game->PauseMiniGame();
    Frames();
    const float left = game->CurrentTime();
    Seconds(10);
    EXPECT_EQ(game->CurrentTime(), left);
    EXPECT_TRUE(game->IsTimerPaused());
    // A second pause and a second start are both refused with an error and leave the paused game
    // as it was.
    game->PauseMiniGame();
    game->StartMiniGame();
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("cannot pause the minigame (Base in Tower)"), "MiniGame is already started."));
    const auto tracker = ServiceLocator::GetInstance<IMiniGameTimeTracker>();
    // The game's timer ran for 4 - left seconds before the pause, and the tracker also counts the
    // 10 paused seconds, which makes 14 - left.
    EXPECT_NEAR(tracker->SecondsSinceStart(), 14 - left, 0.2);
    // The tracker keeps the configured 4.5, while the game itself plays with the rounded 4.
    EXPECT_EQ(tracker->MaxDuration(), 4.5);

    game->ResumeMiniGame();
    steps.Leave();
    EXPECT_THAT(events, ElementsAre("ready", "started", "timed out", "stopped with 1"));
    EXPECT_FALSE(Svc::GameController()->CurrentMiniGameInstance());
}

TEST_F(MiniGameLife, AFinishDuringTheIntroIsFinal) {
    steps.Begin(FindChallenge("Tower"));
    const Ref<MiniGameBase> game = steps.Load();
    game->StartMiniGame();
    Seconds(1.2f);
    // This falls inside the intro, which in the first test is still running at 1.4 seconds. At 1.9
    // the game must still be finished, with no timer set going by the rest of the intro.
    game->FinishMiniGame(false);
    Seconds(0.7f);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->GetGameTimer().IsRunning());
}

TEST_F(MiniGameLife, AFinishDuringAPauseWaitsForTheResume) {
    const auto game = Start<TapGame>("Tower");
    std::vector<bool> finishes;
    game->Finished.Subscribe({Unowned, [&](bool timedOut) { finishes.push_back(timedOut); }});
    game->PauseMiniGame();
    game->FinishMiniGame(true);
    // The first call decides: the later false is dropped, and listeners hear a single finish with
    // true.
    game->FinishMiniGame(false);
    Seconds(1);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_TRUE(finishes.empty());
    game->ResumeMiniGame();
    // The finish arrives within the resume itself, as no frame runs in between.
    EXPECT_THAT(finishes, ElementsAre(true));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(MiniGameLife, DestroyedWhilePausedAndWithoutASessionItLeavesNothingBehind) {
    const auto game = Start<TapGame>("Tower");
    Seconds(0.5f);
    // The pause has stopped time, and nobody resumes it: the window, the session and the scene are
    // taken away in turn. Time must still run at 1 afterwards.
    game->PauseMiniGame();
    Svc::Window()->Close(WindowID::InGame(), true);
    Svc::GameController()->StopCurrentSession();
    Scenes::Unload(game->Owner()->GetScene());
    Frames(3);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Svc::GameController()->CurrentMiniGameInstance().WasSet());
    // A new game can only be started if nothing of the destroyed one is in the way.
    Start("Tower");
}

TEST_F(MiniGameLife, OneMadeWithoutASessionRefusesAPauseWithoutFailing) {
    LoadScene("TapScene");
    const Ref<TapGame> game = Scenes::FindComponent<TapGame>();
    ASSERT_TRUE(game);
    game->PauseMiniGame();
    // The first error comes from creating the game without a step, the second from the refused
    // pause, whose message has to cope with the missing config and sequence.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("with a null step"),
                                          HasSubstr("cannot pause the minigame (no config in no sequence)")));
}

TEST_F(MiniGameLife, AListenersErrorIsNotSwallowedByTheController) {
    const auto controller = Svc::GameController();
    std::vector<std::string> heard;
    auto listener = std::make_shared<Object>();
    const auto listen = [&](SafeEvent<Ref<MiniGameBase>>& event, std::string name) {
        // The handler notes its name and then throws. The one after it on the same event is never
        // reached, which is why no "after" entry is heard.
        event.Subscribe(
            {listener, [&heard, name](Ref<MiniGameBase>) { heard.push_back(name), throw Error("burnt " + name); }});
        event.Subscribe({listener, [&heard, name](Ref<MiniGameBase>) { heard.push_back("after " + name); }});
    };
    listen(controller->MiniGameRegisteredEvent, "registered");
    listen(controller->MiniGameDeregisteredEvent, "deregistered");
    steps.Begin(FindChallenge("Tower"));
    const Ref<MiniGameBase> game = steps.Load();
    EXPECT_EQ(controller->CurrentMiniGameInstance(), game);
    // Here the error reaches the caller, whereas the one thrown during loading ends up among the
    // collected errors. The controller must still have let go of the game.
    EXPECT_THROW(controller->DeregisterMiniGameInstance(game), Error);
    EXPECT_FALSE(controller->CurrentMiniGameInstance().WasSet());
    EXPECT_THAT(heard, ElementsAre("registered", "deregistered"));
    const auto errors = TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("burnt registered")));
    EXPECT_THAT(errors, Not(Contains("Exception while dispatching event:")));
    // The handlers write to the local list heard, so their owner is dropped while that list still
    // exists.
    listener.reset();
}

TEST_F(MiniGameLife, HintsComeAfterThreeSecondsAndThenFourAfterEachHide) {
    const auto game = Start<TapGame>("Tower", 1);
    const auto secondsToHint = [&] {
        const float start = Time::Now();
        // The hint count is taken when the wait begins, so a hint that is already showing does not
        // end it.
        EXPECT_TRUE(RunUntil([&, before = game->hints] { return game->hints > before; }));
        return Time::Now() - start;
    };
    EXPECT_NEAR(secondsToHint(), 3, 0.1);
    // The second hint comes 4 seconds after the first one hides, and the first one's time on
    // screen makes up the rest of the 8.
    EXPECT_NEAR(secondsToHint(), 8, 0.15);
    Tap(1);
    // The tap hides the hint and starts the 4 seconds, but this clock starts once Tap has
    // returned, so slightly less remains.
    EXPECT_NEAR(secondsToHint(), 3.8, 0.15);
}

TEST_F(MiniGameLife, SliderFeedbackComesFromTheConfigsOwnPromptsAndGoesAgain) {
    const auto game = Start<TapGame>("Top");
    SlideButtonContext slider;
    // Idle hints are turned off, so a prompt seen below can only be slider feedback.
    game->SetIdleTutorialEnabled(false);
    game->RegisterSliderFeedbackEvents(&slider, PromptId::PromptIds_Mixing::Oops());
    slider.SetIsSliding(true);
    EXPECT_EQ(game->CurrentlyShowingPrompt()->GetGamePromptConfig(), GamePromptConfig::Green());
    slider.DispatchSliderStopInteractEvent(false);
    EXPECT_FALSE(game->CurrentlyShowingPrompt());

    slider.SetIsSliding(true);
    slider.DispatchSlideCompletedEvent();
    Seconds(1.8f);
    // An unregistered prompt is refused with an error and must not push away the one on screen.
    game->DispatchOnShowPromptEvent(PromptId::PromptIds_Mixing::Empty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not registered")));
    EXPECT_TRUE(game->CurrentlyShowingPrompt());
    Seconds(0.4f);
    // The prompt after a completed slide is still there at 1.8 seconds and gone at 2.2.
    EXPECT_FALSE(game->CurrentlyShowingPrompt());
}

TEST_F(MiniGameLife, CountdownsAdvanceSubStepsAndStepsButNotAFinishedGame) {
    auto game = Start<RoundsGame>("Rounds");
    Seconds(1.7f);
    // The first countdown moves on to the next sub-step; only after the last one, by 2.7 seconds,
    // does the game advance.
    EXPECT_EQ(game->SubStepIndex(), 1);
    EXPECT_EQ(game->advances, 0);
    Seconds(1);
    EXPECT_EQ(game->advances, 1);
    EXPECT_EQ(game->MaxDisplayTime(), 2);
    Seconds(2);
    EXPECT_TRUE(game->IsFinished());
    steps.Leave();

    game = Start<RoundsGame>("Rounds");
    Seconds(1.9f);
    game->FinishMiniGame(false);
    // This reaches 2.7 seconds, when the first run had already advanced, but a finished game must
    // stay where it is.
    Seconds(0.8f);
    EXPECT_EQ(game->advances, 0);
}

class BakingGoals : public TinyGamesTest {};

TEST_F(BakingGoals, CountAcrossStepsCompleteDuringPlayAndReachTheSavedProfileOnce) {
    // The prompt names the goal in the language of the moment.
    const std::pair<const char*, const char*> runs[] = {{"en", "Four taps"}, {"de", "Vier Tipper"}};
    for (int run = 0; run < 2; ++run) {
        const auto& [language, title] = runs[run];
        Localization::SetLanguage(language);
        Start("Tower");
        Tap(3);
        steps.Leave();
        // Three taps are not enough. The count is 0 in the first run and 1 in the second, left
        // over from the first.
        EXPECT_EQ(CurrentUser()->ChefHatCount(), run);
        const Ref<MiniGameBase> game = steps.Start();
        // The fourth tap comes in a later step of the same session and completes the goal at once,
        // during play.
        Tap(1);
        const std::shared_ptr<GamePrompt> prompt = game->CurrentlyShowingPrompt();
        ASSERT_TRUE(prompt);
        EXPECT_EQ(prompt->GetTerm(), BakingGoalCore::COMPLETED_TERM);
        EXPECT_THAT(prompt->Parameters(), ElementsAre(testing::Pair("0", title)));
        // The second run completes the goal again and shows its prompt, but earns no second hat.
        EXPECT_EQ(CurrentUser()->ChefHatCount(), 1);
    }
    Seconds(1);
    // Booting again reads the profile back, after a second in which it could be saved.
    Boot();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 1);
}

TEST_F(BakingGoals, AreJudgedAfterFinishedPlayButNotAfterQuitting) {
    Start("Tower");
    // Starting again without leaving abandons the first game, so its goals are not judged and the
    // count stays at 0.
    Start("Tower");
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 0);
    steps.Leave();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 10);
}

TEST_F(BakingGoals, OfAReplacedSessionNoLongerListen) {
    steps.Begin(FindChallenge("Tower"));
    // Another session takes the place of the first, whose goals would otherwise still react to the
    // game played below.
    Svc::GameController()->StartSession(FindChallenge("Base"), false, false);
    Svc::GameController()->AdvanceToNextStep();
    steps.Start();
    steps.Leave();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 0);
    // Without roots the loop below would check nothing.
    EXPECT_FALSE(Scenes::Persistent()->Roots().empty());
    for (const Ref<SceneObject>& root : Scenes::Persistent()->Roots()) EXPECT_NE(root->Name(), "Tower");
}

/// A goal's words are terms, which the bake checks as it checks any other.
using BakingGoalWords = EngineTest;

TEST_F(BakingGoalWords, ThatAreNoTermsOrThatALanguageLacksFailTheBake) {
    AddContent(R"(
Terms en: {Test.OnlyEnglish: Pour it all in}
MixingIngredientCountBakingGoalConfig Worded:
  {title: Pour the milk, description: Test.OnlyEnglish, mixingIngredients: [Milk],
   targetProgressCondition: GreaterOrEqual}
)");
    // The title is plain text and fails at once. The description is a real term, so it passes here
    // and is reported only when German is checked for missing texts.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("there is no term 'Pour the milk'")));
    Validation::Run(*LanguageSwitchingService::GetLanguageConfigFromCode("de"), {});
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("'de' is selectable, but has no text for the term 'Test.OnlyEnglish'")));
}

TEST(ConditionSolver, ABufferWidensTowardsAcceptance) {
    using enum NumericCondition;
    // With a target of 0.5 and a buffer of 0.1, Equal takes 0.45 but not 0.39, Greater starts
    // above 0.4 and Less ends below 0.6. NotEqual is the reverse of Equal, so there the buffer
    // rejects more. Ignore accepts anything, even NAN.
    const std::tuple<float, NumericCondition, bool> cases[] = {
        {0.45f, Equal, true},    {0.39f, Equal, false},       {0.45f, NotEqual, false},
        {0.39f, NotEqual, true}, {0.41f, Greater, true},      {0.39f, Greater, false},
        {0.59f, Less, true},     {0.61f, LessOrEqual, false}, {NAN, Ignore, true}};
    for (const auto& [value, condition, matches] : cases)
        EXPECT_EQ(ConditionSolver::IsMatching(value, 0.5f, condition, 0.1f), matches) << value << " " << int(condition);
    // Even without a buffer, a value that misses the target by a rounding error still counts as
    // equal to it.
    EXPECT_TRUE(ConditionSolver::IsMatching(0.5000001f, 0.5f, LessOrEqual, 0));
    EXPECT_THROW(ConditionSolver::IsMatching(1, 1, NumericCondition(9)), ArgumentError);
}

}
