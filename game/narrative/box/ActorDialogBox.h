#pragma once

#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/narrative/DialogueConfig.h"

namespace Corvane::Engine {
class CanvasGroup;
class Localize;
class RectTransform;
class Text;
class UiImage;
}

namespace Corvane::Project {

class DialogueUIControllerBase;

/// One side's speaker, and the bubble in which the line is typed.
class ActorDialogBox final : public Component, public IOnWindowInitialized {
public:
    static void Reflect(TypeBuilder<ActorDialogBox>& type);

    static constexpr float TEXT_TWEEN_DURATION = 1;

    /// A box that is up already starts on the new line at once. With `show`, one that is not comes in.
    void Setup(const DialogueStepConfig& dialogStep, bool show);
    /// Both end at once if it is there already.
    Steps ShowEnumerator(bool animated);
    Steps HideEnumerator(bool animated);
    void HideAtOnce();
    Ref<RectTransform> GetRectTransform() const;

private:
    void OnWindowInitialized(Ref<Window> window) override;
    void OnDestroy() override { KillTweens(); }

    void SetupDialogText();
    void SetupActorImage(const ActorContext& actor);
    void UpdateDialogText(std::string term);
    /// Moves the box and fades it and the overlay; waiting on the result waits for the slide.
    Steps MoveTo(float x, float alpha, float overlayAlpha, bool animated);
    void JumpTo(float x, float alpha, float overlayAlpha);
    void KillTweens();

    /// Anchored positions.
    float hideXPosition = 0, showXPosition = 0;
    Ref<RectTransform> dialogRectTransform;
    Ref<Text> dialogText;
    Ref<Localize> localize;
    Ref<UiImage> actorSpriteImage;
    Ref<DialogueUIControllerBase> dialogueUIController;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> tapToContinueLabel;

    bool showing = true;
    Vector2 originalDialogPosition;
    std::string targetTerm;
    DialogueStepConfig currentDialogStep;
    Routine showRoutine;
};

}
