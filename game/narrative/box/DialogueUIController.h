#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/narrative/DialogueConfig.h"

#include <map>

namespace Corvane::Engine {
class Button;
class CanvasGroup;
}

namespace Corvane::Project {

class ActorDialogBox;

/// Walks through a dialogue inside a window, switching the box, the overlay and the input blocker for each step.
class DialogueUIControllerBase : public Component, public IOnWindowInitialized {
public:
    static void Reflect(TypeBuilder<DialogueUIControllerBase>& type);

    /// For the narrative service.
    virtual void Show(Ref<DialogueConfig> targetDialogueConfig);
    /// For the service too: goes away at once and reports nothing.
    virtual void Cancel();
    /// To the next step. Ignored while it is on its way to one.
    void Advance();

    /// Nothing between steps.
    const std::optional<DialogueStepConfig>& CurrentStep() const { return currentStep; }
    bool IsAdvancing() const { return advancing; }
    void SetAdvanceButtonEnabled(bool enabled);
    Ref<CanvasGroup> OverlayCanvasGroup() const { return overlayCanvasGroup; }

    void OnWindowInitialized(Ref<Window> window) override;

protected:
    void OnDestroy() override;
    virtual Steps AdvanceEnumerator();
    virtual Steps StartStepEnumerator(DialogueStepConfig targetStep);
    virtual Steps HideCurrentStepEnumerator(bool animated);
    virtual void FinishedDialog();
    virtual void Hide();
    /// A dialogue that nobody can see or finish any more would hold the service up for good.
    void AbortIfStranded();

private:
    void GatherOptions();
    void OnClickAdvance();
    bool AdvancesByItself() const;
    void SetInputBlocker(const Ref<InputBlockerID>& id);
    void UpdateOverlay(const Ref<OverlayID>& id);

    Ref<ActorDialogBox> leftActorController, rightActorController;
    Ref<CanvasGroup> overlayCanvasGroup;
    Ref<Button> advanceButton;

    Ref<DialogueConfig> dialogueConfig;
    std::optional<DialogueStepConfig> currentStep;
    size_t nextIndex = 0;
    Routine advanceRoutine;
    bool advancing = false;
    std::map<Ref<OverlayID>, Ref<SceneObject>> overlayIDToGameObjects;
    std::map<Ref<InputBlockerID>, Ref<SceneObject>> inputBlockerIDToGameObjects;
    Ref<SceneObject> currentInputBlocker, currentOverlay;
    Subscription click;
};

/// Shows every plain dialogue while its window is shown.
class GenericDialogUIController final : public DialogueUIControllerBase, public IOnWindowShow, public IOnWindowHide {
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;
    void OnDestroy() override;
};

/// Shows the one dialogue that it is bound to.
class AdvancedDialogUIController : public DialogueUIControllerBase, public IOnWindowHidden {
public:
    static void Reflect(TypeBuilder<AdvancedDialogUIController>& type);

    const Ref<AdvancedDialogConfig>& GetAdvancedDialogConfig() const { return advancedDialogConfig; }
    void OnWindowInitialized(Ref<Window> window) override;

private:
    void OnWindowHidden() override { AbortIfStranded(); }
    void OnDestroy() override;
    void OnValidate(Validation& validation) override;

    Ref<AdvancedDialogConfig> advancedDialogConfig;
};

}
