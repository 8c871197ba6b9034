#pragma once

#include "game/minigames/mixing/dunk/MixingDunkConfig.h"
#include "game/minigames/mixing/ui/MixingMiniGameWindowBase.h"

namespace Corvane::Project {

class MixingDunkUIContext : public MixingMiniGameUIContextBase {
public:
    using MixingMiniGameUIContextBase::MixingMiniGameUIContextBase;

    void SetRecipe(const Ref<const MixingDunkRecipe>& recipe, Ref<MixingResult> result);
    const Ref<const MixingDunkRecipe>& DunkRecipe() const { return dunkRecipe; }

    /// A new recipe raises this, or `ReferenceTextChangedEvent`.
    SafeEvent<Ref<const MixingDunkRecipe>> RecipeChangedEvent;

private:
    Ref<const MixingDunkRecipe> dunkRecipe;
};

/// The dunk game's window: the clipboard and the bake slider. On a colour layer its clipboard shows a formula.
class MixingDunkMiniGameWindow : public MixingMiniGameWindowBase<MixingDunkUIContext> {
public:
    static void Reflect(TypeBuilder<MixingDunkMiniGameWindow>& type);

private:
    void OnBound() override;
};

}
