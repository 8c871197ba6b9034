/*
 * Plays a dialogue step by step: Show starts it, and each accepted Advance runs AdvanceEnumerator,
 * which hides the current step and then starts the next one or finishes. `advancing` is true while
 * that routine is between steps and turns further Advance calls away. A held dialogueConfig means
 * that the narrative service still counts on this controller; FinishedDialog and Cancel let go of
 * it. The generic controller is registered while its window shows, an advanced one from
 * initialization until destruction.
 */
#include "game/narrative/box/DialogueUIController.h"

#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "game/Svc.h"
#include "game/narrative/NarrativeService.h"
#include "game/narrative/box/ActorDialogBox.h"
#include "game/narrative/box/NarrativeMarkers.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {
namespace {

/// Makes the object under `id`, if any, the only active one.
template <class Id>
void Switch(Ref<SceneObject>& current, const std::map<Ref<Id>, Ref<SceneObject>>& objects, const Ref<Id>& id) {
    // A null id just turns the current object off, and GatherOptions keeps null ids out of the
    // maps. An id without an object does the same, but logs an error.
    const auto found = objects.find(id);
    const Ref<SceneObject> next = found == objects.end() ? nullptr : found->second;
    if (id && !next) Log::Error("The dialogue controller has nothing marked {}", id->Name());
    if (current && current != next) current->SetActive(false);
    if ((current = next)) current->SetActive(true);
}

}

void DialogueUIControllerBase::Reflect(TypeBuilder<DialogueUIControllerBase>& type) {
    using Self = DialogueUIControllerBase;
    type.Base<Component>().Field("leftActorController", &Self::leftActorController).Required();
    type.Field("rightActorController", &Self::rightActorController).Required();
    type.Field("overlayCanvasGroup", &Self::overlayCanvasGroup)
        .Required()
        .Field("advanceButton", &Self::advanceButton)
        .Required();
}

void DialogueUIControllerBase::OnWindowInitialized(Ref<Window>) {
    Owner()->SetActive(false);
    click = advanceButton->onClick += {this, &DialogueUIControllerBase::OnClickAdvance};
    GatherOptions();
}

void DialogueUIControllerBase::GatherOptions() {
    for (const auto& marker : GetComponentsInChildren<NarrativeInputBlockerBehaviour>(Inactive::Include)) {
        marker->Owner()->SetActive(false);
        // emplace keeps the first object for an id, so a second marker with the same id stays off.
        if (marker->inputBlockerID) inputBlockerIDToGameObjects.emplace(marker->inputBlockerID, marker->Owner());
    }
    for (const auto& marker : GetComponentsInChildren<NarrativeOverlayBehaviour>(Inactive::Include)) {
        marker->Owner()->SetActive(false);
        if (marker->overlayID) overlayIDToGameObjects.emplace(marker->overlayID, marker->Owner());
    }
}

void DialogueUIControllerBase::OnDestroy() {
    click.Reset();
    // A config still held here means that the dialogue was cut off, and the service would
    // otherwise wait for an end that never comes. The service itself may be gone by now.
    if (dialogueConfig && Svc::Narrative()) Svc::Narrative()->Abort();
}

// Needs `advancing` to be false, or Advance would ignore the call and no step would start. Cancel
// and the end of AdvanceEnumerator clear it beforehand.
void DialogueUIControllerBase::Show(Ref<DialogueConfig> targetDialogueConfig) {
    dialogueConfig = std::move(targetDialogueConfig);
    dialogueConfig->SetIsPlaying(true);
    currentStep.reset();
    nextIndex = 0;
    Owner()->SetActive(true);
    Advance();
}

void DialogueUIControllerBase::Hide() {
    Owner()->SetActive(false);
}

void DialogueUIControllerBase::Cancel() {
    Routine::StopAndClear(advanceRoutine);
    advancing = false;
    dialogueConfig = nullptr;
    currentStep.reset();
    for (const Ref<ActorDialogBox>& box : {leftActorController, rightActorController}) {
        if (box) box->HideAtOnce();
    }
    SetInputBlocker(nullptr);
    Hide();
}

// With three steps, nextIndex 3 while advancing means that the last one is leaving, and the report
// is left to FinishedDialog. At 2 the dialogue is aborted.
void DialogueUIControllerBase::AbortIfStranded() {
    // The touch that ends a dialogue may also be what closes its window.
    if (!dialogueConfig || (advancing && nextIndex >= dialogueConfig->DialogueSteps().size())) return;
    Svc::Narrative()->Abort();
}

void DialogueUIControllerBase::Advance() {
    if (!advancing && dialogueConfig) Routine::StopAndStart(advanceRoutine, AdvanceEnumerator(), this);
}

Steps DialogueUIControllerBase::AdvanceEnumerator() {
    SetInputBlocker(InputBlockerID::FullScreen());
    advancing = true;
    if (currentStep) co_yield HideCurrentStepEnumerator(true);

    if (nextIndex >= dialogueConfig->DialogueSteps().size()) {
        // The service may start the next dialogue here, on this very controller.
        advancing = false;
        FinishedDialog();
        co_return;
    }
    co_yield StartStepEnumerator(dialogueConfig->DialogueSteps()[nextIndex]);
    // Raised only after the start: it is 0 while the first step comes in and 1 while that step
    // stands, so HideCurrentStepEnumerator can compare with the step to come.
    ++nextIndex;
    advancing = false;

    if (!AdvancesByItself()) co_return;
    co_yield WaitForSeconds(currentStep->autoAdvanceTime);
    Advance();
}

// The step is taken by value because a coroutine keeps its own parameters across its pauses, while
// a reference would depend on the config's list. The full-screen blocker stays until the box is in
// place.
Steps DialogueUIControllerBase::StartStepEnumerator(DialogueStepConfig targetStep) {
    currentStep = targetStep;
    SetInputBlocker(InputBlockerID::FullScreen());
    UpdateOverlay(targetStep.overlayID);
    const Ref<ActorDialogBox> box = targetStep.leftActor.config ? leftActorController : rightActorController;
    box->Setup(targetStep, false);
    co_yield box->ShowEnumerator(false);
    SetInputBlocker(targetStep.inputBlockerID);
}

Steps DialogueUIControllerBase::HideCurrentStepEnumerator(bool animated) {
    if (!currentStep) co_return;
    const std::vector<DialogueStepConfig>& steps = dialogueConfig->DialogueSteps();
    // A box that is up ignores an intro delay, so a next step that has one makes both sides leave
    // first. Otherwise a side stays if its actor does not change: left actor A followed by A keeps
    // the left box up for the new line.
    const bool allLeave = nextIndex >= steps.size() || steps[nextIndex].actorIntroDelay > 0;
    const bool leftLeaves = allLeave || steps[nextIndex].leftActor.config != currentStep->leftActor.config;
    const bool rightLeaves = allLeave || steps[nextIndex].rightActor.config != currentStep->rightActor.config;
    if (leftLeaves) co_yield leftActorController->HideEnumerator(animated);
    if (rightLeaves) co_yield rightActorController->HideEnumerator(animated);
    currentStep.reset();
}

void DialogueUIControllerBase::FinishedDialog() {
    Hide();
    SetInputBlocker(nullptr);
    // The exchange empties the config before the call, so a dialogue that the service shows on
    // this controller from inside it is not wiped afterwards.
    Svc::Narrative()->OnDialogFinished(std::exchange(dialogueConfig, nullptr));
}

bool DialogueUIControllerBase::AdvancesByItself() const {
    return currentStep && currentStep->useAutoAdvanceInMultiplayer && IsNetworkConnected();
}

void DialogueUIControllerBase::OnClickAdvance() {
    // A step that advances by itself ignores taps and leaves the pace to its timer.
    if (currentStep && currentStep->TapToAdvance() && !AdvancesByItself()) Advance();
}

void DialogueUIControllerBase::SetAdvanceButtonEnabled(bool enabled) {
    advanceButton->Owner()->SetActive(enabled);
}

void DialogueUIControllerBase::SetInputBlocker(const Ref<InputBlockerID>& id) {
    Switch(currentInputBlocker, inputBlockerIDToGameObjects, id);
}

void DialogueUIControllerBase::UpdateOverlay(const Ref<OverlayID>& id) {
    Switch(currentOverlay, overlayIDToGameObjects, id);
}

void GenericDialogUIController::OnWindowShow(const AnyObject&) {
    Svc::Narrative()->RegisterDialogController(this);
}

void GenericDialogUIController::OnWindowHide() {
    Svc::Narrative()->UnregisterDialogController(this);
    AbortIfStranded();
}

void GenericDialogUIController::OnDestroy() {
    DialogueUIControllerBase::OnDestroy();
    if (Svc::Narrative()) Svc::Narrative()->UnregisterDialogController(this);
}

void AdvancedDialogUIController::Reflect(TypeBuilder<AdvancedDialogUIController>& type) {
    type.Base<DialogueUIControllerBase>().Field("advancedDialogConfig",
                                                &AdvancedDialogUIController::advancedDialogConfig);
}

void AdvancedDialogUIController::OnWindowInitialized(Ref<Window> window) {
    // The base comes first so that the button and the markers are ready before the service learns
    // of this controller.
    DialogueUIControllerBase::OnWindowInitialized(window);
    Svc::Narrative()->RegisterAdvancedDialogController(this);
}

void AdvancedDialogUIController::OnDestroy() {
    DialogueUIControllerBase::OnDestroy();
    if (Svc::Narrative()) Svc::Narrative()->UnregisterAdvancedDialogController(this);
}

void AdvancedDialogUIController::OnValidate(Validation& validation) {
    validation.Expect(bool(advancedDialogConfig), "'advancedDialogConfig' cannot be null!");
}

}
