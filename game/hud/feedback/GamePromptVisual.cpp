#include "game/hud/feedback/GamePromptVisual.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

/// Above and below, this keeps it off the timer and the finish slider.
const Vector2 ScreenMargin(28, 262);

void GamePromptVisual::Reflect(TypeBuilder<GamePromptVisual>& type) {
    type.Base<Component>().Field("promptText", &GamePromptVisual::promptText).Required();
    type.Field("animator", &GamePromptVisual::animator).Required();
    type.Field("showPromptSound", &GamePromptVisual::showPromptSound).Field("bubble", &GamePromptVisual::bubble);
}

void GamePromptVisual::Show(std::shared_ptr<GamePrompt> prompt) {
    gamePrompt = std::move(prompt);
    promptText->SetTerm(gamePrompt->GetTerm(), gamePrompt->Parameters());
    hasGamePrompt = true;
    Routine::StopAndStart(gamePromptRoutine, ShowPromptEnumerator());
}

Steps GamePromptVisual::ShowPromptEnumerator() {
    co_yield WaitForSeconds(gamePrompt->Delay());
    showPromptSound.Play(Owner());
    animator->SetBool("Visible", true);
    if (!gamePrompt->LimitByDuration()) co_return;
    co_yield WaitForSeconds(gamePrompt->GetGamePromptConfig()->Duration());
    Hide();
}

void GamePromptVisual::Hide() {
    Routine::StopAndClear(gamePromptRoutine);
    animator->SetBool("Visible", false);
    hasGamePrompt = false;
}

void GamePromptVisual::OnLateUpdate() {
    if (!hasGamePrompt) return;
    if (gamePrompt->PlacementType() == GamePromptPlacementType::FollowTransform && gamePrompt->Transform()) {
        const Vector2 point = Svc::Window()->WorldToCanvasPoint(gamePrompt->Transform()->Position());
        if (IsFinite(point)) GetRectTransform()->SetAnchoredPosition(point);
    }
    if (bubble) KeepBubbleOnScreen();
}

void GamePromptVisual::KeepBubbleOnScreen() {
    const Vector2 spare = (RectTransform::Of(Owner()->Parent())->Size() - bubble->Size()) / 2.0f - ScreenMargin;
    const Vector2 room = glm::max(spare, Vector2());
    const Vector2 point = GetRectTransform()->AnchoredPosition();
    bubble->SetAnchoredPosition(glm::clamp(point, -room, room) - point);
}

}
