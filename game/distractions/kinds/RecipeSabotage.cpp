/*
 * Hides amounts or pictures on the mini-game's clipboard. Whenever the game reports an update for
 * a step, RecipeSabotageDistraction wraps the to-do items, rolls for each what to hide, and swaps
 * the wrappers in if at least one roll hit. A wrapper passes on the original's values wherever it
 * has no override.
 */
#include "game/distractions/kinds/RecipeSabotage.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/hud/clipboard/ClipboardContext.h"

namespace Corvane::Project {

void RecipeSabotageStepData::Reflect(TypeBuilder<RecipeSabotageStepData>& type) {
    using StepData = RecipeSabotageStepData;
    type.Field("distractionPriority", &StepData::distractionPriority)
        .Field("hiddenAmountChance", &StepData::hiddenAmountChance)
        .Field("hiddenVisualChance", &StepData::hiddenVisualChance);
}

void RecipeSabotageConfig::Reflect(TypeBuilder<RecipeSabotageConfig>& type) {
    using Self = RecipeSabotageConfig;
    type.Base<DistractionConfig>()
        .Record()
        .Field("hiddenVisualSprite", &Self::hiddenVisualSprite)
        .Field("hiddenSpriteColor", &Self::hiddenSpriteColor)
        .Field("hiddenAmountText", &Self::hiddenAmountText)
        .Field("reUseFirstStep", &Self::reUseFirstStep)
        .Field("stepDataList", &Self::stepDataList);
}

// With reUseFirstStep, each step gets the first entry. An index outside the list gives null, as
// does an empty list, and Wrap then hides nothing. The pointer refers into stepDataList, so do not
// keep it across changes to the list.
const RecipeSabotageConfig::StepData* RecipeSabotageConfig::TryGetStepData(int index) const {
    if (reUseFirstStep) index = 0;
    return index >= 0 && index < std::ssize(stepDataList) ? &stepDataList[index] : nullptr;
}

// An empty override means that there is none, so the item's real amount is shown.
std::string DistractableClipboardToDoItem::GetDisplayAmount() const {
    return displayAmountOverride.empty() ? clipboardToDoItem->GetDisplayAmount() : displayAmountOverride;
}

Ref<Sprite> DistractableClipboardToDoItem::GetVisualSprite() const {
    return visualSpriteOverride ? visualSpriteOverride : clipboardToDoItem->GetVisualSprite();
}

void RecipeSabotageDistraction::OnInitialize(Ref<RecipeSabotageConfig>, Ref<IMiniGameWithClipboard> game) {
    clipboardUpdatedForStep = game->ClipboardUpdatedForStep += {this, &RecipeSabotageDistraction::OnClipboardUpdated};
    stepIndex = 0;
}

void RecipeSabotageDistraction::OnMiniGameFinished(bool) {
    clipboardUpdatedForStep.Reset();
}

void RecipeSabotageDistraction::OnMiniGameStopped() {
    clipboardUpdatedForStep.Reset();
}

void RecipeSabotageDistraction::OnClipboardUpdated(int step) {
    const Ref<IClipboardContext> clipboard = MiniGame()->GetClipboardContext();
    if (!clipboard) return;
    const std::vector<Held<IClipboardItem>> items = clipboard->GetItems();
    // Set before the wrapping, since Wrap picks its chances by this index.
    stepIndex = step;
    if (items.empty()) return;

    clipboardWasChanged = false;
    std::vector<std::shared_ptr<DistractableClipboardToDoItem>> wrappers;
    for (const Held<IClipboardItem>& item : items) {
        if (const Held<IClipboardTodoItem> todo = item.Cast<IClipboardTodoItem>()) wrappers.push_back(Wrap(todo));
    }
    // Wrap sets the flag on a hit. Without one the clipboard keeps its original items and is not
    // refreshed.
    if (!clipboardWasChanged) return;

    clipboard->Clear();
    for (const auto& wrapper : wrappers) clipboard->AddItem(wrapper);
    if (const Ref<IClipboardRefresh> refresh = MiniGame()->ClipboardRefresh()) refresh->Refresh();
}

std::shared_ptr<DistractableClipboardToDoItem> RecipeSabotageDistraction::Wrap(Held<IClipboardTodoItem> item) {
    auto wrapper = std::make_shared<DistractableClipboardToDoItem>(std::move(item));
    const RecipeSabotageConfig::StepData* data = Config()->TryGetStepData(stepIndex);
    if (!data) return wrapper;
    // Both rolls are made independently. With chances of 0.3 and 0.6, rolls of 0.2 and 0.7 hide
    // only the amount.
    const bool amountHit = Random::Shared().Value() <= data->hiddenAmountChance;
    const bool visualHit = Random::Shared().Value() <= data->hiddenVisualChance;
    if (!amountHit && !visualHit) return wrapper;

    // When both rolls hit, the step data's priority decides what is hidden; a single hit ignores
    // the priority.
    const bool both = amountHit && visualHit;
    if (both ? data->HasHideAmountPriority() : amountHit) wrapper->ChangeDisplayAmount(Config()->HiddenAmountText());
    if (both ? data->HasHideVisualPriority() : visualHit) {
        wrapper->ChangeVisualSprite(Config()->HiddenVisualSprite());
        wrapper->ChangeColor(Config()->HiddenSpriteColor());
    }
    clipboardWasChanged = true;
    return wrapper;
}

}
