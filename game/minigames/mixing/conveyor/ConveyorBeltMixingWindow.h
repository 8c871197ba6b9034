#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/minigames/mixing/recipes/MixingRecipe.h"
#include "game/minigames/mixing/ui/MixingMiniGameUIContextBase.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class ColorMixingClipboardPopulator;
class MixingTin;

/// What the conveyor game tells its window: a tin came, its recipe's progress changed, it was baked.
class ConveyorBeltMixingUIContext : public Object {
public:
    /// One tin on the belt, and the layer that it is.
    class TinContext : public Object, public IMixingMiniGameUIData {
    public:
        TinContext(int index, Ref<MixingTin> tin, Ref<const MixingRecipe> recipe, Ref<MixingResult> mixingResult)
            : index(index), tin(std::move(tin)), recipe(std::move(recipe)), mixingResult(std::move(mixingResult)) {}

        /// Its place among the contexts, which is its layer.
        int Index() const { return index; }
        const Ref<MixingTin>& Tin() const { return tin; }
        Ref<const IMixingRecipe> Recipe() const override { return recipe; }
        /// The same, with what only the conveyor's recipes have.
        const Ref<const MixingRecipe>& LayerRecipe() const { return recipe; }
        Ref<MixingResult> GetMixingResult() const override { return mixingResult; }

    private:
        int index;
        Ref<MixingTin> tin;
        Ref<const MixingRecipe> recipe;
        Ref<MixingResult> mixingResult;
    };

    explicit ConveyorBeltMixingUIContext(Ref<IClipboardBehaviourContext> behaviour)
        : clipboardBehaviourContext(std::move(behaviour)) {}

    /// Announces it, and then its state.
    void AddTin(Ref<MixingTin> tin, Ref<const MixingRecipe> recipe, Ref<MixingResult> mixingResult);
    void TriggerTinStateUpdatedEvent(const Ref<TinContext>& tin) { OnTinStateUpdated.Dispatch(tin); }
    void HideTin(const Ref<TinContext>& tin) { OnTinHide.Dispatch(tin); }

    /// In the order the tins came; none is ever removed.
    const std::vector<std::shared_ptr<TinContext>>& TinContexts() const { return tinContexts; }
    const Ref<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }

    SafeEvent<Ref<TinContext>> OnTinAdded, OnTinStateUpdated, OnTinHide;

private:
    std::vector<std::shared_ptr<TinContext>> tinContexts;
    Ref<IClipboardBehaviourContext> clipboardBehaviourContext;
};

/// A clipboard over each tin, which floats along with it.
class ConveyorBeltMixingMiniGameWindow : public WindowLoadableWithContext<ConveyorBeltMixingUIContext>,
                                         public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<ConveyorBeltMixingMiniGameWindow>& type);

    /// One for each tin that came while the window was shown, in order.
    const std::vector<Ref<ClipboardVisualizer>>& ClipboardVisualizers() const { return clipboardVisualizers; }

private:
    using TinContext = ConveyorBeltMixingUIContext::TinContext;

    void OnWindowShow() override;
    void OnWindowHide() override;
    void DestroyClipboards();
    void OnTinAdded(Ref<TinContext> tin);
    void OnTinStateUpdated(Ref<TinContext> tin);
    void OnTinHide(Ref<TinContext> tin);
    Ref<ClipboardVisualizer> ClipboardAt(int index) const;

    AssetReferenceGameObject recipeClipboardGameObject;
    Ref<SceneObject> defaultItemVisualizer, thinItemVisualizer;
    Ref<ColorMixingClipboardPopulator> colorMixingClipboardPopulator;
    Ref<SceneObject> recipeContainer;

    std::vector<Ref<ClipboardVisualizer>> clipboardVisualizers;
    /// The first tin's index among the context's, so that a window shown again counts from its own first.
    int firstTinIndex = 0;
    Ref<ConveyorBeltMixingUIContext> subscribed;
    Subscription tinAdded;
    Subscription tinStateUpdated;
    Subscription tinHide;
};

}
