/*
 * Checks how a distraction is tied to its mini-game, with two small kinds that only write down
 * what reaches them. Hooks, prompts and gestures all append to one shared list, so a test can
 * compare the whole order of events at once. The fixture registers the kinds and their configs; a
 * test then loads the tap game, applies a config by name before or during play, and finishes or
 * stops the game. The last test plays nothing and looks at the errors that unfit content raises.
 */
#include "game/distractions/Distraction.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/hud/feedback/HandGesture.h"
#include "tests/game/minigames/core/TestMiniGames.h"

namespace Corvane::Project::Tiny {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// What the test kinds saw, in order.
inline std::vector<std::string>& Heard() {
    // The tests compare the list from its first entry and do not clear it, so each of them relies
    // on finding it empty.
    static AppStatic<std::vector<std::string>> heard;
    return *heard;
}

// Adds no fields: the config's type is what selects the implementation registered for it. The same
// goes for BlockConfig.
class NudgeConfig : public DistractionConfig {
public:
    static void Reflect(TypeBuilder<NudgeConfig>& type) { type.Base<DistractionConfig>().Record(); }
};

class BlockConfig : public DistractionConfig {
public:
    static void Reflect(TypeBuilder<BlockConfig>& type) { type.Base<DistractionConfig>().Record(); }
};

// The template arguments say which config and which game it accepts, and OnInitialize receives
// both already cast to those types.
class NudgeDistraction final : public BaseDistraction<NudgeConfig, TapGame> {
    void OnInitialize(Ref<NudgeConfig> given, Ref<TapGame> game) override {
        Heard().push_back(fmt::format("initialized {} on {}", given->Name(), game->Config()->Name()));
    }
    void OnMiniGameStarted() override { Heard().push_back("started"); }
    // The two ways to finish are written differently, so that a test can tell which one got
    // through.
    void OnMiniGameFinished(bool fromTimerElapsed) override {
        Heard().push_back(fromTimerElapsed ? "timed out" : "finished");
    }
    void OnMiniGameStopped() override { Heard().push_back("stopped"); }
};

/// Needs a capability that the tap game lacks.
class BlockDistraction final : public BaseDistraction<BlockConfig, IMiniGameWithInputBlock> {
    void OnInitialize(Ref<BlockConfig>, Ref<IMiniGameWithInputBlock>) override { Heard().push_back("blocked"); }
};

class Distractions : public TinyGamesTest {
public:
    Distractions() {
        // Types and kinds are registered before the content below, which names them.
        Types::Add<NudgeConfig, BlockConfig, NudgeDistraction, BlockDistraction>();
        DistractionKinds::Add<NudgeConfig, NudgeDistraction>();
        DistractionKinds::Add<BlockConfig, BlockDistraction>();
        AddContent(R"(
NudgeConfig Nudge: {uiPromptText: Distractions.SpeedChange.Description, gestureConfig: HandGestureConfigs/Tap}
NudgeConfig QuietNudge: {uiPromptText: "  ", gestureConfig: HandGestureConfigs/Spiral}
BlockConfig Block: {uiPromptText: Distractions.Replaced.Description}
)");
    }

    Ref<TapGame> Load() {
        // Stops short of starting the game, so that a test can apply its distraction before play
        // or during it. The handlers are subscribed here, ahead of any distraction, so that no
        // prompt or gesture goes unheard; they capture nothing and need no owner.
        steps.Begin(FindChallenge("Tower"));
        const auto game = steps.Load().As<TapGame>();
        game->OnShowPromptEvent.Subscribe({Unowned, [](const std::shared_ptr<GamePrompt>& prompt) {
                                               Heard().push_back("prompt " + prompt->GetTerm() +
                                                                 (prompt->LimitByDuration() ? " for a while" : ""));
                                           }});
        game->OnShowGestureEvent.Subscribe({Unowned, [](const std::shared_ptr<HandGesture>& gesture) {
                                                Heard().push_back("gesture " + gesture->GetHandGestureConfig()->Name());
                                            }});
        return game;
    }
    static void Apply(const std::string& config) {
        Svc::GameController()->ApplyDistraction(Assets::Load<DistractionConfig>(config));
    }
};

TEST_F(Distractions, FollowTheirMiniGameFromTheStartToTheFinishOnly) {
    const auto game = Load();
    Apply("Nudge");
    // Before the start only the initialization may be heard; prompt, gesture and start hook wait
    // until the game runs.
    EXPECT_THAT(Heard(), ElementsAre("initialized Nudge on Base"));
    game->StartMiniGame();
    Seconds(2);
    Tap(3);
    Seconds(1);
    steps.Leave();
    EXPECT_THAT(Heard(), ElementsAre("initialized Nudge on Base", "prompt Distractions.SpeedChange.Description",
                                     "gesture Tap", "started", "finished"))
        << "the stop that follows the finish reaches no hook";
}

TEST_F(Distractions, AppliedDuringPlayStartAtOnceAndAStopEndsThem) {
    const auto game = Load();
    game->StartMiniGame();
    Seconds(2);
    ASSERT_TRUE(game->IsPlaying());
    Apply("QuietNudge");
    // During play the order turns round: gesture and start are heard before the initialization,
    // which comes first when the distraction is applied ahead of the start.
    EXPECT_THAT(Heard(), ElementsAre("gesture Spiral", "started", "initialized QuietNudge on Base"))
        << "a blank prompt shows nothing";
    game->StopMiniGame();
    // A finish after the stop must reach no hook. Had it done so, the flag would have left a
    // "timed out" entry.
    game->FinishMiniGame(true);
    EXPECT_THAT(Heard().back(), "stopped");
    EXPECT_EQ(std::ranges::count(Heard(), std::string("stopped")), 1);
    EXPECT_EQ(std::ranges::count(Heard(), std::string("timed out")), 0);
    steps.Leave();
}

TEST_F(Distractions, RefuseAMiniGameWithoutWhatTheirKindNeedsAndAttachNothing) {
    const auto game = Load();
    // Caught by hand because the message is checked too; FAIL ends the test if nothing is thrown.
    try {
        Apply("Block");
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Expected a minigame of type IMiniGameWithInputBlock but got TapGame instead");
    }
    // Started after the refusal because a distraction that had been attached all the same would
    // show itself only in play.
    game->StartMiniGame();
    Seconds(2);
    EXPECT_THAT(Heard(), IsEmpty()) << "neither the prompt nor a hook";

    // Calls Initialize without the controller, with a config of another kind, with no config and
    // with no game. Each must throw before OnInitialize is reached, so the list stays empty.
    const auto wrong = std::make_shared<NudgeDistraction>();
    EXPECT_THROW(wrong->Initialize(Assets::Load<DistractionConfig>("Block"), game), ArgumentError);
    EXPECT_THROW(wrong->Initialize(nullptr, game), ArgumentError);
    EXPECT_THROW(wrong->Initialize(Assets::Load<DistractionConfig>("Nudge"), nullptr), ArgumentError);
    EXPECT_THAT(Heard(), IsEmpty());
    steps.Leave();
}

TEST_F(Distractions, TheBakerRefusesAConfigOfNoKindAndAStepWhoseGameItDoesNotFit) {
    AddContent(R"(
DistractionConfig Plain: {}
Scene PrankScene: {children: {Game: {TapGame: {}}}}
TapConfig PrankTaps: {scene: PrankScene}
Enum MoreTinyChallenges:
  base: MiniGameSequenceConfigs
  itemClass: ClassicSequenceConfig
  items:
    Pranked:
      steps:
        - {config: test/PrankTaps, baseGameDuration: 20, availableDistractions: [Nudge]}
        - {config: test/PrankTaps, baseGameDuration: 20, availableDistractions: [Nudge, Block]}
)");
    // Exactly these two errors, in either order. Steps count from 0: step 0 offers only Nudge,
    // which fits a TapGame and raises nothing, while step 1 adds Block.
    EXPECT_THAT(
        TakeErrors(),
        testing::UnorderedElementsAre(
            HasSubstr("Distraction needs an implementation type!"),
            HasSubstr("step 1 offers Block, which needs a IMiniGameWithInputBlock, but its mini-game is a TapGame")));
}

}
