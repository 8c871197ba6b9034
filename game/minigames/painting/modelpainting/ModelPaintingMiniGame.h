/*
 * Keeps the state of one model painting game: the step in play, the parts with their paintables
 * and the turntable in use, which other code reads through small getters. The step index starts at
 * -1, and CurrentStep resolves it through GetStepConfig. Work that spreads over time is declared
 * as Steps coroutines, while reactions such as OnPainted are plain methods. The game and its
 * window meet in the ModelPaintingUIContext, and a completed slider ends up in AdvanceSubStep.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/painting/modelpainting/ModelPaintingConfig.h"
#include "game/minigames/painting/modelpainting/ModelPaintingStorage.h"
#include "presentation/audio/AudioPlayable.h"

#include <map>

namespace Corvane::Project {

// Declarations are enough here because these types appear only inside Ref or shared_ptr; a member
// held by value, or an inline call on one, would need its header.
class ColorOutputManager;
class ColorizableRenderer;
class InteractionController;
class IPaintingTarget;
class LazySusanNoPhysics;
class LazySusanStick;
class ModelPaintingUIContext;
class PaintBrushSequence;

/// The player paints what earlier steps made, standing on a turntable, after the reference on the clipboard. In
/// several steps each group of parts comes in on its own turntable; under `Timer` the game turns the table through
/// timed sides. A beauty shot ends it, and each part's painting is stored.
class ModelPaintingMiniGame final : public MultiStepWithSubStepsMiniGame<IModelPaintingConfig, ModelPaintingStorage>,
                                    public IMiniGameWithModelPainter,
                                    public IMiniGameWithClipboard {
public:
    static void Reflect(TypeBuilder<ModelPaintingMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    Ref<ModelPainter> GetModelPainter() const override { return painter; }
    // Hands out a copy of the list, so a caller can keep or reorder it without touching the game's
    // own.
    std::vector<Ref<Paintable>> Paintables() const override { return paintables; }
    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;
    std::vector<Ref<SceneObject>> WorkInHand() const override;
    void ShowTutorial(bool fromTimer) override;

    /// Before the first step has begun, the first one.
    const ModelPaintingStepConfig* CurrentStep() const { return GetStepConfig(currentStepIndex); }
    // CurrentStep passes currentStepIndex straight in, so this has to cope with -1 as well as with
    // real positions.
    const ModelPaintingStepConfig* GetStepConfig(int index) const;
    int CurrentStepIndex() const { return currentStepIndex; }
    const std::vector<ModelPaintingStepConfig>& ValidStepConfigs() const { return validStepConfigs; }
    // A reference to the member itself: once the turntable is swapped it shows the new one, so
    // code that still needs the old one must copy the Ref first.
    const Ref<LazySusanNoPhysics>& CurrentLazySusan() const { return currentLazySusan; }
    const Ref<SceneObject>& CurrentLazySusanObject() const { return currentLazySusanGameObject; }
    const std::shared_ptr<ModelPaintingUIContext>& UIContext() const { return uiContext; }

    // Looks up by ReferenceId, not by a position in a list, whatever the name suggests.
    Ref<IPaintingTarget> GetPaintTargetWithTargetIndex(const Ref<ReferenceId>& id) const;
    Ref<Paintable> GetPaintableWithTargetIndex(const Ref<ReferenceId>& id) const;

private:
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    // SetResults on the storage replaces the whole record, so the paintings of all parts have to
    // go in with one call.
    void OnStopMiniGame(Ref<ModelPaintingStorage> into) override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    Steps FinishAnimationEnumerator() override;
    void OnUpdate() override;
    // True while the distance painted in this step is about 0; at a distance of 0.5, say, it is
    // false.
    bool ShouldShowSliderFeedback() override { return Approximately(currentStepPaintDistance, 0); }
    void AdvanceStep(bool fromTimerElapsed) override;
    void OnSubStepStarted(bool fromTimerElapsed) override;
    void AdvanceSubStep(bool fromTimerElapsed) override;

    void CollectPaintComponents();
    Ref<Paintable> InitializePaintable(const Ref<IPaintingTarget>& target);
    void ValidateSteps();
    void InitializeInput();
    void SpawnPlaceholders(const ModelPaintingStepConfig& step);
    void InitializeCurrentPaintable();
    void ApplyStepColors();
    void PlaceTarget(const Ref<IPaintingTarget>& target, bool resetColors);
    void InstantiateLazySusan(const AssetReferenceGameObject& reference);
    const AssetReferenceGameObject& LazySusanTemplateFor(const ModelPaintingStepConfig& step) const;
    Ref<SceneObject> TargetParent() const;
    void ShowReference(const ModelPaintingStepConfig& step, const AssetReferenceGameObject& model);

    void StartNextStep(bool isFirstStep);
    Steps StartNextStepEnumerator(bool isFirstStep);
    Steps StartMultiStepStep(bool isFirstStep);
    Steps StartSingleStepStep(bool isFirstStep);
    Steps AfterStepInitializedEnumerator();
    Steps TriggerPaintBrushEffectEnumerator();
    // The rotation is taken by value because a coroutine copies such parameters into its frame; a
    // reference could dangle once the caller has moved on.
    Steps RotateLazySusanToAutoRotationTargetEnumerator(Quaternion rotation);
    Steps MoveLazySusanTo(Vector3 position, Quaternion rotation);
    Steps OverviewEnumerator();
    void SetPlayControlsEnabled(bool enabled);
    void ShowSlider(bool reset);

    void OnPainted(float distance);
    void HandleBrushChanged(BrushChannel channel);
    void OnLazySusanMove();
    // The player ended the sub-step, not the clock, hence false for fromTimerElapsed.
    void OnUserSlideToComplete() { AdvanceSubStep(false); }

    // Set in the scene.
    Ref<ModelPainter> painter;
    Ref<InteractionController> interactionController;
    AssetReferenceGameObject defaultLazySusanPrefab;
    float moveDistance = 2;
    float rotateToZeroDuration = 1;
    float waitForFinishDuration = 1.5f;
    float autoRotateAnimationDuration = 0.5f;
    float adjustLazySusanPositionDuration = 0.5f;
    float swapLazySusanDuration = 0.5f;
    AudioPlayableOneShot cakeSlideInSound, cakeSlideOutSound;

    std::shared_ptr<ModelPaintingUIContext> uiContext;
    int currentStepIndex = -1;
    std::vector<ModelPaintingStepConfig> validStepConfigs;
    std::vector<Ref<IPaintingTarget>> paintTargets;
    /// In the order of entry.
    std::vector<std::pair<Ref<IPaintingTarget>, Ref<Paintable>>> paintingTargetToPaintable;
    std::vector<Ref<Paintable>> paintables;
    AssetReferenceGameObject currentLazySusanAssetReference;
    Ref<SceneObject> currentLazySusanGameObject;
    Ref<LazySusanNoPhysics> currentLazySusan;
    Ref<LazySusanStick> currentStick;
    // Its Initialize must have run before the show is triggered, since that is where the splashes
    // that bring in the colours are wired.
    Ref<PaintBrushSequence> currentPaintBrushSequence;
    Ref<ColorOutputManager> colorOutputManager;
    std::vector<Ref<ColorizableRenderer>> targetColorizableRenderers;
    // Setting the step's distance back to 0 makes ShouldShowSliderFeedback true again.
    float currentPaintDistance = 0, currentStepPaintDistance = 0;
    bool hasShownSoArtistic = false, hasShownUseAnotherColor = false, hasShownDontForgetTheBackPrompt = false;
    bool hasTouchedLazySusan = false, hasChangedBrush = false, hasMoreThanOneColor = false;
    bool initialSpin = false;
    /// Nothing could be played; the game finishes as soon as it has started.
    bool finishOnStart = false;
    // Declared last, the subscriptions are destroyed first, so the handlers are let go before the
    // state above that they work on.
    Subscription lazySusanMove;
    Subscription brushChanged;
    Subscription sliderCompleted;
    Subscription paintedSubscription;
};

}
