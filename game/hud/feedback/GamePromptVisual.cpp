/*
 * Runs one bubble through its life: Show sets the text and starts a routine that waits, plays the
 * sound, makes the bubble visible and, for a limited prompt, hides it again. Meanwhile each late
 * update moves the object to the point it follows, then shifts the child bubble to keep it on
 * screen and off the work.
 */
#include "game/hud/feedback/GamePromptVisual.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "game/hud/feedback/KeepClear.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

constexpr float SideMargin = 28;

void GamePromptVisual::Reflect(TypeBuilder<GamePromptVisual>& type) {
    type.Base<Component>().Field("promptText", &GamePromptVisual::promptText).Required();
    type.Field("animator", &GamePromptVisual::animator).Required();
    type.Field("showPromptSound", &GamePromptVisual::showPromptSound).Field("bubble", &GamePromptVisual::bubble);
}

void GamePromptVisual::Show(std::shared_ptr<GamePrompt> prompt) {
    gamePrompt = std::move(prompt);
    promptText->SetTerm(gamePrompt->GetTerm(), gamePrompt->Parameters());
    hasGamePrompt = true;
    // Restarting drops the wait of an earlier prompt, which could otherwise hide this one too
    // soon.
    Routine::StopAndStart(gamePromptRoutine, ShowPromptEnumerator());
}

Steps GamePromptVisual::ShowPromptEnumerator() {
    co_yield WaitForSeconds(gamePrompt->Delay());
    showPromptSound.Play(Owner());
    animator->SetBool("Visible", true);
    // An unlimited prompt stays up until Hide is called from outside.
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
        // Without a usable point the bubble keeps its last position.
        if (IsFinite(point)) GetRectTransform()->SetAnchoredPosition(point);
    }
    if (bubble) KeepBubbleOnScreen();
}

void GamePromptVisual::KeepBubbleOnScreen() {
    // How far the bubble's centre may move from the layer's centre. With a layer 1000 wide and a
    // bubble 400 wide this is 300, or 272 after the side margin.
    const Vector2 half = (RectTransform::Of(Owner()->Parent())->Size() - bubble->Size()) / 2.0f;
    const Vector2 low = -half + Vector2(SideMargin, WordsBottomMargin);
    const Vector2 high = half - Vector2(SideMargin, WordsTopMargin);
    // Where the screen is too short for both margins, the bubble sits midway between them.
    const Vector2 middle = (low + high) / 2.0f;
    const Vector2 point = GetRectTransform()->AnchoredPosition();
    // The bubble is a child, so it takes only the difference: a point at x = 290 with a limit of
    // 272 gives -18.
    bubble->SetAnchoredPosition(glm::clamp(point, glm::min(low, middle), glm::max(high, middle)) - point);
    KeepOffTheWork();
}

void GamePromptVisual::KeepOffTheWork() {
    const std::vector<Rect> work = WorkOnScreen();
    if (work.empty()) return;
    const Ref<RectTransform> layer = RectTransform::Of(Owner()->Parent());
    const Rect words = bubble->ScreenRect();
    const float scale = PixelsPerUnit(*layer);
    const float move = MoveClear(words, work, WordsBand(*layer), WordsGap * scale);
    // The move is measured in screen pixels and the position in layer units: at 2 pixels per unit,
    // a move of 30 becomes 15.
    if (move != 0) bubble->SetAnchoredPosition(bubble->AnchoredPosition() + Vector2(0, move / scale));
}

}
