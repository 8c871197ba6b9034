/*
 * Declares the state that carries the game from one round to the next and the hooks through which
 * the mini game base class drives it. A round's index picks its config and its spawner, and the
 * config's id picks its target. Handlers for the fork's events change the table's speed and the
 * flick count, while AdvanceStep and the routine it starts replace target, spawner and settings.
 * The public getters let others look at this state without changing the lists.
 */
#pragma once

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Subscription.h"
#include "game/minigames/building/flicking/FlickingAssemblyConfig.h"
#include "game/minigames/building/flicking/FlickingAssemblyStorage.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class BaseDecorationSpawner;
class FlickingAssemblyUIContext;
class IAssemblyTarget;
class ItemFlickController;
class LazySusan;

/// The player flicks decorations from a fork onto what earlier steps made, which turns on a table. It plays in rounds;
/// a round with another target slides the table out and back with it.
class FlickingAssemblyMiniGame final : public MultiStepMiniGame<IFlickingAssemblyConfig, FlickingAssemblyStorage>,
                                       public IAssemblyMiniGame,
                                       public IMiniGameWithClipboard {
public:
    // Seconds between giving the fork its new spawner and bringing back the slide button.
    static constexpr float SWAP_ITEMS_DELAY = 1.5f;

    static void Reflect(TypeBuilder<FlickingAssemblyMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    void FinishMiniGame(bool fromTimerElapsed) override;
    void ShowTutorial(bool fromTimer) override;

    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;
    std::vector<Ref<SceneObject>> WorkInHand() const override;

    /// Whether the slide button serves the cake in that round, rather than moving on to the next.
    static bool SlideEndsGame(bool sliderAdvancesStep, int stepIndex, int stepCount) {
        // With 3 rounds that let the slide move on, indices 0 and 1 give false, but 2 gives true,
        // since 2 + 1 >= 3 leaves no round to move to.
        return !sliderAdvancesStep || stepIndex + 1 >= stepCount;
    }

    // Is -1 until the first round and StepCount() or more once the rounds are over, so check it
    // before using it as an index.
    int CurrentStepIndex() const { return currentStepIndex; }
    int StepCount() const { return int(stepConfigs.size()); }
    /// Only while a round runs.
    int CurrentSetIndex() const;
    const Ref<Project::ItemFlickController>& ItemFlickController() const { return itemFlickController; }
    const Ref<LazySusan>& Turntable() const { return lazySusan; }
    /// What stands on the table now.
    const std::vector<Ref<IAssemblyTarget>>& ActiveAssemblyTargets() const { return activeAssemblyTargets; }
    // Landings in the current round; a decoration still in flight is not counted yet, and
    // AdvanceStep sets it back to 0.
    int FlickedCount() const { return flickedCount; }
    const std::vector<FlickingAssemblyStepConfig>& StoredStepConfigs() const { return stepConfigs; }
    const PlacementResults& StoredPlacements() const { return placementResults; }

private:
    using Self = FlickingAssemblyMiniGame;

    bool ManuallyManageTimer() const override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<FlickingAssemblyStorage> into) override;
    void OnMiniGameInitialize() override;
    /// Also binds the finish animation to the default camera, which a step's setup may have replaced.
    void UpdateCameraSetup() override;
    Steps FinishAnimationEnumerator() override;
    void OnUpdate() override;
    void OnDestroy() override;
    // True until the round's first decoration has landed, whether or not it stuck.
    bool ShouldShowSliderFeedback() override { return flickedCount == 0; }
    void AdvanceStep(bool fromTimerElapsed) override;

    void SetupMiniGameObjects();
    void InitSpawners();
    Ref<IAssemblyTarget> GetAssemblyTargetForStep(int step) const;
    void SetReferenceModel(int stepIndex);
    void SpawnExtraObjects(int stepIndex);
    void PlaceTarget(const Ref<IAssemblyTarget>& target, int stepIndex);
    void ConfigureTimerForStep();
    Steps ContinueToNextStepEnumerator();
    Steps HiddenStepTimer(float seconds);
    // hasGeneratedTarget is an output; false tells the caller to skip the round.
    Engine::Sequence GetSwapSequence(int newStepIndex, bool& hasGeneratedTarget);
    // Empty when no target has to leave. Building the sequence already stores the placements, so
    // call it only for a real step change.
    std::optional<Engine::Sequence> GetHideSequence(int stepIndex, const Ref<IAssemblyTarget>& previous);
    std::optional<Engine::Sequence> GetShowSequence(int stepIndex, bool skipShowMovement, bool& hasValidTarget);
    void StorePlacementResults();
    void StoreResultForTarget(IAssemblyTarget& target);
    Ref<SceneObject> TurntableRoot() const;
    Ref<SceneObject> Pin() const;

    void OnEmptyFlickQueue();
    void OnFlickedObject(Ref<DecorationObject> decoration);
    void OnFlickedObjectLanded(Ref<DecorationObject> decoration);
    void OnItemSelectedForFlicking(Ref<DecorationObject> decoration);
    void OnFlickCancelled(float interactionTime);
    void OnUserSlideToComplete();
    void Unsubscribe();

    Ref<Project::ItemFlickController> itemFlickController;
    Ref<LazySusan> lazySusan;
    Ref<SceneObject> cakePlaceholder;
    /// The finish animation; its track "Animation Track" moves the camera.
    Ref<TimelinePlayer> playableDirector;
    float takeAimMaxTime = 1;
    float lazySusanRotateToZeroDuration = 0.8f, lazySusanRotateToZeroDelay = 0.3f;
    float displayFinishResultDuration = 1.5f, finishAnimationDelay = 0.2f;
    // Seconds for one slide, out or in. It also delays the slide in after a slide out, so a full
    // swap takes twice this.
    float hideStepDuration = 1;
    // The x the table's root reaches on the way out; the way in ends at 0.
    float offScreenXPos = 1.5f;
    AudioPlayableOneShot cakeSlideInSound, cakeSlideOutSound;

    // Taken from the round's config; the second applies while a decoration is selected.
    float automaticRotationSpeed = 0, reducedLazySusanSpeed = 0;
    // Set only in a dummy sequence without generated targets, where it serves every round.
    Ref<IAssemblyTarget> dummyTarget;
    bool isFirstStep = true;
    // One per round, at the same index as in stepConfigs.
    std::vector<Ref<BaseDecorationSpawner>> spawners;
    // The first list holds all targets found at setup, the second those on the table now.
    std::vector<Ref<IAssemblyTarget>> assemblyTargets, activeAssemblyTargets;
    std::shared_ptr<FlickingAssemblyUIContext> uiContext;
    std::vector<FlickingAssemblyStepConfig> stepConfigs;
    GeneratedVisuals generatedDecorationVisuals;
    int currentStepIndex = -1;
    Routine hiddenStepTimerRoutine;
    int flickedCount = 0;
    // Switched off when another target comes onto the table.
    std::vector<Ref<SceneObject>> currentlyPlacedDefaultObjects;
    /// Each decoration once, by its guid, however often its target comes back.
    PlacementResults placementResults;
    // Each of these handles must be reset in Unsubscribe, or its handler stays connected after the
    // game stops.
    Subscription flickCancelled;
    Subscription flickedObject;
    Subscription flickedObjectLanded;
    Subscription selectedObject;
    Subscription spawnerExhausted;
    Subscription sliderCompleted;
};

}
