#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/mixing/distribution/DistributionConfig.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class IngredientCuttingController;
class IngredientDistributionInteractionController;
class IngredientDistributionSpawner;
class SlideButton;

/// What the distribution game shares with its window.
class IngredientDistributionUIData : public Object {
public:
    SlideButtonContext& GetSlideButtonContext() { return slideButtonContext; }

private:
    SlideButtonContext slideButtonContext;
};

/// Bars drop onto the table before a row of mixers, one for each layer of the cake. The player cuts the spoiled
/// stretches away with the knife, shares the good pieces among the mixers and slides on, once for each step.
class IngredientDistributionMiniGame
    : public MultiStepMiniGame<IIngredientDistributionConfig, IngredientDistributionStorage> {
public:
    static void Reflect(TypeBuilder<IngredientDistributionMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    const std::vector<IngredientDistributionStepConfig>& StepConfigs() const { return config->Steps(); }
    /// None after the last.
    const IngredientDistributionStepConfig* CurrentStepConfig() const;
    int CurrentStepIndex() const { return currentStepIndex; }
    /// From the arrival of a step's bars until the slider or the clock ends it.
    bool IsStepSpawned() const { return isStepSpawned; }
    const std::shared_ptr<IngredientDistributionOutputResults>& Results() const { return results; }
    const Ref<IngredientDistributionSpawner>& Spawner() const { return spawner; }
    const Ref<IngredientCuttingController>& CuttingController() const { return cuttingController; }
    const Ref<IngredientDistributionInteractionController>& InteractionController() const {
        return interactionController;
    }

private:
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    void OnStopMiniGame(Ref<IngredientDistributionStorage> into) override;
    void OnUpdate() override;
    void AdvanceStep(bool fromTimerElapsed) override;

    void StartGameSequence();
    Steps StartSequenceEnumerator();
    void StartCurrentStep();
    void SetSecondsForCurrentStep();
    void UpdateResults();
    void IncreaseStepProgress();
    static void ApplyFillModifierToResult(IngredientDistributionOutputResult& result, const Mixer& mixer);
    static void ApplyBadPartsModifierToResult(IngredientDistributionOutputResult& result, const Mixer& mixer);
    Steps ContinueToNextStepEnumerator();
    void OnAddBadPartToMixer();
    void OnSliderCompletedEvent();

    Ref<IngredientDistributionSpawner> spawner;
    Ref<IngredientCuttingController> cuttingController;
    Ref<IngredientDistributionInteractionController> interactionController;
    std::shared_ptr<IngredientDistributionUIData> uiData;
    std::shared_ptr<IngredientDistributionOutputResults> results;
    Routine startSequenceRoutine;
    int currentStepIndex = 0;
    bool isStepSpawned = false;
    Subscription addBadPartToMixer;
    Subscription sliderCompleted;
};

/// Only the slider, which ends each step.
class IngredientDistributionMiniGameWindow : public WindowLoadableWithContext<IngredientDistributionUIData>,
                                             public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<IngredientDistributionMiniGameWindow>& type);

private:
    void OnWindowShow() override;
    void OnWindowHide() override;

    Ref<SlideButton> slideButton;
    std::shared_ptr<Object> binding;
};

}
