#include "game/minigames/decorating/fondant/FondantDecorationMiniGame.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/core/lifecycle/Logger.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

using Self = FondantDecorationMiniGame;

void ResetLocalTransform(const Ref<SceneObject>& object) {
    object->SetLocalPosition(Vector3(0));
    object->SetLocalRotation(Quaternion(1, 0, 0, 0));
    object->SetLocalScale(Vector3(1));
}

}

void FondantDecorationMiniGame::Reflect(TypeBuilder<FondantDecorationMiniGame>& type) {
    type.Base<MiniGameCore>()
        .Field("overviewDelay", &Self::overviewDelay)
        .Field("resultTransform", &Self::resultTransform)
        .Required()
        .Field("layerHeightOffset", &Self::layerHeightOffset)
        .Field("layerTransitionTime", &Self::layerTransitionTime)
        .Field("cameraTransitionTime", &Self::cameraTransitionTime)
        .Field("cameraTransitionCurve", &Self::cameraTransitionCurve)
        .Field("tweenSettings", &Self::tweenSettings)
        .Field("layerSlideOutSound", &Self::layerSlideOutSound)
        .Field("layerSlideInSound", &Self::layerSlideInSound)
        .Field("cakeSlideOutSound", &Self::cakeSlideOutSound)
        .Field("layerTurnSpeed", &Self::layerTurnSpeed);
}

Ref<WindowID> FondantDecorationMiniGame::GetWindowID() const {
    return WindowID::MiniGameFondantDecoration();
}

Ref<IClipboardContext> FondantDecorationMiniGame::GetClipboardContext() const {
    return uiContext ? &uiContext->GetClipboardContext() : nullptr;
}

Ref<IClipboardRefresh> FondantDecorationMiniGame::ClipboardRefresh() const {
    return uiContext ? uiContext->clipboardRefresh : nullptr;
}

Ref<IClipboardAnimation> FondantDecorationMiniGame::ClipboardAnimation() const {
    return uiContext ? uiContext->clipboardAnimation : nullptr;
}

bool FondantDecorationMiniGame::IsCutting() const {
    return IsPlaying() && drawArea && drawArea->DrawingEnabled() && !IsAdvancingStep();
}

int FondantDecorationMiniGame::GetIndexOfLayer(const Ref<ReferenceId>& id) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] && layers[i]->GetReferenceId() == id) return int(i);
    }
    return -1;
}

Ref<IReferenceableComponent> FondantDecorationMiniGame::GetLayer(const Ref<ReferenceId>& id) const {
    const int index = GetIndexOfLayer(id);
    return index < 0 ? nullptr : layers[size_t(index)];
}

Ref<SceneObject> FondantDecorationMiniGame::LayerHolder(const Ref<ReferenceId>& id) const {
    const int index = GetIndexOfLayer(id);
    return index < 0 ? nullptr : layerObjects[size_t(index)];
}

Ref<SceneObject> FondantDecorationMiniGame::MakeHolder(const Ref<IReferenceableComponent>& layer) {
    const Ref<SceneObject> holder = SceneObject::Create("Layer parent");
    holder->SetParent(resultTransform, Keep::LocalPose);
    layers.push_back(layer);
    layerObjects.push_back(holder);
    return holder;
}

// Setting up

void FondantDecorationMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    Svc::Window()->EnsureWindowInstantiated(GetWindowID());
    allStorageLayers =
        MiniGameStepUtilities::GetComponentsInChildren<IReferenceableComponent>(Step(), ReferenceGenerationResults());
    PopulateLayers();
    for (const Ref<SceneObject>& holder : layerObjects) originalLayerPositions.push_back(holder->Position());
    ApplyStartColors();
    ResetTimeToInitial();
    StopTimer();

    const auto& steps = config->DecorationSteps();
    maxProgress = int(std::ranges::count_if(steps, [&](const FondantDecorationStepConfig& decoration) {
        return std::ranges::any_of(allStorageLayers, [&](const Ref<IReferenceableComponent>& layer) {
            return layer && layer->GetReferenceId() == decoration.TargetLayerIndex();
        });
    }));
    currentProgress = 0;
    DispatchOnProgressChangedEvent();
    SetIdleTutorialEnabled(false);
}

void FondantDecorationMiniGame::PopulateLayers() {
    const auto& steps = config->DecorationSteps();
    bool foundAny = false;
    for (const FondantDecorationStepConfig& decoration : steps) {
        const auto layer = MiniGameStepUtilities::GetComponentForId<IReferenceableComponent>(
            decoration.TargetLayerIndex(), Step(), ReferenceGenerationResults());
        if (!layer) continue;
        foundAny = true;
        if (GetIndexOfLayer(layer->GetReferenceId()) >= 0) continue;
        const Ref<SceneObject> object = layer->GetSceneObject();
        const Vector3 position = object->LocalPosition(), scale = object->LocalScale();
        const Quaternion rotation = object->LocalRotation();
        const Ref<SceneObject> holder = MakeHolder(layer);
        object->SetParent(holder, Keep::LocalPose);
        ResetLocalTransform(object);
        if (decoration.OverrideOverviewTransform()) {
            decoration.OverviewTransformOverride().ApplyToLocalTransform(holder);
        } else {
            holder->SetLocalPosition(position);
            holder->SetLocalRotation(rotation);
            holder->SetLocalScale(scale);
        }
        object->SetActive(true);
        PlaceDefaultObjects(decoration.AdditionalObjectsToDisplay(), holder);
    }
    if (foundAny) return;

    for (size_t i = 0; i < steps.size(); ++i) {
        const FondantDecorationStepConfig& decoration = steps[i];
        if (GetIndexOfLayer(decoration.TargetLayerIndex()) >= 0 || !decoration.PlaceholderPrefab()) continue;
        const Ref<SceneObject> placeholder = Instantiate(decoration.PlaceholderPrefab().Get(), resultTransform);
        const auto layer = placeholder->GetComponent<IReferenceableComponent>();
        if (!layer) {
            Log::Error("The placeholder {} has nothing to name it by", placeholder->Name());
            Destroy(placeholder);
            continue;
        }
        layer->SetReferenceId(decoration.TargetLayerIndex());
        const Ref<SceneObject> holder = MakeHolder(layer);
        placeholder->SetParent(holder, Keep::LocalPose);
        ResetLocalTransform(placeholder);
        holder->SetLocalPosition({0, config->PlaceholderCakeOffset() * float(i), 0});
        PlaceDefaultObjects(decoration.AdditionalObjectsToDisplay(), holder);
    }
}

void FondantDecorationMiniGame::ApplyStartColors() {
    for (const FondantDecorationStepConfig& decoration : config->DecorationSteps()) {
        if (!decoration.ApplyColorFromStart()) continue;
        const Ref<IReferenceableComponent> layer = GetLayer(decoration.TargetLayerIndex());
        const auto manager = layer ? layer->GetSceneObject()->GetComponent<ShapeCuttingSlotManager>() : nullptr;
        if (const auto slot = manager ? manager->GetSlot<FondantDecorationSlot>(decoration.SlotTarget()) : nullptr)
            slot->ApplyTexture(Texture::Red(), decoration.FondantColor());
    }
}

void FondantDecorationMiniGame::ResetTimeToInitial() {
    ResetStoredStepTimer();
    SetCurrentStepTimer(config->SecondsPerDecoration(), config->SecondsPerDecoration());
}

// The start

Steps FondantDecorationMiniGame::OnStartMiniGame() {
    uiContext = std::make_shared<FondantDecorationUIData>(Held<IClipboardBehaviourContext>(config));
    drawAreaChanged = uiContext->DrawAreaChangedEvent += {this, &Self::OnDrawAreaChanged};
    sliderCompleted = uiContext->GetSlideButtonContext().SliderCompletedEvent += {this, &Self::OnUserSlideToComplete};
    RegisterSliderFeedbackEvents(&uiContext->GetSlideButtonContext(), config->SliderFeedbackPromptId());
    isSubscribed = true;
    OpenWindowWithContext(uiContext);
    ResetTimeToInitial();
    co_yield StartSequence();
}

Steps FondantDecorationMiniGame::StartSequence() {
    StopTimer();
    co_yield WaitForSeconds(overviewDelay);
    while (!drawArea) co_yield NextFrame;

    Engine::Sequence hide = Tweens::Sequence();
    const size_t count = layerObjects.size();
    const bool sideways = config->GetFondantTransitionDirection() == FondantTransitionDirection::RightLeft;
    for (size_t i = 0; i < count; ++i) {
        const Ref<SceneObject> holder = layerObjects[i];
        const float at = tweenSettings.OverviewStaggerTime() * float(count - 1 - i);
        if (sideways) {
            hide = hide.Insert(at, Tweens::Move(holder, originalLayerPositions[i] + Axis::Left * layerHeightOffset,
                                                layerTransitionTime));
            continue;
        }
        hide = hide.Insert(at, Tweens::Move(holder, originalLayerPositions[i] + Axis::Up * layerHeightOffset,
                                            tweenSettings.OverviewHideDuration())
                                   .SetEase(tweenSettings.overviewHideMoveEase))
                   .Insert(at, Tweens::Scale(holder, tweenSettings.overviewHideStretchVertical,
                                             tweenSettings.OverviewHideDuration())
                                   .SetEase(tweenSettings.overviewHideScaleEase));
    }
    if (!sideways) {
        for (const Ref<SceneObject>& holder : layerObjects)
            hide = hide.AppendCallback({this, [holder] {
                                            if (holder) holder->SetLocalScale(Vector3(1));
                                        }});
    }
    co_yield hide;
    StartNextStep();
    while (startStepRoutine.Running()) co_yield NextFrame;
}

Steps FondantDecorationMiniGame::OnPostStartMiniGame() {
    // A game with nothing to cut ends only once the HUD has seen it begin, which is what shows its end.
    if (finishWhenPlaying) FinishMiniGame(false);
    co_return;
}

void FondantDecorationMiniGame::OnDrawAreaChanged(Ref<ShapeCuttingDrawAreaUI> area) {
    drawArea = std::move(area);
    if (drawArea) drawArea->InitializeSurface(config->GetShapeCuttingConfig());
}

// The decorations

void FondantDecorationMiniGame::StartNextStep() {
    const auto& steps = config->DecorationSteps();
    for (;;) {
        uiContext->GetSlideButtonContext().ResetSlider();
        ResetStoredStepTimer();
        StopTimer();
        SetIdleTutorialEnabled(false);
        LogAdvanceStep(++currentStepIndex);
        if (currentStepIndex >= int(steps.size())) {
            currentStepConfig = nullptr;
            if (IsPlaying())
                FinishMiniGame(false);
            else
                finishWhenPlaying = true;
            return;
        }
        currentStepConfig = &steps[size_t(currentStepIndex)];
        const Ref<IReferenceableComponent> layer = GetLayer(currentStepConfig->TargetLayerIndex());
        if (!layer) continue;
        const auto manager = layer->GetSceneObject()->GetComponent<ShapeCuttingSlotManager>();
        if (!manager) {
            Log::Error("Tried to target a fondant decoration slot but there is no fondant decoration slot manager "
                       "present on the layer.");
            continue;
        }
        const auto slot = manager->GetSlot<FondantDecorationSlot>(currentStepConfig->SlotTarget());
        if (!slot) {
            Log::Error("Tried to target a slot {} but this target does not exist on the layer.",
                       EnumName(currentStepConfig->SlotTarget()));
            continue;
        }
        const ShapeCuttingStepConfig& sheet = currentStepConfig->GetShapeCuttingStepConfig();
        if (sheet.UsePreviewText())
            uiContext->ChangeReferenceText(sheet.PreviewTextTerm());
        else
            uiContext->ChangeReferenceImage(sheet.PreviewImage());
        drawArea->InitializeStep(sheet, slot);
        ClipboardUpdatedForStep.Dispatch(currentStepIndex);
        Routine::StopAndStart(startStepRoutine, StepStart(), this);
        return;
    }
}

Steps FondantDecorationMiniGame::StepStart() {
    co_yield FocusOnLayer();
    layerSlideInSound.Play(Owner());
    uiContext->DispatchPanelShow();
    drawArea->EnableDrawing();
    if (const auto clipboard = ClipboardAnimation())
        currentStepIndex == 0 ? clipboard->ZoomAndWiggle() : clipboard->Wiggle();
    co_yield WaitForSeconds(1);
    DispatchResetTimer();
    ResetTimeToInitial();
    StartTimer();
    SetIdleTutorialEnabled(true);
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(true);
}

Steps FondantDecorationMiniGame::FocusOnLayer() {
    const auto& steps = config->DecorationSteps();
    currentStepConfig = &steps[size_t(currentStepIndex)];
    const Ref<SceneObject> next = LayerHolder(currentStepConfig->TargetLayerIndex());
    const Ref<SceneObject> previous = currentStepIndex == 0 || previousStepIndex < 0
                                          ? nullptr
                                          : LayerHolder(steps[size_t(previousStepIndex)].TargetLayerIndex());
    if (previous != next) {
        co_yield ChangeToCameraEnumerator(CameraID::FondantDecorationCameraIDs::LayerSwap(),
                                          tweenSettings.SwapCameraTransitionTime(), cameraTransitionCurve);
        const bool sideways = config->GetFondantTransitionDirection() == FondantTransitionDirection::RightLeft;
        const Ref<SceneObject> arrival =
            sideways ? tweenSettings.nextLayerTargetHorizontal : tweenSettings.nextLayerTarget;
        if (arrival && next) {
            next->SetParent(arrival, Keep::LocalPose);
            ResetLocalTransform(next);
        }
        if (tweenSettings.previousLayerTarget) {
            tweenSettings.previousLayerTarget->SetPosition(Vector3(0));
            if (previous) {
                previous->SetParent(tweenSettings.previousLayerTarget, Keep::WorldPose);
                cakeSlideOutSound.Play(Owner());
            }
        }
        if (const Ref<TimelinePlayer> drop = tweenSettings.layerDropDirector) {
            drop->SetTime(0);
            drop->Play();
            while (drop && drop->IsPlaying() && drop->Duration() - drop->CurrentTime() >= Time::Delta())
                co_yield NextFrame;
            if (drop) drop->Stop();
        }
        if (previous) previous->SetParent(nullptr, Keep::WorldPose);
    }
    const Ref<CameraID> camera = currentStepConfig->OverrideCameraId() ? currentStepConfig->OverrideCameraId()
                                                                       : CameraID::FondantDecorationCameraIDs::Zoom();
    co_yield ChangeToCameraEnumerator(camera, tweenSettings.SwapCameraTransitionTime(), cameraTransitionCurve);
}

void FondantDecorationMiniGame::OnUserSlideToComplete() {
    if (!IsCutting()) return uiContext->GetSlideButtonContext().SlideRejectedEvent.Dispatch();
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(false);
    uiContext->GetSlideButtonContext().DispatchSlideCompletedEvent();
    AdvanceStep(false);
}

void FondantDecorationMiniGame::AdvanceStep(bool) {
    if (State() >= MiniGameState::Finished || IsAdvancingStep() || !currentStepConfig) return;
    Routine::StopAndStart(advanceStepRoutine, StepEnd(), this);
}

Steps FondantDecorationMiniGame::StepEnd() {
    layerSlideOutSound.Play(Owner());
    Routine::StopAndClear(startStepRoutine);
    HideTutorial();
    StopTimer();
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(false);

    // Taken before the loose pieces fall: what the last stroke set loose is still in the record.
    const std::span<const Color32> pixels = drawArea->Pixels();
    outputDatas.emplace_back().UpdateData(drawArea->GridWidth(), drawArea->GridHeight(), pixels,
                                          currentStepConfig->FondantColor(), currentStepConfig->TargetLayerIndex(),
                                          currentStepConfig->SlotTarget());
    ++currentProgress;
    OnLayerFinished.Dispatch();
    DispatchOnProgressChangedEvent();
    drawArea->DisableDrawing();
    uiContext->DispatchPanelHide();

    const auto& steps = config->DecorationSteps();
    const bool anyLeft = std::any_of(steps.begin() + currentStepIndex + 1, steps.end(), [&](const auto& decoration) {
        return GetIndexOfLayer(decoration.TargetLayerIndex()) >= 0;
    });
    if (!anyLeft) {
        FinishMiniGame(false);
        co_return;
    }
    ResetTimeToInitial();
    StopTimer();
    co_yield WaitForSeconds(PANEL_HIDE_TIME);
    previousStepIndex = currentStepIndex;
    StartNextStep();
}

void FondantDecorationMiniGame::OnUpdate() {
    MultiStepMiniGame::OnUpdate();
    if (!IsPlaying() || !currentStepConfig) return;
    for (const Ref<SceneObject>& target : {tweenSettings.nextLayerTarget, tweenSettings.nextLayerTargetHorizontal}) {
        if (target)
            target->SetLocalRotation(AngleAxis(layerTurnSpeed * Time::Delta(), Axis::Up) * target->LocalRotation());
    }
}

// The end

void FondantDecorationMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    MultiStepMiniGame::OnFinishMiniGame(fromTimerElapsed);
    StopTimer();
    if (drawArea && drawArea->DrawingEnabled()) drawArea->DisableDrawing();
}

Steps FondantDecorationMiniGame::FinishAnimationEnumerator() {
    for (size_t i = 0; i < layerObjects.size(); ++i) {
        if (!layerObjects[i]) continue;
        layerObjects[i]->SetParent(resultTransform, Keep::WorldPose);
        Tweens::Move(layerObjects[i], originalLayerPositions[i], layerTransitionTime);
    }
    ChangeToCamera(CameraID::FondantDecorationCameraIDs::Default(), cameraTransitionTime, cameraTransitionCurve);
    co_yield WaitForSeconds(cameraTransitionTime);
    co_yield WaitForSeconds(overviewDelay);
}

void FondantDecorationMiniGame::ShowTutorial(bool fromTimer) {
    MultiStepMiniGame::ShowTutorial(fromTimer);
    DispatchOnShowPromptEvent(PromptId::PromptIds_FondantDecoration::Tutorial());
    DispatchOnShowGestureEvent(GestureId::GestureIds_FondantDecoration::Tutorial());
}

bool FondantDecorationMiniGame::ShouldShowSliderFeedback() {
    return drawArea && std::abs(drawArea->ErasedPixelCount()) < 1e-6f;
}

void FondantDecorationMiniGame::Unsubscribe() {
    if (!isSubscribed || !uiContext) return;
    isSubscribed = false;
    drawAreaChanged.Reset();
    sliderCompleted.Reset();
    DeregisterSliderFeedbackEvents(&uiContext->GetSlideButtonContext());
}

void FondantDecorationMiniGame::OnStopMiniGame(Ref<FondantDecorationStorage> into) {
    Unsubscribe();
    if (drawArea && drawArea->DrawingEnabled()) drawArea->DisableDrawing();
    CloseWindow();
    into->SetResults(outputDatas);
    Routine::StopAndClear(startStepRoutine);
    Routine::StopAndClear(advanceStepRoutine);
}

}
