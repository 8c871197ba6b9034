#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/mixing/MixingBaseMiniGame.h"
#include "game/minigames/mixing/dunk/MixingDunkConfig.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class MixingDunkUIContext;

/// Ingredients fly past in waves; the player bats the wanted ones down into the tin, and slides it to the oven, once
/// for each recipe.
class MixingDunkMiniGame : public MixingBaseMiniGame<IMixingDunkConfig, MixingDunkStorage>,
                           public IMiniGameWithClipboard {
public:
    static void Reflect(TypeBuilder<MixingDunkMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    const Ref<MixingTin>& CurrentTin() const { return currentTin; }
    /// Both are empty before the first recipe and after the last.
    Ref<const MixingDunkRecipe> CurrentRecipe() const;
    Ref<MixingResult> CurrentMixingResult() const;
    const AudioPlayableOneShot& IngredientSpawnSound() const { return ingredientSpawnSound; }
    const AudioPlayableOneShot& LameDunkSound() const { return lameDunkSound; }
    const AudioPlayableOneShot& GoodDunkSound() const { return goodDunkSound; }
    /// The live wave timing, which distractions change. The config's is never touched.
    const SpawnWaveConfig& LiveSpawnWaveConfig() const { return spawnWaveConfig; }
    bool IsSlidingTin() const;
    bool IsPressingOnSlideButton() const;

    /// Eases the live wave interval to these over `transitionTime` seconds, from wherever an earlier change left it.
    void ChangeSpawnWaveIntervalConfig(float intervalMin, float intervalMax, float transitionTime);

    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;
    void ShowTutorial(bool fromTimer) override;

    /// Once for each layer that is slid to the oven, and for the open one when time runs out.
    SafeEvent<Ref<MixingResult>> CakeLayerFinishedEvent;

private:
    void OnDestroy() override;
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<MixingDunkStorage> into) override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    bool ShouldShowSliderFeedback() override;

    void StartNextRecipe();
    void OnSliderChanged(float value);
    void OnSliderCompleted();
    Steps BakeFinishedEnumerator();
    void StoreResultsForCurrentLayer(bool bypassNoContent);
    void UpdateMixingResultsForCurrentLayer();
    bool IsCurrentResultPerfect() const;
    void OnSolidIngredientAdded(Ref<MixingIngredientBase> ingredient);
    void OnLiquidStartedBeingAdded(Ref<LiquidType> liquidType);
    void UpdateIngredientFeedback(bool isCorrect);

    /// How strongly the tin's movement sloshes it.
    float velocityForceScale = 0.06f;
    float bakeCompleteDelay = 1;
    Ref<SceneObject> bowlStartPosition, bowlIdlePosition, bowlBakePosition;
    AudioPlayableOneShot ingredientSpawnSound, lameDunkSound, goodDunkSound;

    Ref<MixingTin> currentTin;
    Ref<DynamicLiquidVolume> currentVolume;
    std::shared_ptr<MixingDunkUIContext> uiContext;
    std::shared_ptr<MixingResults> mixingResults;
    Routine bakeFinishedRoutine;
    int currentRecipeIndex = -1;
    bool hasIncorrectIngredients = false;
    Vector3 bowlTargetPosition, currentBowlVelocity;
    SpawnWaveConfig spawnWaveConfig;
    Subscription solidIngredientAdded;
    Subscription liquidStartedBeingAdded;
    Subscription sliderChanged;
    Subscription sliderCompleted;
};

}
