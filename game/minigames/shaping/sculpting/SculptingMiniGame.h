#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/Subscription.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/shaping/sculpting/SculptingConfig.h"
#include "game/minigames/shaping/sculpting/SculptingStorage.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class ColorOutputManager;
class InteractionController;
class LazySusanNoPhysics;
class MixConsistencyOutputManager;
class PaintBrushSequence;
class SculptMaterialHelper;
class Sculpter;
class SculptingTarget;
class SculptingUIContext;

/// Lumps of dough turn on a turntable, and the player rubs each into the figure on the clipboard, one step after
/// another; the slider or the clock ends a step. Each step's pieces are stored as one group.
class SculptingMiniGame final : public MultiStepMiniGame<ISculptingConfig, SculptingMiniGameStorage>,
                                public IMiniGameWithClipboard {
public:
    static void Reflect(TypeBuilder<SculptingMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    void ShowTutorial(bool fromTimer) override;
    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;

    /// The pieces of the current step.
    const std::vector<Ref<SculptingTarget>>& SculptingTargets() const { return sculptingTargets; }
    const Ref<Sculpter>& GetSculpter() const { return sculpter; }
    const Ref<LazySusanNoPhysics>& LazySusan() const { return lazySusan; }
    int CurrentStepIndex() const { return currentStepIndex; }
    int StepCount() const { return int(stepConfigs.size()); }
    const std::vector<SculptingStepConfig>& StepConfigs() const { return stepConfigs; }
    const std::shared_ptr<SculptingUIContext>& UIContext() const { return uiContext; }
    /// While a step can be sculpted.
    bool IsStepPlayable() const;

private:
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<SculptingMiniGameStorage> into) override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    Steps FinishAnimationEnumerator() override;
    void OnUpdate() override;
    bool ShouldShowSliderFeedback() override;
    void AdvanceStep(bool fromTimerElapsed) override;

    const SculptingStepConfig* CurrentStep() const;
    void SetupStep(const SculptingStepConfig& step, bool skipVisuals);
    void PrepareSculptingTargets(const SculptingStepConfig& step);
    void ClearCurrentSculptingTargets();
    SculptMaterialHelper MaterialHelper() const;
    Steps StartGameSequenceEnumerator();
    Steps ProceedToNextStepEnumerator();
    Ref<SceneObject> TurntableObject() const;
    Engine::Sequence GetSwapSequence();
    Steps TriggerSculptBrushEffectEnumerator(bool isStart);
    void ApplyColorForSlots(ColorSlot slot);
    void StartStep();
    void StoreCurrentStepResults();
    void SetInteractionEnabled(bool enabled);
    void OnLazySusanMove();
    void OnSculpt();
    void OnUserSlideToComplete();

    Ref<InteractionController> interactionController;
    Ref<Sculpter> sculpter;
    Ref<LazySusanNoPhysics> lazySusan;
    Ref<SceneObject> sculptingTargetRoot;
    /// The brushes that paint each mixed colour on, when a step names none.
    AssetReferenceGameObject defaultSculptBrushEffectTemplate;
    float rotateToZeroDuration = 1;
    float waitForFinishDuration = 1.5f;
    /// The world x to which the turntable slides out between steps, and the time of each slide.
    float lazySusanOffScreenX = 3;
    float offscreenMoveDuration = 0.5f;
    AudioPlayableOneShot slideInSound, slideOutSound;

    std::shared_ptr<SculptingUIContext> uiContext;
    Ref<PaintBrushSequence> currentPaintBrushSequence;
    std::vector<SculptingStepConfig> stepConfigs;
    std::vector<Ref<SculptingTarget>> sculptingTargets;
    Routine startSequenceRoutine;
    Engine::Sequence swapTargetSequence;
    std::vector<Ref<SceneObject>> additionalDisplayedObjects;
    bool hasShownDontForgetTheBack = false;
    bool hasShownAmazingSculptingPrompt = false;
    bool hasTouchedLazySusan = false;
    Ref<ColorOutputManager> colorOutputManager;
    Ref<MixConsistencyOutputManager> mixConsistencyOutputManager;
    int currentStepIndex = -1;
    Subscription applyColorSlot;
    Subscription lazySusanMove;
    Subscription sculpt;
    Subscription sliderCompleted;
};

}
