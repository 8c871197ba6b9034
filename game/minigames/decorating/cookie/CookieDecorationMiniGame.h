#pragma once

#include "engine/core/Subscription.h"
#include "framework/assets/NamedTemplates.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/decorating/cookie/CookieDecorationMiniGameWindow.h"
#include "game/minigames/decorating/cookie/CookieDecorationStorage.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
class MeshRenderer;
class TimelinePlayer;
}

namespace Corvane::Project {

class InteractionController;
class ModelPainter;
class Paintable;
class SplineModeler2D;

/// Cookies on a counter. In a shaping step the player pushes and pulls the outline of a flat piece of dough and
/// slides to bake it; in a painting step the player ices a cookie shaped earlier with the four pots, and slides on.
/// Each shaped cookie is stored with its icing.
class CookieDecorationMiniGame final : public MultiStepMiniGame<ICookieDecorationConfig, CookieDecorationStorage>,
                                       public IMiniGameWithClipboard,
                                       public IMiniGameWithModelPainter,
                                       public IDrawsAhead {
public:
    static void Reflect(TypeBuilder<CookieDecorationMiniGame>& type);

    /// The cookie is moulded in play and then baked in its shape's material, which shows the icing's mask: that look.
    void DrawAhead(std::span<const Ref<SceneObject>> drawn) const override;

    Ref<WindowID> GetWindowID() const override;
    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;
    std::vector<Ref<SceneObject>> WorkInHand() const override;
    Ref<ModelPainter> GetModelPainter() const override { return modelPainter; }
    std::vector<Ref<Paintable>> Paintables() const override { return paintables; }
    void ShowTutorial(bool fromTimer) override;

    const Ref<SplineModeler2D>& SplineModeler() const { return splineModeler; }
    int CurrentStepIndex() const { return currentStepIndex; }
    const CookieDecorationStep* CurrentStep() const { return currentStep; }
    const Ref<SplineModelingResultTarget>& CurrentResultTarget() const { return currentResultTarget; }
    const std::shared_ptr<CookieDecorationUiContext>& UiContext() const { return uiContext; }
    /// The player may shape or ice now.
    bool IsShaping() const;
    bool IsIcing() const;

    /// Raised when a shaping step's outline is final, just before it is stored.
    SafeEvent<> OnSplineFinish;
    void DispatchOnSplineFinish() { OnSplineFinish.Dispatch(); }

private:
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<CookieDecorationStorage> into) override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    Steps FinishAnimationEnumerator() override;
    bool ShouldShowSliderFeedback() override;
    void AdvanceStep(bool fromTimerElapsed) override;

    void OnSliderCompleted() { AdvanceStep(false); }
    void OnSplineModified(bool isPushedOut, float deltaDistance);
    void OnPainted(float);

    void InitializeNextStep();
    void ApplyStepColors();
    Steps StartCurrentStepEnumerator(bool isFirstStep);
    Steps StartShapingEnumerator(bool isFirstStep);
    Steps StartPaintingEnumerator(bool isFirstStep);
    Steps ContinueToNextStepEnumerator(bool fromTimerElapsed);
    Steps FinishShapingEnumerator();
    Steps FinishPaintingEnumerator();
    Steps FinalOverviewEnumerator();
    Steps PreviewEnumerator(float maxIntensity, float duration, float fadeDuration);
    Steps PlayTimeline(Ref<TimelinePlayer> timeline, bool rewind, bool thenEndOfFrame = true);
    Steps BakeEnumerator(Ref<SplineModelingResultTarget> cookie, Ref<Material> baked);
    void ShowSlider();
    void SetTools(bool modeller, bool painter);
    void StoreCurrentStepResults(bool fromTimerElapsed);
    /// One record for each shaped cookie, with its icing.
    void StoreResults();

    // Set in the scene.
    Ref<SceneObject> resultTargetTransform;
    Ref<SplineModeler2D> splineModeler;
    Ref<ParticleSystem> flourParticleSystem, bakeParticleSystem;
    float flourPostDelay = 1;
    Ref<ModelPainter> modelPainter;
    Ref<InteractionController> interactionController;
    Ref<TimelinePlayer> shapingStartedTimeline, shapingFinishedTimeline, paintingStartedTimeline,
        paintingFinishedTimeline, paintingFinalOverviewTimeline;
    float endOverviewTime = 1, previewDuration = 1, previewFadeDuration = 1;
    /// Seconds that the raw dough takes to brown once the slider bakes it.
    float bakeDuration = 0.8f;
    AudioPlayableOneShot flourSound;

    std::vector<CookieDecorationStep> steps;
    int currentStepIndex = -1;
    CookieDecorationStep* currentStep = nullptr;
    Ref<SplineModelingResultTarget> currentResultTarget;
    std::shared_ptr<CookieDecorationUiContext> uiContext;
    std::vector<Ref<Paintable>> paintables;
    Ref<SceneObject> previewInstance;
    Ref<MeshRenderer> previewRenderer;
    Routine previewRoutine;
    bool hasModifiedCookie = false;
    float paintDuration = 0;
    Subscription splineModified;
    Subscription painted;
    Subscription sliderCompleted;
};

}
