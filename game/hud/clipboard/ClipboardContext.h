/*
 * Separates what a clipboard holds from how it is refreshed and animated, so game code can depend
 * on just the part it uses. The context is plain data: its setters only store, and a visualizer
 * reads the items, texts and overrides when it initializes.
 */
#pragma once

#include "engine/ui/layout/Alignment.h"
#include "framework/ui/Held.h"
#include "game/hud/clipboard/ClipboardBehaviour.h"
#include "game/hud/clipboard/ClipboardItems.h"

namespace Corvane::Project {

/// What is on a clipboard, as game code edits it. Call `IClipboardRefresh::Refresh` afterwards.
class IClipboardContext {
public:
    virtual ~IClipboardContext() = default;
    virtual bool HasVisualizerOverride() const = 0;
    /// An item template to use in place of the board's own.
    virtual Ref<SceneObject> VisualizerOverride() const = 0;
    // A copy, so changing the result leaves the board's lines as they were; use the add and remove
    // methods.
    virtual std::vector<ClipboardText> GetTextElements() const = 0;
    virtual void AddTextElement(ClipboardText text) = 0;
    virtual void RemoveTextElement(const ClipboardText& text) = 0;
    // The live list, unlike the text elements: changes to it are changes to the context, and
    // adding or removing items can invalidate iterators into it.
    virtual std::vector<Held<IClipboardItem>>& GetItems() = 0;
    /// An item given as a `shared_ptr` is kept alive; one given as a pointer or a `Ref` is not.
    virtual void AddItem(Held<IClipboardItem> item) = 0;
    virtual void RemoveItem(const Held<IClipboardItem>& item) = 0;
    /// The overrides stay.
    virtual void Clear() = 0;
    virtual void AddVisualizerOverride(Ref<SceneObject> visualizer) = 0;
    virtual void ClearVisualizerOverride() = 0;
    // Says whether the visualizer drops its populator override when it initializes.
    virtual void SetClearPopulatorOverride(bool clearOnInitialize) = 0;
    /// Also turns the override on.
    virtual void SetLayoutGroupAlignmentOverride(Alignment alignment) = 0;
    // Switches the override without touching the stored alignment, so it can be turned off and on
    // again.
    virtual void SetLayoutGroupAlignmentOverrideEnabled(bool enabled) = 0;
};

// Rebuilds the board from its context.
class IClipboardRefresh {
public:
    virtual ~IClipboardRefresh() = default;
    virtual void Refresh() = 0;
};

// Movement only; none of these takes or changes the board's content.
class IClipboardAnimation {
public:
    virtual ~IClipboardAnimation() = default;
    virtual void ZoomAndWiggle() = 0;
    virtual void Wiggle() = 0;
    virtual void TryZoomOut() = 0;
};

class ClipboardContext final : public Object, public IClipboardContext {
public:
    /// Usually the mini-game's configuration.
    explicit ClipboardContext(Held<IClipboardBehaviourContext> behaviour) : behaviour(std::move(behaviour)) {}

    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return behaviour; }
    bool ClearPopulatorOnInitialize() const { return clearPopulatorOnInitialize; }
    bool OverrideLayoutGroupAlignment() const { return overrideLayoutGroupAlignment; }
    Alignment LayoutGroupAlignmentOverride() const { return layoutGroupAlignmentOverride; }

    // An empty reference means no override, so adding an empty one is the same as clearing it.
    bool HasVisualizerOverride() const override { return bool(visualizerOverride); }
    Ref<SceneObject> VisualizerOverride() const override { return visualizerOverride; }
    std::vector<ClipboardText> GetTextElements() const override { return textElements; }
    void AddTextElement(ClipboardText text) override { textElements.push_back(std::move(text)); }
    void RemoveTextElement(const ClipboardText& text) override;
    std::vector<Held<IClipboardItem>>& GetItems() override { return items; }
    void AddItem(Held<IClipboardItem> item) override { items.push_back(std::move(item)); }
    void RemoveItem(const Held<IClipboardItem>& item) override;
    void Clear() override;
    void AddVisualizerOverride(Ref<SceneObject> visualizer) override { visualizerOverride = std::move(visualizer); }
    void ClearVisualizerOverride() override { visualizerOverride = nullptr; }
    void SetClearPopulatorOverride(bool clearOnInitialize) override { clearPopulatorOnInitialize = clearOnInitialize; }
    void SetLayoutGroupAlignmentOverride(Alignment alignment) override;
    void SetLayoutGroupAlignmentOverrideEnabled(bool enabled) override { overrideLayoutGroupAlignment = enabled; }

private:
    // Fixed at construction, but asked again at each initialization, so its answer may change
    // between refreshes.
    Held<IClipboardBehaviourContext> behaviour;
    std::vector<Held<IClipboardItem>> items;
    std::vector<ClipboardText> textElements;
    // Stays set once read, so it applies to every later initialization until it is set to false.
    bool clearPopulatorOnInitialize = false;
    bool overrideLayoutGroupAlignment = false;
    // Used only while the flag above is on; enabling the override without choosing an alignment
    // gives TopLeft.
    Alignment layoutGroupAlignmentOverride = Alignment::TopLeft;
    Ref<SceneObject> visualizerOverride;
};

}
