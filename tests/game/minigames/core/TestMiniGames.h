/*
 * Supplies the small games, records, goals and content that the sequence tests run on. A tap
 * raises the count in TapGame's record; stopping the game puts that record into TapStorage, which
 * can later turn it into a scene object as wide as the count. TapGame's event also feeds TapGoal.
 * The fixture registers the types and then the content that names them, and its Tower challenge
 * ties the configs together with references and shared plates.
 */
#pragma once

#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/storage/SerializableArrays.h"
#include "tests/support/StepTest.h"

// The smallest mini-games: one counts taps, the other has two timed rounds.
namespace Corvane::Project::Tiny {

/// What was rebuilt, in order.
inline std::vector<std::string>& Rebuilt() {
    static AppStatic<std::vector<std::string>> names;
    return *names;
}

struct TapRecord : StepRecord {
    static void Reflect(TypeBuilder<TapRecord>& type) {
        type.Base<StepRecord>().Record().Field("taps", &TapRecord::taps).Field("places", &TapRecord::places);
    }
    // A negative count is reported as a fault, which is how a record such as {"taps":-1} comes to
    // be refused on reading.
    std::string FindFault() const override { return taps < 0 ? "negative taps" : ""; }

    int taps = 0;
    SerializableVector2Array places;
};

class TapConfig : public MiniGameConfig {
public:
    static void Reflect(TypeBuilder<TapConfig>& type) {
        type.Base<MiniGameConfig>().Field("makes", &TapConfig::makes).Field("seconds", &TapConfig::seconds);
    }
    // In the content below just Base sets seconds, so the other steps of Tower carry a
    // baseGameDuration.
    std::optional<float> MaximumGameTime() const override { return seconds; }
    // Defined after TapStorage, since make_shared needs the complete class.
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

    Ref<ReferenceId> makes;
    std::optional<float> seconds;
};

class TapConfigOverride : public MiniGameConfigOverride<TapConfig> {};

/// Rebuilds an object named after the config, as wide as the taps are many.
class TapStorage : public MiniGameStorage<TapRecord> {
public:
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override {
        if (!SerializableData()) return;
        // emplace_back returns the new name, so one expression both notes the rebuild and names
        // the object. A record of two taps gives a local scale of (2, 1, 1).
        const Ref<SceneObject> object = SceneObject::Create(Rebuilt().emplace_back(step->Config()->Name()));
        object->AddComponent<ReferenceableObject>()->SetReferenceId(GetAttachedConfig<TapConfig>()->makes);
        object->SetLocalScale({SerializableData()->taps, 1, 1});
        results->AddResultToStep(step, object);
    }
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override {
        // A default record replaces the stored one, so the object still appears, but with a width
        // of zero.
        SetSerializableData(TapRecord());
        GenerateResults(step, results);
    }
};

inline std::shared_ptr<MiniGameStorageBase> TapConfig::CreateStorage() const {
    return std::make_shared<TapStorage>();
}

/// Is finished by the third tap.
class TapGame : public MiniGame<TapConfig, TapStorage> {
public:
    using MiniGame::PlaceDefaultObjects;
    using MiniGame::RegisterSliderFeedbackEvents;

    Ref<WindowID> GetWindowID() const override { return nullptr; }
    void ShowTutorial(bool fromTimer) override {
        ++hints;
        MiniGame::ShowTutorial(fromTimer);
    }

    SafeEvent<> Tapped;
    TapRecord record;
    int hints = 0;

private:
    Steps OnStartMiniGame() override { co_yield WaitForSeconds(1); }
    // The record is handed over when the game stops, finished or not, so a step left after two
    // taps still stores them.
    void OnStopMiniGame(Ref<TapStorage> into) override { into->SetSerializableData(record); }
    bool ShouldShowSliderFeedback() override { return true; }
    void OnUpdate() override {
        MiniGame::OnUpdate();
        if (!IsPlaying() || !Input::PointerPressed()) return;
        // The record is complete before Tapped goes out, so a listener finds the tap already
        // counted. The finish comes last, so the third tap reaches the goal before the game ends.
        record.places.data.push_back(Input::PointerPosition());
        ++record.taps;
        Tapped.Dispatch();
        if (record.taps == 3) FinishMiniGame(false);
    }
};

/// A round of two sub-steps of a second each, then a round of two seconds.
class RoundsGame : public MultiStepWithSubStepsMiniGame<TapConfig, TapStorage> {
public:
    Ref<WindowID> GetWindowID() const override { return nullptr; }

    int advances = 0;

private:
    Steps OnStartMiniGame() override { return {}; }
    Steps OnPostStartMiniGame() override { co_return StartSubSteps(2, 1); }
    void OnStopMiniGame(Ref<TapStorage> into) override { into->SetSerializableData(TapRecord()); }
    void AdvanceStep(bool fromTimerElapsed) override {
        // The first call, after the sub-steps, brings advances to 1 and starts the two-second
        // round. The next brings it to 2 and finishes, passing on whether the time ran out.
        if (++advances > 1) return FinishMiniGame(fromTimerElapsed);
        SetCurrentStepTimer(2, 2);
        ResetStoredStepTimer();
        StartTimer();
    }
};

class TapGoalConfig : public BakingGoalConfig {
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;
};

class TapGoal : public BaseBakingGoal<TapGoalConfig, TapGame> {
    void OnMiniGameStarted() override {
        // The progress is raised before UpdateProgress, so the goal is judged with the new tap
        // included.
        miniGame->Tapped.Subscribe({this, [this] {
                                        ++currentProgress;
                                        UpdateProgress();
                                    }});
    }
};

inline std::shared_ptr<IBakingGoal> TapGoalConfig::CreateBakingGoal() const {
    return std::make_shared<TapGoal>();
}

class TinyGamesTest : public StepTest {
public:
    TinyGamesTest() { AddGames(); }

    void AddGames() {
        Types::Add<TapRecord, TapConfig, TapConfigOverride, TapGame, RoundsGame, TapGoalConfig>();
        // Top refers to Middle and Middle to Base while Aside stands apart, so a rebuild for Top
        // can be told from one of the whole sequence. The first and last steps share TinyPlates,
        // which shows whether it is generated twice. The goals leave a gap: two taps are neither
        // at least 4 nor less than 2.
        AddContent(R"(
Scene TapScene:
  children:
    Game: {TapGame: {promptSetup: Prompts}}
    Prompts: {GamePromptReference: {promptId: PromptIds_Mixing/Oops, prompt: {gamePromptConfig: GamePromptConfigs/Red}}}
Scene RoundsScene: {children: {Game: {RoundsGame: {}}}}
Template TinyPlate: {}
Template OtherPrompts: {GamePromptReference: {promptId: PromptIds_Mixing/Oops, prompt: {gamePromptConfig: GamePromptConfigs/Green}}}
TapConfig Base: {scene: TapScene, makes: Mariachi_CakeBase_0, seconds: 4.5}
TapConfig Aside: {scene: TapScene, makes: Mariachi_CakeBase_1}
TapConfig Middle: {scene: TapScene, makes: Mariachi_CakeBase_2}
TapConfig Top: {scene: TapScene, overridePromptSetup: true, promptSetup: OtherPrompts}
TapConfig Rounds: {scene: RoundsScene}
GameObjectMiniGameResourceGenerator TinyPlates: {prefab: TinyPlate}
Terms en: {Tiny: {Four: Four taps, Few: Few taps}}
Terms de: {Tiny.Four: Vier Tipper, Tiny.Few: Kaum Tipper}
TapGoalConfig FourTaps: {title: Tiny.Four, chefHatsToAward: 1, targetProgressCondition: GreaterOrEqual, targetProgress: 4}
TapGoalConfig FewTaps: {title: Tiny.Few, chefHatsToAward: 10, targetProgressCondition: Less, targetProgress: 2}
Enum TinyChallenges:
  base: MiniGameSequenceConfigs
  itemClass: ClassicSequenceConfig
  items:
    Tower:
      bakingGoalConfigs: [FourTaps, FewTaps]
      steps:
        - {config: test/Base, referenceGuid: base, preStepResourceGenerators: [TinyPlates]}
        - {config: test/Aside, baseGameDuration: 20}
        - {config: test/Middle, baseGameDuration: 20, referenceGuid: middle, references: [base]}
        - {config: test/Top, baseGameDuration: 20, references: [middle], preStepResourceGenerators: [TinyPlates]}
)");
    }

    void Tap(int times) {
        for (int i = 0; i < times; ++i) player.Tap(Spot::OnScreen({0.5f, 0.5f}));
    }
    // The step must have a stored record by then, as the count is read straight through the
    // pointer.
    static int Taps(int step) { return Session()->GetStep(step)->GetStorage<TapStorage>()->SerializableData()->taps; }
};

}
