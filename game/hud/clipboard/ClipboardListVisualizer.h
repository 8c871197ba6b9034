/*
 * Lays out a list whose template and filling can each be replaced for a while. An override
 * template wins over the normal one, and an override populator wins over the loop that uses
 * either. Overrides last across Populate calls until they are cleared or replaced, and setting one
 * does not rebuild the widgets already there.
 */
#pragma once

#include "engine/ui/layout/Alignment.h"
#include "framework/ui/visualizers/ListVisualizer.h"

namespace Corvane::Project {

// Declared ahead because the populator takes the list as an argument, while the list holds a
// populator.
class ClipboardListVisualizer;

/// Takes over the filling of a board, with `ClipboardListVisualizer::AddWidget`.
struct IClipboardPopulator {
    virtual ~IClipboardPopulator() = default;
    virtual void PopulateListVisualizer(ClipboardListVisualizer& list, const std::vector<AnyObject>& items,
                                        const ListVisualizerBase::ItemCallback& itemCreated) = 0;
};

/// The widgets on a board. It is always rebuilt whole.
class ClipboardListVisualizer final : public ListVisualizerBase {
public:
    static void Reflect(TypeBuilder<ClipboardListVisualizer>& type);

    ClipboardListVisualizer(Ref<SceneObject> container = nullptr, Ref<SceneObject> visualizer = nullptr)
        : container(std::move(container)), visualizer(std::move(visualizer)) {}

    /// By default the template's parent.
    Ref<SceneObject> Container() const { return container ? container : Visualizer()->Parent(); }
    /// The item template in use.
    Ref<SceneObject> Visualizer() const { return overrideVisualizer ? overrideVisualizer : visualizer; }
    // Changes the normal template, which stays unseen while an override is set.
    void SetVisualizer(Ref<SceneObject> value) { visualizer = std::move(value); }
    // An empty value brings back the normal template, just as clearing does.
    void OverrideVisualizer(Ref<SceneObject> value) { overrideVisualizer = std::move(value); }
    void ClearOverrideVisualizer() { overrideVisualizer = nullptr; }
    void OverridePopulator(Ref<IClipboardPopulator> value) { overridePopulator = std::move(value); }
    void ClearOverridePopulator() { overridePopulator = nullptr; }
    // Writes straight into the container's layout group, so the alignment stays until something
    // sets it again.
    void OverrideLayoutGroupAlignment(Alignment alignment);

    void Populate(const std::vector<AnyObject>& items, RootOf = nullptr,
                  const ItemCallback& itemCreated = nullptr) override;
    /// Appends a copy of `widget` that shows `datum`.
    void AddWidget(const Ref<SceneObject>& widget, const AnyObject& datum, const ItemCallback& itemCreated = nullptr);
    /// These two throw.
    void Add(const AnyObject& item, RootOf) override;
    bool Remove(const AnyObject& item) override;

    void OnValidate(Validation& validation) const;

private:
    void GiveUp(RootDataVisualizer& root) override;

    // At least one of the first two is expected. Without a container, the template in use also
    // decides the parent of the widgets.
    Ref<SceneObject> container, visualizer, overrideVisualizer;
    Ref<IClipboardPopulator> overridePopulator;
};

}
