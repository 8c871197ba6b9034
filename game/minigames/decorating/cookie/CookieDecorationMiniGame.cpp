/*
 * Runs a cookie game as a list of steps: a shaping step moulds dough into a new result target, and
 * a painting step ices the target of the step that its config points to. InitializeNextStep
 * prepares a step and leaves the tools off, StartCurrentStepEnumerator plays its opening, and
 * AdvanceStep closes it through ContinueToNextStepEnumerator, which stores the result and then
 * prepares the next step or finishes the game. They share currentStep, currentStepIndex and
 * currentResultTarget, so a step has to be stored before these move on. The first step is prepared
 * at initialization and opened inside OnStartMiniGame, but its clock and the interaction
 * controller wait for OnPostStartMiniGame.
 */
#include "game/minigames/decorating/cookie/CookieDecorationMiniGame.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/brushes/Paintable.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

namespace {

// The property is built on the first call and reused after that, so the preview's fade can write
// it each frame without building it again.
const ShaderProperty& IntensityProperty() {
    static const ShaderProperty property("_Intensity");
    return property;
}

}

void CookieDecorationMiniGame::Reflect(TypeBuilder<CookieDecorationMiniGame>& type) {
    using Self = CookieDecorationMiniGame;
    type.Base<MiniGameCore>().Field("resultTargetTransform", &Self::resultTargetTransform).Required();
    type.Field("splineModeler", &Self::splineModeler).Required();
    type.Field("flourParticleSystem", &Self::flourParticleSystem)
        .Field("bakeParticleSystem", &Self::bakeParticleSystem);
    type.Field("flourPostDelay", &Self::flourPostDelay).Field("modelPainter", &Self::modelPainter).Required();
    type.Field("interactionController", &Self::interactionController).Required();
    type.Field("shapingStartedTimeline", &Self::shapingStartedTimeline);
    type.Field("shapingFinishedTimeline", &Self::shapingFinishedTimeline);
    type.Field("paintingStartedTimeline", &Self::paintingStartedTimeline);
    type.Field("paintingFinishedTimeline", &Self::paintingFinishedTimeline);
    type.Field("paintingFinalOverviewTimeline", &Self::paintingFinalOverviewTimeline);
    type.Field("endOverviewTime", &Self::endOverviewTime).Field("previewDuration", &Self::previewDuration);
    type.Field("previewFadeDuration", &Self::previewFadeDuration).Field("bakeDuration", &Self::bakeDuration);
    type.Field("flourSound", &Self::flourSound);
}

Ref<WindowID> CookieDecorationMiniGame::GetWindowID() const {
    return WindowID::MiniGameCookieDecoration();
}

// The three clipboard getters give null until OnMiniGameInitialize has made uiContext. The refresh
// and animation ones also depend on the window, which fills those two fields when it is shown.
Ref<IClipboardContext> CookieDecorationMiniGame::GetClipboardContext() const {
    return uiContext ? uiContext->clipboardContext : nullptr;
}

Ref<IClipboardRefresh> CookieDecorationMiniGame::ClipboardRefresh() const {
    return uiContext ? uiContext->clipboardRefresh : nullptr;
}

Ref<IClipboardAnimation> CookieDecorationMiniGame::ClipboardAnimation() const {
    return uiContext ? uiContext->clipboardAnimation : nullptr;
}

// Holds one object at most. After the last step the target is kept, so the finished cookie is
// still reported then.
std::vector<Ref<SceneObject>> CookieDecorationMiniGame::WorkInHand() const {
    if (!currentResultTarget || !currentResultTarget->Renderer()) return {};
    return {currentResultTarget->Renderer()->Owner()};
}

// The modeller's object is part of the test because SetTools keeps it inactive during a step's
// opening, when the step is already current but the player may not shape yet.
bool CookieDecorationMiniGame::IsShaping() const {
    return IsPlaying() && !IsAdvancingStep() && currentStep &&
           currentStep->Config().stepType == CookieDecorationStepType::Shaping && splineModeler->Owner()->ActiveSelf();
}

// An active object is not enough here: StartPaintingEnumerator activates the painter's object
// early and enables the painter itself only after the opening timeline.
bool CookieDecorationMiniGame::IsIcing() const {
    return IsPlaying() && !IsAdvancingStep() && currentStep &&
           currentStep->Config().stepType == CookieDecorationStepType::Painting && modelPainter->Enabled() &&
           modelPainter->Owner()->ActiveSelf();
}

void CookieDecorationMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    steps = CreateCookieDecorationSteps(config->StepConfigs());
    // A config with a fault leaves an empty list instead of half a game. InitializeNextStep then
    // sets no current step, OnStartMiniGame returns early and OnPostStartMiniGame finishes the
    // game.
    if (const std::string fault = FindCookieStepFault(config->StepConfigs()); !fault.empty()) {
        Log::Error("The cookie config {} can't be played: {}", config->Name(), fault);
        steps.clear();
    }
    uiContext = std::make_shared<CookieDecorationUiContext>(Held<IClipboardBehaviourContext>(config.Get()));
    // This subscription and the two below are kept in members, so that OnStopMiniGame can reset
    // them.
    sliderCompleted = uiContext->slideButton.SliderCompletedEvent +=
        {this, &CookieDecorationMiniGame::OnSliderCompleted};
    splineModified = splineModeler->OnSplineModifiedEvent() += {this, &CookieDecorationMiniGame::OnSplineModified};
    painted = modelPainter->OnPaintedEvent += {this, &CookieDecorationMiniGame::OnPainted};
    StopTimer();
    InitializeNextStep();
    // The first cookie stays hidden until StartShapingEnumerator shows it, once the flour has had
    // its time.
    if (currentResultTarget) currentResultTarget->Owner()->SetActive(false);
    SetIdleTutorialEnabled(false);
}

void CookieDecorationMiniGame::DrawAhead(std::span<const Ref<SceneObject>>) const {
    // Only targets that exist by now are gathered. Right after initialization that is the first
    // step's cookie at most, since InitializeNextStep makes the others as their steps come up.
    std::vector<Ref<Renderer>> cookies;
    for (const CookieDecorationStep& step : steps) {
        if (step.ResultTarget() && step.ResultTarget()->Renderer()) cookies.push_back(step.ResultTarget()->Renderer());
    }
    if (cookies.empty()) return;
    // The icing's mask has sides that are powers of two, as this has.
    const Ref<RenderTexture> icing = MakeAsset<RenderTexture>(Vector2Int(4));
    for (const CookieDecorationStep& step : steps) {
        const CookieDecorationStepConfig& painting = step.Config();
        if (painting.stepType != CookieDecorationStepType::Painting || painting.targetShapeStepIndex < 0 ||
            painting.targetShapeStepIndex >= int(steps.size()))
            continue;
        const auto& shape = steps[size_t(painting.targetShapeStepIndex)].Config().cookieMoldingShape;
        const Ref<Material> baked = shape ? shape->ShapeMaterial().Get() : nullptr;
        if (!baked) continue;
        // The shape's material is copied, so the icing texture and the keyword don't end up on the
        // shared one. Two painting steps on the same shape, one with glitter and one without, give
        // two looks that differ in that keyword.
        const Ref<Material> look = baked->Copy();
        look->SetTexture("_SplatTex", icing);
        look->SetVector("_SplatTexSize", {icing->Size(), 0, 0});
        look->SetKeyword("_GLITTER_ON", painting.paintingConfig && painting.paintingConfig->UseGlitter());
        Graphics::DrawAhead(cookies, *look);
    }
}

// The interaction controller follows the tools: it is on when either is on. For the painter this
// switches the object alone and not its enabled flag, which StartPaintingEnumerator handles.
void CookieDecorationMiniGame::SetTools(bool modeller, bool painter) {
    splineModeler->Owner()->SetActive(modeller);
    modelPainter->Owner()->SetActive(painter);
    interactionController->SetEnabled(modeller || painter);
}

void CookieDecorationMiniGame::InitializeNextStep() {
    ResetStoredStepTimer();
    ++currentStepIndex;
    // The index has already grown, from -1 to 0 on the first call, so an empty list ends here at
    // once. A null currentStep is what the other methods take as nothing to play.
    if (currentStepIndex >= int(steps.size())) {
        currentStep = nullptr;
        currentResultTarget = nullptr;
        return;
    }
    currentStep = &steps[size_t(currentStepIndex)];
    const CookieDecorationStepConfig& stepConfig = currentStep->Config();
    const float seconds = stepConfig.StepDuration();
    if (stepConfig.stepType == CookieDecorationStepType::Painting) {
        // The index is used as it stands, so it must name an earlier shaping step: a step gets its
        // result target in the shaping branch below, and the cookie is used straight away.
        CookieDecorationStep& target = steps[size_t(stepConfig.targetShapeStepIndex)];
        // Icing time counts per step. A cookie iced in an earlier step must be iced again before
        // ShouldShowSliderFeedback is satisfied.
        paintDuration = 0;
        const Ref<SplineModelingResultTarget> cookie = target.ResultTarget();
        cookie->Owner()->SetActive(true);
        // A cookie that is painted in two steps keeps a single Paintable, so the second step works
        // on the same one.
        const Ref<Paintable> paintable = cookie->Owner()->GetOrAddComponent<Paintable>();
        paintable->SetTextureResolution(config->PaintResolution(), config->PaintResolution());
        cookie->SetupColliders();
        cookie->ApplyMaterial(target.Config().cookieMoldingShape->ShapeMaterial().Get());
        modelPainter->ApplyPaintingConfiguration(stepConfig.paintingConfig, true);
        ApplyStepColors();
        currentResultTarget = cookie;
        SetSliderFeedbackPrompt(PromptId::PromptIds_CookieDecoration::NotIcing());
    } else {
        // The old preview goes and both references are cleared, so a step without a previewObject
        // has no renderer and PreviewEnumerator ends at once.
        if (previewInstance) Destroy(previewInstance);
        previewInstance = nullptr;
        previewRenderer = nullptr;
        if (stepConfig.previewObject) {
            previewInstance = Instantiate(stepConfig.previewObject.Get(), resultTargetTransform);
            // Inactive children are searched too. The renderer then stays disabled until
            // PreviewEnumerator turns it on.
            previewRenderer = previewInstance->GetComponentInChildren<MeshRenderer>(Inactive::Include);
            if (previewRenderer) previewRenderer->SetEnabled(false);
        }
        hasModifiedCookie = false;
        const Ref<SceneObject> object =
            SceneObject::Create(fmt::format("Spline Modeling Result {}", currentStepIndex), resultTargetTransform);
        // Zero position and rotation and a scale of one line the cookie up with
        // resultTargetTransform, which is also the preview's parent.
        object->SetLocalPosition({});
        object->SetLocalRotation({});
        object->SetLocalScale(Vector3(1));
        const Ref<SplineModelingResultTarget> cookie = object->AddComponent<SplineModelingResultTarget>();
        splineModeler->InitializeWithShape(cookie, stepConfig.cookieMoldingShape, 1);
        currentResultTarget = cookie;
        // The step keeps its own reference because currentResultTarget moves on, while a later
        // painting step and StoreResults still need to find this cookie.
        currentStep->SetSplineModelingResultTarget(cookie);
        SetSliderFeedbackPrompt(PromptId::PromptIds_CookieDecoration::ShapeFirst());
    }
    SetCurrentStepTimer(seconds, seconds);
    SetTools(false, false);
}

// Without a colorInputId, or when no ColorOutputManager is found for it, the painter stays as
// ApplyPaintingConfiguration left it. When one is found, paintingConfig is dereferenced and so
// must be set.
void CookieDecorationMiniGame::ApplyStepColors() {
    const CookieDecorationStepConfig& stepConfig = currentStep->Config();
    if (!stepConfig.colorInputId) return;
    const auto colours = MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(stepConfig.colorInputId, Step(),
                                                                                      ReferenceGenerationResults());
    if (colours) colours->ApplyOutputToPainter(*modelPainter, *stepConfig.paintingConfig, stepConfig.brushToColorSlots);
}

Steps CookieDecorationMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiContext);
    maxProgress = int(steps.size());
    currentProgress = 0;
    RegisterSliderFeedbackEvents(&uiContext->slideButton, config->SliderFeedbackPromptId());
    StopTimer();
    DispatchOnProgressChangedEvent();
    if (!currentStep) co_return;
    // The opening runs in a routine of its own, and this method waits until it has ended. The
    // start therefore lasts as long as the opening, and OnStopMiniGame can still cut it short by
    // clearing advanceStepRoutine.
    Routine::StopAndStart(advanceStepRoutine, StartCurrentStepEnumerator(true), this);
    while (advanceStepRoutine.Running()) co_yield NextFrame;
}

Steps CookieDecorationMiniGame::OnPostStartMiniGame() {
    // With nothing to play the game finishes now that the HUD listens, and not inside its start.
    if (!currentStep) {
        FinishMiniGame(false);
        co_return;
    }
    // The opening of a first step returns before it hands over the tools, and
    // StartCurrentStepEnumerator doesn't start the clock for it. Both are made up for here, once
    // the start is over.
    SetTools(currentStep->Config().stepType == CookieDecorationStepType::Shaping,
             currentStep->Config().stepType == CookieDecorationStepType::Painting);
    ShowSlider();
    ResumeTimer();
    co_return;
}

void CookieDecorationMiniGame::ShowSlider() {
    // The reset comes before the slider is shown, so that a step doesn't open on the state the
    // last slide left.
    uiContext->slideButton.ResetSlider();
    uiContext->slideButton.DispatchSliderVisibilityChangedEvent(true);
}

Steps CookieDecorationMiniGame::StartCurrentStepEnumerator(bool isFirstStep) {
    SetTools(false, false);
    if (!currentStep) co_return;
    StopTimer();
    if (currentStep->Config().stepType == CookieDecorationStepType::Shaping)
        co_yield StartShapingEnumerator(isFirstStep);
    else
        co_yield StartPaintingEnumerator(isFirstStep);
    DispatchResetTimer();
    // The clock starts after the opening, so its timelines and waits cost the player no time.
    if (!isFirstStep) StartTimer();
    SetIdleTutorialEnabled(true);
}

// A missing timeline ends at once, so each of them is optional. Without rewind it plays on from
// its current time and only the rest is waited for: with a length of 2 s, 0.5 s played and a frame
// of 0.02 s, the wait is 1.48 s. It can't fall below 0 when less than a frame is left.
Steps CookieDecorationMiniGame::PlayTimeline(Ref<TimelinePlayer> timeline, bool rewind, bool thenEndOfFrame) {
    if (!timeline) co_return;
    if (rewind) timeline->SetTime(0);
    timeline->Play();
    // Less one frame, so that the timeline's end is not passed before it stops.
    co_yield WaitForSeconds(std::max(0.0f, float(timeline->Duration() - timeline->CurrentTime()) - Time::Delta()));
    if (thenEndOfFrame) co_yield EndOfFrame;
    timeline->Stop();
}

Steps CookieDecorationMiniGame::StartShapingEnumerator(bool isFirstStep) {
    ChangeToCamera(CameraID::CookieDecoration::Default());
    // The dough is hidden while the flour falls, and appears after flourPostDelay. That wait also
    // runs when no flour particle system is set.
    currentResultTarget->Owner()->SetActive(false);
    if (flourParticleSystem) {
        flourParticleSystem->Play();
        flourSound.Play(flourParticleSystem->Owner());
    }
    co_yield WaitForSeconds(flourPostDelay);
    currentResultTarget->Owner()->SetActive(true);
    co_yield PlayTimeline(shapingStartedTimeline, true);
    uiContext->DispatchStepStarted(currentStep, currentStepIndex, currentStepIndex == int(steps.size()) - 1);
    ClipboardUpdatedForStep.Dispatch(currentStepIndex);
    if (isFirstStep) co_yield WaitForSeconds(1);
    // The preview is started and not waited for, so it shows and fades while the player is already
    // shaping. ContinueToNextStepEnumerator stops it if the step ends sooner.
    Routine::StopAndStart(previewRoutine, PreviewEnumerator(1, previewDuration, previewFadeDuration), this);
    if (isFirstStep) co_return;
    ShowSlider();
    SetTools(true, false);
}

Steps CookieDecorationMiniGame::StartPaintingEnumerator(bool isFirstStep) {
    ChangeToCamera(CameraID::CookieDecoration::Painting());
    modelPainter->Owner()->SetActive(true);
    // The painter's object is there during the timeline, but with the painter disabled IsIcing
    // stays false, and OnPainted counts no time until the opening is over.
    modelPainter->SetEnabled(false);
    if (!isFirstStep) {
        if (shapingFinishedTimeline) shapingFinishedTimeline->SetTime(0);
        if (bakeParticleSystem) bakeParticleSystem->Play();
        co_yield PlayTimeline(paintingStartedTimeline, false);
    }
    modelPainter->SetEnabled(true);
    ShowSlider();
    uiContext->DispatchStepStarted(currentStep, currentStepIndex, currentStepIndex == int(steps.size()) - 1);
    ClipboardUpdatedForStep.Dispatch(currentStepIndex);
    // On a first step the painter is already enabled here, but the interaction controller stays
    // off until OnPostStartMiniGame calls SetTools.
    if (isFirstStep) co_return;
    SetTools(false, true);
}

Steps CookieDecorationMiniGame::PreviewEnumerator(float maxIntensity, float duration, float fadeDuration) {
    if (!previewRenderer) co_return;
    previewRenderer->SetEnabled(true);
    previewRenderer->properties.SetFloat(IntensityProperty(), maxIntensity);
    co_yield WaitForSeconds(duration);
    // The fade is linear: with an intensity of 1 and a fade of 1 s, 0.25 s in gives 0.75. The last
    // value written is still above zero, so disabling the renderer is what ends the preview. A
    // fade of zero skips the loop, and with it the division.
    for (float t = 0; t < fadeDuration; t += Time::Delta()) {
        previewRenderer->properties.SetFloat(IntensityProperty(), maxIntensity * (1 - t / fadeDuration));
        co_yield NextFrame;
    }
    previewRenderer->SetEnabled(false);
}

// True while the player has not worked on the cookie in this step. Both values start afresh in
// InitializeNextStep, which also picks the matching prompt.
bool CookieDecorationMiniGame::ShouldShowSliderFeedback() {
    if (!currentStep) return false;
    return currentStep->Config().stepType == CookieDecorationStepType::Shaping ? !hasModifiedCookie
                                                                               : paintDuration <= 0;
}

void CookieDecorationMiniGame::AdvanceStep(bool fromTimerElapsed) {
    // The slider's call passes false for fromTimerElapsed. A call that comes while a step is
    // already advancing, or once the game has finished, does nothing, so a step is not closed
    // twice.
    if (State() >= MiniGameState::Finished || IsAdvancingStep() || !currentStep) return;
    uiContext->slideButton.DispatchSliderVisibilityChangedEvent(false);
    HideTutorial();
    uiContext->DispatchStepFinished();
    StopTimer();
    maxProgress = int(steps.size());
    // Progress counts the step being closed: closing index 0 of 4 steps reports 1 of 4.
    currentProgress = currentStepIndex + 1;
    LogAdvanceStep(currentStepIndex);
    DispatchOnProgressChangedEvent();
    Routine::StopAndStart(advanceStepRoutine, ContinueToNextStepEnumerator(fromTimerElapsed), this);
}

Steps CookieDecorationMiniGame::ContinueToNextStepEnumerator(bool fromTimerElapsed) {
    StopTimer();
    Routine::StopAndClear(previewRoutine);
    // Stopping the routine midway skips its own last line, so the preview has to be turned off by
    // hand or it would stay on at its last intensity.
    if (previewRenderer) previewRenderer->SetEnabled(false);
    const bool isLast = currentStepIndex == int(steps.size()) - 1;
    const bool shaping = currentStep->Config().stepType == CookieDecorationStepType::Shaping;
    if (shaping) {
        SetIdleTutorialEnabled(false);
        SetTools(false, false);
        // Dough left in the oven too long comes out rough.
        if (fromTimerElapsed) splineModeler->AddNoise(config->LateBakeNoiseAmount(), config->LateBakeNoiseScale());
    }
    // The last step shows the overview in place of its own finish.
    if (isLast)
        co_yield FinalOverviewEnumerator();
    else if (shaping)
        co_yield FinishShapingEnumerator();
    else
        co_yield FinishPaintingEnumerator();
    // This must come before InitializeNextStep, which gives the modeller a new target and replaces
    // currentStep, both of which are read here.
    StoreCurrentStepResults(fromTimerElapsed);
    if (!isLast) {
        // The cookie is hidden and not destroyed: a later painting step shows it again, and
        // StoreResults reads it at the end.
        if (currentResultTarget) currentResultTarget->Owner()->SetActive(false);
        currentResultTarget = nullptr;
        InitializeNextStep();
        // The next opening gets its own routine. This method itself runs in advanceStepRoutine,
        // and restarting that one from here would stop the caller.
        Routine::StopAndStart(startStepRoutine, StartCurrentStepEnumerator(false), this);
        co_return;
    }
    // The last cookie stays on the counter.
    currentStep = nullptr;
    // With 4 steps the index ends at 4 and currentStep is null, so the StoreCurrentStepResults
    // call in StoreResults returns early and the last step is not stored a second time.
    ++currentStepIndex;
    FinishMiniGame(false);
}

Steps CookieDecorationMiniGame::FinishShapingEnumerator() {
    const Ref<SplineModelingResultTarget> cookie = currentResultTarget;
    co_yield PlayTimeline(shapingFinishedTimeline, true);
    // The UVs are remapped before the bake puts on the material that shows the icing's mask, and
    // after the player can no longer change the outline.
    if (splineModeler->ModelingShape()->RemapUVForCookiePainting()) splineModeler->MeshGenerator().MapUVsToUpPlane();
    co_yield BakeEnumerator(cookie, currentStep->Config().cookieMoldingShape->ShapeMaterial().Get());
}

Steps CookieDecorationMiniGame::BakeEnumerator(Ref<SplineModelingResultTarget> cookie, Ref<Material> baked) {
    // The raw dough browns: its colour runs into the baked one.
    const Color raw = cookie->Renderer()->SharedMaterial()->GetColor("_BaseColor");
    const Color done = baked->GetColor("_BaseColor");
    // The raw colour has to be read before this line swaps the material. The swap itself doesn't
    // show, because the first property block below starts from that raw colour.
    cookie->ApplyMaterial(baked);
    PropertyBlock block;
    for (float t = 0; t < bakeDuration; t += Time::Delta()) {
        // The blend eases in and out: at 0.2 s of 0.8 s the plain share is 0.25 and k is about
        // 0.16. With a bakeDuration of zero the loop is skipped and the baked colour shows at
        // once.
        const float k = SmoothStep(0.0f, 1.0f, t / bakeDuration);
        const Color colour = Lerp(raw, done, k);
        block.SetVector("_BaseColor", Vector4(colour.r, colour.g, colour.b, colour.a));
        cookie->SetMaterialProperties(block);
        co_yield NextFrame;
    }
    // The loop ends before k reaches 1. The empty block takes the override off, so the material's
    // own colour closes the last small gap.
    cookie->SetMaterialProperties(PropertyBlock());
}

Steps CookieDecorationMiniGame::FinishPaintingEnumerator() {
    // Passing false leaves out the end-of-frame wait, so the timeline stops and the painter is
    // hidden as soon as the timed wait is over.
    co_yield PlayTimeline(paintingFinishedTimeline, true, false);
    modelPainter->Owner()->SetActive(false);
}

Steps CookieDecorationMiniGame::FinalOverviewEnumerator() {
    co_yield PlayTimeline(paintingFinalOverviewTimeline, true);
    modelPainter->Owner()->SetActive(false);
}

void CookieDecorationMiniGame::StoreCurrentStepResults(bool fromTimerElapsed) {
    // This is called when a step closes and again from StoreResults. A step that is stopped midway
    // is still current and gets stored by the second call.
    if (!currentStep || currentStepIndex >= int(steps.size())) return;
    if (currentStep->Config().stepType == CookieDecorationStepType::Shaping) {
        // A shaping step that the clock ended has had its noise already, before its bake; one stopped midway has none.
        DispatchOnSplineFinish();
        currentStep->SplineModelingResult()->StoreResults(*splineModeler);
        return;
    }
    const int target = currentStep->Config().targetShapeStepIndex;
    if (const auto paintable =
            currentResultTarget ? currentResultTarget->Owner()->GetComponent<Paintable>() : nullptr) {
        // The icing goes to the shaping step and not to the painting one: with dough at step 0 and
        // its painting at step 1, it lands in steps[0]. StoreResults then finds a cookie's shape
        // and icing in one place.
        steps[size_t(target)].ModelPaintingResultData()->StoreResults(paintable);
        // A cookie iced in two steps is listed once.
        if (std::ranges::find(paintables, paintable) == paintables.end()) paintables.push_back(paintable);
    }
}

void CookieDecorationMiniGame::StoreResults() {
    StoreCurrentStepResults(false);
    CookieDecorationRecord record;
    for (size_t i = 0; i < steps.size(); ++i) {
        CookieDecorationStep& step = steps[i];
        // Shaping steps that were never reached have no target and get no record. With shaping at
        // 0 and 2, a game stopped during step 1 records the cookie of step 0 alone.
        if (step.Config().stepType != CookieDecorationStepType::Shaping || !step.ResultTarget()) continue;
        const Ref<GeneratedCookie> cookie = step.ResultTarget()->Owner()->GetOrAddComponent<GeneratedCookie>();
        cookie->SetReferenceId(step.Config().outputId);
        record.cookies.push_back(CookieDecorationResultData::Make(int(i), step, cookie->GetGuid()));
    }
    storage->SetSerializableData(std::move(record));
}

void CookieDecorationMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    SetTools(false, false);
    interactionController->SetEnabled(false);
    MultiStepCore::OnFinishMiniGame(fromTimerElapsed);
}

Steps CookieDecorationMiniGame::FinishAnimationEnumerator() {
    co_yield WaitForSeconds(endOverviewTime);
}

void CookieDecorationMiniGame::OnSplineModified(bool, float) {
    // Any change to the outline counts, however small, since the arguments are ignored.
    hasModifiedCookie = true;
    UserInteracted();
}

void CookieDecorationMiniGame::OnPainted(float) {
    if (!IsIcing()) return;
    // Each event adds the length of the current frame, whatever its argument says, so the total is
    // a time in seconds and not an amount of icing.
    paintDuration += Time::Delta();
    UserInteracted();
    // Asked again at every later stroke of the step; the prompt itself decides how often it shows.
    if (paintDuration >= config->SoArtisticMinPaintDuration())
        DispatchOnShowPromptEvent(PromptId::PromptIds_CookieDecoration::SoArtistic());
}

void CookieDecorationMiniGame::ShowTutorial(bool fromTimer) {
    MultiStepCore::ShowTutorial(fromTimer);
    // With no current step only the base class's part runs, as there is no step type to choose a
    // prompt and gesture by.
    if (!currentStep) return;
    const bool shaping = currentStep->Config().stepType == CookieDecorationStepType::Shaping;
    DispatchOnShowPromptEvent(shaping ? PromptId::PromptIds_CookieDecoration::Tutorial_Shaping()
                                      : PromptId::PromptIds_CookieDecoration::Tutorial_Painting());
    DispatchOnShowGestureEvent(shaping ? GestureId::GestureIds_CookieDecoration::Tutorial_Shaping()
                                       : GestureId::GestureIds_CookieDecoration::Tutorial_Painting());
}

void CookieDecorationMiniGame::OnStopMiniGame(Ref<CookieDecorationStorage>) {
    // The results are taken first, while the current step and its target are still set, so a step
    // cut off midway is stored as it stands.
    StoreResults();
    CloseWindow();
    splineModified.Reset();
    painted.Reset();
    // uiContext is null if the game stops before it was initialized. The slider's handlers belong
    // to it, so they are released only when it exists.
    if (uiContext) {
        sliderCompleted.Reset();
        DeregisterSliderFeedbackEvents(&uiContext->slideButton);
    }
    // Neither step routine may go on against a scene on its way out.
    Routine::StopAndClear(advanceStepRoutine);
    Routine::StopAndClear(startStepRoutine);
    Routine::StopAndClear(previewRoutine);
}

}
