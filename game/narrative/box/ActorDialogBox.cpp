/*
 * Moves a speaker's picture and speech bubble in and out and types the line bit by bit. Setup
 * stores the step and prepares bubble and picture; a box that is up retypes at once, while one
 * that is down leaves the typing to ShowEnumerator. The `showing` flag decides between the two,
 * and all movement ends in JumpTo or MoveTo. OnWindowInitialized has to run before Setup, since it
 * finds the controller and the bubble's resting place.
 */
#include "game/narrative/box/ActorDialogBox.h"

#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/narrative/box/DialogueUIController.h"

namespace Corvane::Project {

constexpr float OverlaySeconds = 0.1f, SlideSeconds = 0.2f, FadeSeconds = 0.2f, FadeDelay = 0.1f;

void ActorDialogBox::Reflect(TypeBuilder<ActorDialogBox>& type) {
    using Self = ActorDialogBox;
    type.Base<Component>().Field("hideXPosition", &Self::hideXPosition).Field("showXPosition", &Self::showXPosition);
    type.Field("dialogRectTransform", &Self::dialogRectTransform)
        .Required()
        .Field("dialogText", &Self::dialogText)
        .Required();
    type.Field("localize", &Self::localize).Required().Field("actorSpriteImage", &Self::actorSpriteImage).Required();
    type.Field("dialogueUIController", &Self::dialogueUIController).Field("canvasGroup", &Self::canvasGroup).Required();
    type.Field("tapToContinueLabel", &Self::tapToContinueLabel).Required();
}

Ref<RectTransform> ActorDialogBox::GetRectTransform() const {
    return RectTransform::Of(Owner());
}

void ActorDialogBox::OnWindowInitialized(Ref<Window>) {
    // Inactive parents are searched too, because the controller switches its own object off when
    // its window is initialized. HideAtOnce needs the result for the overlay.
    if (!dialogueUIController) dialogueUIController = GetComponentInParent<DialogueUIControllerBase>(Inactive::Include);
    HideAtOnce();
    // Each step's offset is added to this stored place, so two steps with offset 20 both sit 20
    // away, not 20 and then 40.
    originalDialogPosition = dialogRectTransform->AnchoredPosition();
}

// With `show` false and the box down, the caller has to run ShowEnumerator itself, as the dialogue
// controller does in order to wait for it.
void ActorDialogBox::Setup(const DialogueStepConfig& dialogStep, bool show) {
    currentDialogStep = dialogStep;
    SetupDialogText();
    SetupActorImage(dialogStep.leftActor.config ? dialogStep.leftActor : dialogStep.rightActor);
    dialogueUIController->SetAdvanceButtonEnabled(dialogStep.TapToAdvance());
    tapToContinueLabel->Owner()->SetActive(dialogStep.ShowTapToAdvanceText());

    if (showing) {
        if (std::string term = dialogStep.GetRandomDialogTerm(); !term.empty()) UpdateDialogText(std::move(term));
    } else if (show) {
        Routine::StopAndStart(showRoutine, ShowEnumerator(true), this);
    }
}

void ActorDialogBox::SetupDialogText() {
    const std::string term = currentDialogStep.GetRandomDialogTerm();
    // Going off and on again restarts the bubble's entrance for each line.
    dialogRectTransform->Owner()->SetActive(false);
    if (term.empty()) return;
    targetTerm = term;
    dialogRectTransform->SetAnchoredPosition(originalDialogPosition + currentDialogStep.dialogBoxOffset);
    dialogRectTransform->Owner()->SetActive(true);
    dialogText->SetText("");
    dialogText->alignment = currentDialogStep.GetAlignment();
}

// No picture appears without an actor config, with the trigger None, or when the config yields no
// sprite.
void ActorDialogBox::SetupActorImage(const ActorContext& actor) {
    const bool hasPicture = actor.config && actor.actorTrigger != ActorTriggerTypes::None;
    actorSpriteImage->Owner()->SetActive(false);
    actorSpriteImage->SetSprite(!hasPicture ? nullptr
                                : actor.actorTrigger == ActorTriggerTypes::Random
                                    ? actor.config->GetRandomSprite()
                                    : actor.config->GetSpriteOfType(actor.actorTrigger));
    actorSpriteImage->Owner()->SetActive(bool(actorSpriteImage->sprite));
}

Steps ActorDialogBox::ShowEnumerator(bool animated) {
    // The flag is set before the delay, so a second call made while the first still waits ends at
    // once.
    if (std::exchange(showing, true)) co_return;
    if (currentDialogStep.actorIntroDelay > 0) co_yield WaitForSeconds(currentDialogStep.actorIntroDelay);
    co_yield MoveTo(showXPosition, 1, currentDialogStep.overlayStrength, animated);
    // Typing starts only after the move, because MoveTo and JumpTo both call KillTweens, which
    // would stop it.
    UpdateDialogText(targetTerm);
}

Steps ActorDialogBox::HideEnumerator(bool animated) {
    if (std::exchange(showing, false)) co_yield MoveTo(hideXPosition, 0, 0, animated);
}

void ActorDialogBox::HideAtOnce() {
    Routine::StopAndClear(showRoutine);
    showing = false;
    JumpTo(hideXPosition, 0, 0);
}

void ActorDialogBox::JumpTo(float x, float alpha, float overlayAlpha) {
    KillTweens();
    dialogueUIController->OverlayCanvasGroup()->SetAlpha(overlayAlpha);
    GetRectTransform()->SetAnchoredPosition({x, GetRectTransform()->AnchoredPosition().y});
    canvasGroup->SetAlpha(alpha);
}

Steps ActorDialogBox::MoveTo(float x, float alpha, float overlayAlpha, bool animated) {
    if (!animated) {
        JumpTo(x, alpha, overlayAlpha);
        co_return;
    }
    KillTweens();
    Tweens::Property(dialogueUIController->OverlayCanvasGroup(), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha,
                     overlayAlpha, OverlaySeconds);
    // This fade runs from 0.1 to 0.3 seconds while the slide ends at 0.2, so whoever waits on
    // MoveTo goes on with a tenth of a second of fading left.
    Tweens::Property(canvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, FadeSeconds).SetDelay(FadeDelay);
    const Ref<RectTransform> rect = GetRectTransform();
    co_yield Tweens::Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                              Vector2(x, rect->AnchoredPosition().y), SlideSeconds)
        .SetEase(Ease::InOutCirc);
}

void ActorDialogBox::UpdateDialogText(std::string term) {
    Tweens::Kill(dialogText);
    targetTerm = std::move(term);
    dialogText->alignment = currentDialogStep.GetAlignment();
    if (Localization::IsRightToLeft()) return localize->SetTerm(targetTerm);

    // What is still to come is there unseen, so that words don't jump between lines as they are typed.
    const std::string line = Localization::Translate(targetTerm);
    // With "He" typed of "Hello", the "llo" follows behind the alpha tag. Text that is not a
    // shorter beginning of the line, such as the full line itself, is set as it stands.
    const auto type = [text = dialogText, line](const std::string& typed) {
        const bool isPart = typed.size() < line.size() && line.starts_with(typed);
        text->SetText(isPart ? typed + "<alpha=#00>" + line.substr(typed.size()) : typed);
    };
    localize->SetTerm("");
    type("");
    Tweens::Text(dialogText, [] { return std::string(); }, type, line, TEXT_TWEEN_DURATION);
}

// The overlay is shared by the controller's boxes, so this also stops a fade that the other box
// began. The controller can still be null if the box is destroyed before its window was
// initialized.
void ActorDialogBox::KillTweens() {
    Tweens::Kill(canvasGroup);
    Tweens::Kill(GetComponent<RectTransform>());
    Tweens::Kill(dialogText);
    if (dialogueUIController) Tweens::Kill(dialogueUIController->OverlayCanvasGroup());
}

}
