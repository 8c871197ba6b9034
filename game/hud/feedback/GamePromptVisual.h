#pragma once

#include "engine/ui/layout/RectTransform.h"
#include "framework/core/routines/Routine.h"
#include "game/hud/feedback/GamePrompt.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Animator;
class Localize;
}

namespace Corvane::Project {

/// The bubble of one prompt style.
class GamePromptVisual final : public Component {
public:
    static void Reflect(TypeBuilder<GamePromptVisual>& type);

    Ref<RectTransform> GetRectTransform() const { return RectTransform::Of(Owner()); }
    bool HasGamePrompt() const { return hasGamePrompt; }
    void Show(std::shared_ptr<GamePrompt> prompt);
    void Hide();

private:
    void OnLateUpdate() override;
    void OnDestroy() override { Routine::StopAndClear(gamePromptRoutine); }
    Steps ShowPromptEnumerator();
    void KeepBubbleOnScreen();
    /// Moves the bubble up or down, within the screen's band for words, off what the player is working on.
    void KeepOffTheWork();

    Ref<Localize> promptText;
    Ref<Animator> animator;
    AudioPlayableOneShot showPromptSound;
    /// A child that is pushed inwards when the point it follows is near the screen's edge.
    Ref<RectTransform> bubble;

    Routine gamePromptRoutine;
    std::shared_ptr<GamePrompt> gamePrompt;
    bool hasGamePrompt = false;
};

}
