#pragma once

#include "game/minigames/mixing/ui/MixingMiniGameWindowBase.h"
#include "game/minigames/mixing/ui/MixingStickyNoteVisualizer.h"

namespace Corvane::Project {

class MixingMiniGameUIContext : public MixingMiniGameUIContextBase, public IStickyNoteContext {
public:
    using MixingMiniGameUIContextBase::MixingMiniGameUIContextBase;

    void SetRecipe(const Ref<const MixingRecipe>& recipe, Ref<MixingResult> result);
    Ref<Sprite> StickyNoteSprite() const override { return nullptr; }
    Color StickyNoteColor() const override { return currentRecipe ? currentRecipe->TargetColor() : Color::Clear; }

    /// A new recipe raises this, or `ReferenceTextChangedEvent`.
    SafeEvent<Ref<const MixingRecipe>> RecipeChangedEvent;
};

/// The shelf game's window. On a colour layer its clipboard shows a formula.
class MixingMiniGameWindow : public MixingMiniGameWindowBase<MixingMiniGameUIContext> {
public:
    static void Reflect(TypeBuilder<MixingMiniGameWindow>& type);

private:
    void OnBound() override;
};

}
