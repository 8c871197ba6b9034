/*
 * Lets a mini-game's recipe lines be shown with a different amount, picture or colour while the
 * lines themselves stay untouched. The config holds chances for the steps of the mini-game, the
 * distraction works on a mini-game that has a clipboard, and the wrapper stands in for a to-do
 * item and carries the replacements. A replacement colour takes precedence over the colour of the
 * wrapped line, while completion is read straight from that line.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/Held.h"
#include "game/distractions/Distraction.h"
#include "game/hud/clipboard/ClipboardItems.h"

// A recipe that hides how much of an ingredient it wants, or which one.
namespace Corvane::Project {

/// Chances are from 0 to 1.
struct RecipeSabotageStepData {
    enum class DistractionPriority { AllowBoth, PreferHideAmount, PreferHideVisual };

    static void Reflect(TypeBuilder<RecipeSabotageStepData>& type);

    // With AllowBoth this and HasHideVisualPriority are both true, so neither kind has to yield.
    // PreferHideAmount makes only this one true, PreferHideVisual only the other.
    bool HasHideAmountPriority() const { return distractionPriority != DistractionPriority::PreferHideVisual; }
    bool HasHideVisualPriority() const { return distractionPriority != DistractionPriority::PreferHideAmount; }

    /// What is hidden when both are drawn.
    DistractionPriority distractionPriority = DistractionPriority::AllowBoth;
    float hiddenAmountChance = 0.5f, hiddenVisualChance = 0.5f;
};

class RecipeSabotageConfig : public DistractionConfig {
public:
    using StepData = RecipeSabotageStepData;

    static void Reflect(TypeBuilder<RecipeSabotageConfig>& type);

    const Ref<Sprite>& HiddenVisualSprite() const { return hiddenVisualSprite; }
    Color HiddenSpriteColor() const { return hiddenSpriteColor; }
    const std::string& HiddenAmountText() const { return hiddenAmountText; }
    /// By the mini-game's step; with `reUseFirstStep`, the first for every step.
    const StepData* TryGetStepData(int index) const;

private:
    Ref<Sprite> hiddenVisualSprite;
    Color hiddenSpriteColor = Color::White;
    /// Plain text, not a term.
    std::string hiddenAmountText = "?";
    bool reUseFirstStep = false;
    std::vector<StepData> stepDataList;
};

// The virtual base leaves a single IClipboardTodoItem in a class that reaches it through more than
// one interface.
struct IDistractableClipboardToDoItem : virtual IClipboardTodoItem {
    virtual void ChangeDisplayAmount(std::string amount) = 0;
    virtual void ChangeVisualSprite(Ref<Sprite> sprite) = 0;
    virtual void ChangeColor(std::optional<Color> color) = 0;
};

/// A line of the recipe with its amount or its picture hidden. It is ticked off as the line it wraps is.
class DistractableClipboardToDoItem final : public Object, public IDistractableClipboardToDoItem {
public:
    explicit DistractableClipboardToDoItem(Held<IClipboardTodoItem> item) : clipboardToDoItem(std::move(item)) {}

    void ChangeDisplayAmount(std::string amount) override { displayAmountOverride = std::move(amount); }
    void ChangeVisualSprite(Ref<Sprite> sprite) override { visualSpriteOverride = std::move(sprite); }
    // An empty optional removes the replacement, and GetColor then reports the wrapped line's
    // colour again.
    void ChangeColor(std::optional<Color> color) override { colorOverride = color; }

    std::string GetDisplayAmount() const override;
    Ref<Sprite> GetVisualSprite() const override;
    Color GetColor() const override { return colorOverride.value_or(clipboardToDoItem->GetColor()); }
    bool IsCompleted() const override { return clipboardToDoItem->IsCompleted(); }

private:
    // The original line is kept with the wrapper, since completion and a colour without a
    // replacement are read from it at each call.
    Held<IClipboardTodoItem> clipboardToDoItem;
    std::string displayAmountOverride;
    Ref<Sprite> visualSpriteOverride;
    // Optional, because any colour, white included, is a valid replacement and could not also
    // stand for none.
    std::optional<Color> colorOverride;
};

class RecipeSabotageDistraction final : public BaseDistraction<RecipeSabotageConfig, IMiniGameWithClipboard> {
protected:
    void OnInitialize(Ref<RecipeSabotageConfig> config, Ref<IMiniGameWithClipboard> miniGame) override;
    void OnMiniGameFinished(bool fromTimerElapsed) override;
    void OnMiniGameStopped() override;

private:
    void OnClipboardUpdated(int stepIndex);
    std::shared_ptr<DistractableClipboardToDoItem> Wrap(Held<IClipboardTodoItem> item);

    bool clipboardWasChanged = false;
    int stepIndex = 0;
    Subscription clipboardUpdatedForStep;
};

}
