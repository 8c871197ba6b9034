#pragma once

#include "game/hud/clipboard/ClipboardContext.h"
#include "game/minigames/mixing/recipes/MixingRecipe.h"
#include "game/minigames/mixing/results/MixingResult.h"
#include "game/ui/buttons/SlideButtonContext.h"

namespace Corvane::Project {

/// The layer that is on screen.
class IMixingMiniGameUIData {
public:
    virtual ~IMixingMiniGameUIData() = default;
    virtual Ref<const IMixingRecipe> Recipe() const = 0;
    virtual Ref<MixingResult> GetMixingResult() const = 0;
};

/// What a mixing game with a clipboard and a bake slider shares with its window.
class MixingMiniGameUIContextBase : public Object, public IMixingMiniGameUIData {
public:
    explicit MixingMiniGameUIContextBase(Ref<IClipboardBehaviourContext> behaviour)
        : clipboardBehaviourContext(std::move(behaviour)) {}

    Ref<const IMixingRecipe> Recipe() const override { return currentRecipe; }
    Ref<MixingResult> GetMixingResult() const override { return mixingResult; }
    const Ref<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }

    /// Takes the slider, and the tin with it, back to the start, and shows it again.
    void ResetBake() {
        slideButton.SetSliderValue(0, true);
        BakeResetEvent.Dispatch();
    }
    void TriggerRecipeStateUpdated() { RecipeStateUpdatedEvent.Dispatch(); }
    void TriggerGameFinished() { GameFinishedEvent.Dispatch(); }

    SlideButtonContext slideButton;
    /// The window fills these three.
    std::shared_ptr<ClipboardContext> clipboardContext;
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;

    SafeEvent<> BakeResetEvent, GameFinishedEvent, RecipeStateUpdatedEvent;
    /// Raised in place of the recipe's own event by a recipe that is shown as a text.
    SafeEvent<std::string> ReferenceTextChangedEvent;

protected:
    /// Makes `recipe` the one on screen, and raises `changed` with it or `ReferenceTextChangedEvent`.
    template <class TRecipe>
    void AnnounceRecipe(const Ref<const TRecipe>& recipe, Ref<MixingResult> result,
                        SafeEvent<Ref<const TRecipe>>& changed) {
        currentRecipe = recipe;
        mixingResult = std::move(result);
        if (recipe->UseTextReference())
            ReferenceTextChangedEvent.Dispatch(recipe->TextReferenceTerm().key);
        else
            changed.Dispatch(recipe);
        TriggerRecipeStateUpdated();
    }

    Ref<const IMixingRecipe> currentRecipe;
    Ref<MixingResult> mixingResult;

private:
    Ref<IClipboardBehaviourContext> clipboardBehaviourContext;
};

}
