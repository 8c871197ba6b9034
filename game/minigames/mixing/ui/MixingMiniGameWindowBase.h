#pragma once

#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/minigames/mixing/ui/MixingMiniGameUIContextBase.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class ColorMixingClipboardPopulator;
class SlideButton;

/// The clipboard and the bake slider. Derive from `MixingMiniGameWindowBase<TheContext>`.
class MixingMiniGameWindowCore : public WindowLoadable, public IOnWindowShow, public IOnWindowHide {
public:
    static constexpr const char* SlideToBakeTerm = "Minigame.Generic.SlideToBake";
    static constexpr const char* SlideToContinueTerm = "Minigame.Generic.SlideToContinue";

    static void Reflect(TypeBuilder<MixingMiniGameWindowCore>& type);

protected:
    void Bind(Ref<MixingMiniGameUIContextBase> context);
    void OnWindowHide() override;
    static void ReportWrongContext(const AnyObject& context, const std::type_info& expected);

    /// Lists the current recipe, in rows of the clipboard's current kind.
    void ShowTodoItems();
    /// Shows a text in place of the list.
    void OnReferenceTextChanged(std::string term);
    /// Shows a recipe in the clipboard's kind for it, a formula on a colour layer, and the slider's words.
    void OnRecipeChanged(const IMixingRecipe& recipe);
    /// Listens to the context's recipes, and catches up with the one it has already.
    template <class TRecipe, class TContext>
    void FollowRecipes(TContext& context, SafeEvent<Ref<const TRecipe>>& changed, const Ref<const TRecipe>& current) {
        changed.Subscribe({binding, [this](Ref<const TRecipe> recipe) { OnRecipeChanged(*recipe); }});
        context.ReferenceTextChangedEvent.Subscribe(
            {binding, [this](std::string term) { OnReferenceTextChanged(term); }});
        if (!current) return;
        if (current->UseTextReference())
            OnReferenceTextChanged(current->TextReferenceTerm().key);
        else
            OnRecipeChanged(*current);
    }

    /// Owns the subscriptions to the context, which end with it when the window hides.
    std::shared_ptr<Object> binding;
    Ref<SceneObject> defaultItemVisualizer;
    Ref<SlideButton> slideButton;
    Ref<ClipboardVisualizer> clipboardVisualizer;
    Ref<SceneObject> thinItemVisualizer;
    Ref<ColorMixingClipboardPopulator> colorMixingClipboardPopulator;

private:
    ClipboardContext& StartClipboard();

    Ref<MixingMiniGameUIContextBase> bound;
};

template <class UIDataType> class MixingMiniGameWindowBase : public MixingMiniGameWindowCore {
protected:
    /// Subscribe to the context's own events here, with `binding` as the owner.
    virtual void OnBound() = 0;

    Ref<UIDataType> uiData;

private:
    void OnWindowShow(const AnyObject& context) final {
        if (!context.Is<UIDataType>()) return ReportWrongContext(context, typeid(UIDataType));
        uiData = Ref<UIDataType>(context.Cast<UIDataType>());
        Bind(uiData);
        OnBound();
    }
};

}
