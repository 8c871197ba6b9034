/*
 * Shows at most one prompt at a time, using a bubble made in advance for each style. Requests pass
 * the lock count and the prompt's own rule before they replace the current bubble. The in-game
 * variant takes its requests from the current mini-game and also locks prompts while a clipboard
 * is zoomed in; its subscriptions last from window show to window hide.
 */
#include "game/hud/feedback/GamePromptsGui.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/hud/clipboard/ClipboardZoom.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {

void GamePromptsParentProvider::Reflect(TypeBuilder<GamePromptsParentProvider>& type) {
    type.Base<Component>()
        .Field("initialParentTransform", &GamePromptsParentProvider::initialParentTransform)
        .Required();
    type.Field("placementTypeParentTransforms", &GamePromptsParentProvider::placementTypeParentTransforms).Required();
}

void GamePromptsGuiBase::OnWindowInitialized(Ref<Window>) {
    gamePromptsParentProvider = GetComponentInChildren<IGamePromptsParentProvider>(Inactive::Include);
    // ShowPrompt looks bubbles up with at(), so every style needs its entry before the first
    // request.
    for (const Ref<GamePromptConfig>& style : Enum<GamePromptConfig>::Values()->Items()) {
        cachedPromptVisualizers[style] = Instantiate(style->PromptVisualizerPrefab().Get<GamePromptVisual>(),
                                                     gamePromptsParentProvider->GetInitialParent()->Owner());
    }
}

void GamePromptsGuiBase::OnWindowShow(const AnyObject&) {
    HidePrompt();
    RegisterEvents();
    ResetLockedCount();
}

void GamePromptsGuiBase::OnWindowHide() {
    // A lock that was never released must not carry its prompt into the next mini-game.
    ResetLockedCount();
    HidePrompt();
    DeregisterEvents();
}

void GamePromptsGuiBase::ShowPrompt(std::shared_ptr<GamePrompt> prompt) {
    // A request made under a lock is dropped, not queued, and does not count as an attempt.
    if (lockedCount > 0) return;
    prompt->IncreaseTriggerAttempt();
    // Asked before HidePrompt, so a refused request leaves the current bubble up.
    if (!prompt->CanShow()) return;
    HidePrompt();
    if (!prompt->GetGamePromptConfig())
        return Log::Error("Trying to display a prompt that does not have a game prompt config selected.");

    currentPromptVisual = cachedPromptVisualizers.at(prompt->GetGamePromptConfig());
    currentPromptVisual->Show(prompt);
    currentPromptVisual->Owner()->SetParent(gamePromptsParentProvider->GetParent(prompt->PlacementType())->Owner(),
                                            Keep::LocalPose);
    // Clears the place left by an earlier prompt. A centred prompt stays here, while one with a
    // transform is moved by the bubble's late update.
    currentPromptVisual->GetRectTransform()->SetAnchoredPosition({});
    prompt->IncreaseTriggerCount();
}

void GamePromptsGuiBase::HidePrompt() {
    // The visual is remembered after hiding, so repeated calls simply hide it again.
    if (lockedCount <= 0 && currentPromptVisual) currentPromptVisual->Hide();
}

void GamePromptsGuiInGame::RegisterEvents() {
    currentMiniGameInstance = Svc::GameController()->CurrentMiniGameInstance();
    showPrompt = currentMiniGameInstance->OnShowPromptEvent += {this, &GamePromptsGuiBase::ShowPrompt};
    hidePrompt = currentMiniGameInstance->OnHidePromptEvent += {this, &GamePromptsGuiBase::HidePrompt};
    setPromptsLocked = currentMiniGameInstance->OnSetPromptsLockedEvent +=
        {this, &GamePromptsGuiBase::SetPromptsLocked};
    zoomIn = ClipboardZoomBridge::ZoomInEvent() += {this, &GamePromptsGuiInGame::OnClipboardZoomIn};
    // Takes back the lock that OnClipboardZoomIn added.
    zoomOut = ClipboardZoomBridge::ZoomOutEvent() += {this, &GamePromptsGuiBase::DecreasePromptsLock};
}

void GamePromptsGuiInGame::DeregisterEvents() {
    showPrompt.Reset();
    hidePrompt.Reset();
    setPromptsLocked.Reset();
    zoomIn.Reset();
    zoomOut.Reset();
}

void GamePromptsGuiInGame::OnClipboardZoomIn() {
    // Must come before the lock, because HidePrompt does nothing once the count is above zero and
    // the bubble would stay over the enlarged board.
    HidePrompt();
    IncreasePromptsLock();
}

}
