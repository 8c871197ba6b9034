/*
 * Turns a mini-game config, or the running sequence, into what the player sees: text, play time, a
 * preview picture, an animated icon and a tab per step. Step number, duration and tabs ask the
 * game controller for what is current, while the sequence name and the preview come from the datum
 * alone. The selector must be populated before ForceSelect has anything to search.
 */
#include "game/flow/screens/pregame/MiniGameWidgets.h"

#include "engine/animation/animator/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/Svc.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {

std::string MiniGameStepNumberVisualizer::GetText() const {
    try {
        const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
        // Ids count from 0 and the display from 1, so id 0 reads "1".
        return std::to_string(sequence->Config()->GetStepIdByMiniGameConfig(Data()) + 1);
    } catch (const std::exception& error) {
        Log::Error("An exception occured trying to find the step number! {}", error.what());
        // A lookup that throws is logged and shown as a blank, so the exception doesn't reach the
        // caller.
        return " ";
    }
}

std::string MiniGameSequenceNameVisualizer::GetText() const {
    return Data()->DisplayName();
}

void MiniGameDurationVisualizer::Reflect(TypeBuilder<MiniGameDurationVisualizer>& type) {
    type.Base<Component>().Field("durationGui", &MiniGameDurationVisualizer::durationGui).Required();
    type.Field("durationLocalize", &MiniGameDurationVisualizer::durationLocalize).Required();
}

void MiniGameDurationVisualizer::OnDisplay() {
    const Ref<MiniGameBase> miniGame = Svc::GameController()->CurrentMiniGameInstance();
    // No loaded mini-game counts as untimed, so miniGame is non-null past the return below.
    const bool isTimed = miniGame && miniGame->IsTimerEnabled();
    durationGui->SetActive(isTimed);
    if (!isTimed) return;
    const TimeSpan duration = miniGame->CalculatePlayDuration();
    durationLocalize->SetParameter("1", std::to_string(duration.Minutes()));
    durationLocalize->SetParameter("2", std::to_string(duration.Seconds()));
    durationLocalize->SetTerm(DURATION_TERM);
}

void MiniGamePreviewVisualizer::Reflect(TypeBuilder<MiniGamePreviewVisualizer>& type) {
    type.Base<Component>().Field("image", &MiniGamePreviewVisualizer::image).Required();
    type.Field("placeholder", &MiniGamePreviewVisualizer::placeholder);
}

void MiniGamePreviewVisualizer::OnCreate() {
    if (!Data()) SetSprite(nullptr);
}

void MiniGamePreviewVisualizer::OnDisplay() {
    if (!Data()) return SetSprite(nullptr);
    if (Data()->PreviewSprite().IsValid()) SetSprite(Data()->PreviewSprite().Get());
}

void MiniGamePreviewVisualizer::SetSprite(const Ref<Sprite>& sprite) {
    image->SetSprite(sprite);
    // An image without a sprite would be drawn as a plain rectangle.
    image->SetEnabled(bool(sprite));
    // The placeholder isn't a required field, hence the check; when present, it is active exactly
    // when there is no sprite.
    if (placeholder) placeholder->SetActive(!sprite);
}

void MiniGameIconVisual::Reflect(TypeBuilder<MiniGameIconVisual>& type) {
    type.Base<Component>().Field("animator", &MiniGameIconVisual::animator).Shorthand().Required();
    type.Method("Focus", &MiniGameIconVisual::Focus).Method("Hide", &MiniGameIconVisual::Hide);
}

void MiniGameIconVisual::OnCreate() {
    animator->SetTrigger("Reset");
}
void MiniGameIconVisual::Focus() {
    animator->SetTrigger("Focus");
}
void MiniGameIconVisual::Hide() {
    animator->SetTrigger("Hide");
}

void UiMiniGameContextSelector::ForceSelect(const Ref<IMiniGameConfig>& config) {
    // The first match wins: with steps A, B, A, asking for A selects index 0. A config that isn't
    // among the steps leaves the selection as it was.
    for (int index = 0; index < GetSelectableCount(); ++index) {
        if (contexts[index]->Config == config) return SelectContext(index);
    }
}

void UiMiniGameContextSelector::OnPopulate() {
    contexts.clear();
    // An index kept from the old list could point at the wrong step or past the end; -1 points at
    // none.
    currentContextIndex = -1;
    for (const auto& step : Svc::GameController()->CurrentMiniGameSequence()->Steps()) {
        contexts.push_back(std::make_shared<UiMiniGameContext>(step->Config()));
    }
}

}
