#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/hud/feedback/GamePromptVisual.h"

#include <map>

namespace Corvane::Project {

class MiniGameBase;

/// Says where the bubbles of a prompts layer live.
struct IGamePromptsParentProvider {
    virtual ~IGamePromptsParentProvider() = default;
    virtual Ref<RectTransform> GetInitialParent() const = 0;
    virtual Ref<RectTransform> GetParent(GamePromptPlacementType placement) const = 0;
};

class GamePromptsParentProvider final : public Component, public IGamePromptsParentProvider {
public:
    static void Reflect(TypeBuilder<GamePromptsParentProvider>& type);

    Ref<RectTransform> GetInitialParent() const override { return initialParentTransform; }
    Ref<RectTransform> GetParent(GamePromptPlacementType placement) const override {
        return placementTypeParentTransforms.at(size_t(placement));
    }

private:
    Ref<RectTransform> initialParentTransform;
    std::vector<Ref<RectTransform>> placementTypeParentTransforms;
};

/// The layer of a window that shows prompts, one at a time. While it is locked, it ignores requests to show and to
/// hide.
class GamePromptsGuiBase : public Component, public IOnWindowShow, public IOnWindowHide, public IOnWindowInitialized {
public:
    void ShowPrompt(std::shared_ptr<GamePrompt> prompt);
    void HidePrompt();

    /// Locks are counted.
    void SetPromptsLocked(bool locked) { lockedCount += locked ? 1 : -1; }
    void IncreasePromptsLock() { ++lockedCount; }
    void DecreasePromptsLock() { --lockedCount; }
    void ResetLockedCount() { lockedCount = 0; }

    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;
    void OnWindowInitialized(Ref<Window> window) override;

protected:
    virtual void RegisterEvents() = 0;
    virtual void DeregisterEvents() = 0;

private:
    std::map<Ref<GamePromptConfig>, Ref<GamePromptVisual>> cachedPromptVisualizers;
    Ref<IGamePromptsParentProvider> gamePromptsParentProvider;
    Ref<GamePromptVisual> currentPromptVisual;
    int lockedCount = 0;
};

/// Shows the prompts of the running mini-game, and makes way for a zoomed clipboard.
class GamePromptsGuiInGame final : public GamePromptsGuiBase {
    void RegisterEvents() override;
    void DeregisterEvents() override;
    void OnClipboardZoomIn();

    Ref<MiniGameBase> currentMiniGameInstance;
    Subscription showPrompt;
    Subscription hidePrompt;
    Subscription setPromptsLocked;
    Subscription zoomIn;
    Subscription zoomOut;
};

}
