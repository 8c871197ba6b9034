/*
 * Presents one recipe requirement as a clipboard entry, comparing a stored copy of it with the
 * mixing result on each call.
 */
#pragma once

#include "game/hud/clipboard/ClipboardItems.h"
#include "game/minigames/mixing/ui/MixingMiniGameUIContextBase.h"

namespace Corvane::Project {

/// One required item of a layer, on the clipboard. It shows how many units are still missing.
class MixingTodoItem : public Object, public IClipboardTodoItem {
public:
    MixingTodoItem(const IMixingMiniGameUIData& windowData, int recipeStep)
        : item(windowData.Recipe()->RequiredItems().at(recipeStep)), result(windowData.GetMixingResult()),
          recipeStep(recipeStep) {}

    // Without a result, or with a required amount of 0, the entry does not count as completed.
    bool IsCompleted() const override {
        return item.requiredAmount != 0 && result && result->GetIngredientCompletionStatus(recipeStep);
    }
    std::string GetDisplayAmount() const override {
        // With 5 required and 3 mixed in this gives "2". From 5 upwards the text is empty, not "0"
        // or negative.
        const int remaining = item.requiredAmount - (result ? result->GetIngredientAmount(recipeStep) : 0);
        return remaining < 1 ? "" : std::to_string(remaining);
    }
    Ref<Sprite> GetVisualSprite() const override;
    Color GetColor() const override { return Color::White; }

private:
    IngredientAmount item;
    Ref<MixingResult> result;
    int recipeStep;
};

}
