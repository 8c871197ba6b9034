#pragma once

#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/minigames/mixing/ui/MixingMiniGameUIContextBase.h"

namespace Corvane::Project {

class ClipboardVisualizer;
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

    /// Owns the subscriptions to the context, which end with it when the window hides.
    std::shared_ptr<Object> binding;
    Ref<SceneObject> defaultItemVisualizer;
    Ref<SlideButton> slideButton;
    Ref<ClipboardVisualizer> clipboardVisualizer;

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
