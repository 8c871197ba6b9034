/*
 * Declares the connecting game, its window, and the context that joins them. The game creates the
 * context and shares it with the window when it opens it; the window then fills in the clipboard
 * members and listens to the events, while the game pushes references and rotation. Step state
 * lives in the game: an index that starts before the first step, a flag that tells play from
 * changeover, and a list of results handed to the storage at the end.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/assets/NamedTemplates.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/shaping/connecting/ConnectingConfig.h"
#include "game/minigames/shaping/connecting/ConnectingStorage.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class InteractiveObject;
class LazySusan;
class ModelingConnectingSpawner;
class PlacementController;
class SlideButton;

/// What the connecting game and its window share; also the clipboard's one item, which turns with the turntable.
class ModelingConnectingUIContext final : public Object, public IClipboardRotatableGameObject {
public:
    explicit ModelingConnectingUIContext(Held<IClipboardBehaviourContext> behaviour)
        : clipboardBehaviourContext(std::move(behaviour)) {}

    void SetReferenceForStep(const ModelingConnectingStepConfig& step);
    void SetReferenceRotation(Vector3 eulerAngles) { referenceRotation = eulerAngles; }
    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }
    // Returned by reference because the window's button and the feedback registration keep using
    // this one object; both are detached before the context should go away.
    SlideButtonContext& GetSlideButtonContext() { return slideButtonContext; }

    // No sprite is offered: the clipboard item is a 3D model, supplied by GetVisualGameObject.
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }
    Ref<SceneObject> GetVisualGameObject() const override { return referenceModel; }
    std::optional<SerializedTransform> GetTransformOverride() const override { return referenceTransformOverride; }
    // The turntable's rotation, refreshed during play, is kept apart from the fixed base rotation.
    // With an override of 90 degrees about y and a table turned by 30, the base gives 90 and this
    // gives 30.
    Vector3 GetOffsetRotation() const override { return referenceRotation; }
    // Falls back to zero when the step does not override the transform.
    Vector3 GetBaseRotation() const override {
        return referenceTransformOverride ? referenceTransformOverride->eulerAngles : Vector3(0);
    }

    // The window sets these while it is shown.
    std::shared_ptr<ClipboardContext> clipboardContext;
    // Null until the window has been shown, so the game checks the animation pointer before each
    // use.
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;

    SafeEvent<> SkipButtonClicked;
    SafeEvent<> ModelingConnectingFinishedEvent;
    SafeEvent<> ReferenceModelChangedEvent;
    // Carries the term itself, because the context does not store it. The model event has no
    // argument, since its listener reads the model from the context.
    SafeEvent<std::string> ReferenceTextChangedEvent;
    SafeEvent<> UpdateRotationEvent;

private:
    Ref<SceneObject> referenceModel;
    // Empty means that the step uses no override, which differs from an override filled with
    // zeros.
    std::optional<SerializedTransform> referenceTransformOverride;
    Vector3 referenceRotation{0};
    Held<IClipboardBehaviourContext> clipboardBehaviourContext;
    SlideButtonContext slideButtonContext;
};

/// The player drags pieces onto a base on the turntable until their pins snap into its sockets, model after model.
/// Each finished model is stored, and later steps wear it as a decoration's look.
class ModelingConnectingMiniGame final : public MultiStepMiniGame<IModelingConnectingConfig, ModelingConnectingStorage>,
                                         public IMiniGameWithClipboard,
                                         public IDrawsAhead {
public:
    // In seconds. Waited after the model and pieces of each step but the first are out, before the
    // slider and timer start.
    static constexpr int INTERVAL_BEFORE_ENABLING_SLIDE_TO_CONTINUE = 1;

    static void Reflect(TypeBuilder<ModelingConnectingMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    void ShowTutorial(bool fromTimer) override;
    Ref<IClipboardContext> GetClipboardContext() const override;
    /// The models that the clipboard will show, as it shows them: as widgets.
    void DrawAhead(std::span<const Ref<SceneObject>> drawn) const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;

    const Ref<ModelingConnectingSpawner>& Spawner() const { return spawner; }
    // -1 before the first step and equal to StepCount() after the last, so check the range before
    // using it as an index.
    int CurrentStepIndex() const { return currentStepIndex; }
    int StepCount() const { return int(stepConfigs.size()); }
    // Counts for the current step only; AdvanceStep sets it back to zero.
    int PlacedObjectCounter() const { return placedObjectCounter; }
    /// While pieces can be put on.
    bool IsStepPlayable() const;

private:
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<ModelingConnectingStorage> into) override;
    void OnUpdate() override;
    // The feedback applies only while nothing has been attached in the current step.
    bool ShouldShowSliderFeedback() override { return placedObjectCounter == 0; }
    void AdvanceStep(bool fromTimerElapsed) override;

    void RegisterGeneratedVisuals();
    void UpdateReferenceModel();
    void OnLazySusanMovedOffScreen() { UpdateReferenceModel(); }
    void OnObjectPlaced(Ref<InteractiveObject> interactiveObject);
    void StartGameSequence();
    Steps StartGameSequenceEnumerator();
    Steps ContinueToNextStepEnumerator();
    void StartCurrentStep();
    void FinishCurrentStep();
    void UpdateProgress();
    void StoreCopy(const Ref<GeneratedModel>& generatedModel, const PlacementResults& placementResults);
    void OnUserSlideToComplete();

    Ref<ModelingConnectingSpawner> spawner;
    Ref<PlacementController> placementController;
    Ref<LazySusan> lazySusan;
    // Created in OnMiniGameInitialize and null before that, which is why the clipboard getters
    // test it.
    std::shared_ptr<ModelingConnectingUIContext> uiContext;
    Routine startSequenceRoutine;
    // Stays true until the first spawn has finished. It tells ContinueToNextStepEnumerator to
    // leave the start of play to OnPostStartMiniGame.
    bool isFirstStep = true;
    std::vector<ModelingConnectingStepConfig> stepConfigs;
    int currentStepIndex = -1;
    int placedObjectCounter = 0;
    // At most one record for each finished step, in step order; a step with nothing attached adds
    // none.
    std::vector<ModelingConnectingResultData> modelingConnectingResultDatas;
    // True only between StartCurrentStep and the next AdvanceStep. The check for a lost base
    // relies on it, because the base is briefly null during a changeover.
    bool isStepStarted = false;
    Subscription sliderCompleted;
    Subscription objectDeselected;
    Subscription lazySusanMovedOffScreen;
};

// Shows the reference on the clipboard and hosts the slide button. It holds no game state of its
// own: everything it displays comes from the shared context.
class ModelingConnectingMiniGameWindow final : public WindowLoadableWithContext<ModelingConnectingUIContext>,
                                               public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<ModelingConnectingMiniGameWindow>& type);

private:
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnReferenceModelChanged();
    void OnReferenceTextChanged(std::string term);
    void OnFinished();
    void Redisplay();

    Ref<ClipboardVisualizer> clipboardVisualizer;
    Ref<SlideButton> slideButton;
    // These four subscriptions are made in OnWindowShow and reset in OnWindowHide, so the handlers
    // run only while the window is shown.
    Subscription updateRotation;
    Subscription modelingConnectingFinished;
    Subscription referenceModelChanged;
    Subscription referenceTextChanged;
};

}
