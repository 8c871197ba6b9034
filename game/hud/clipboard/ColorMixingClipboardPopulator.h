/*
 * Declares a populator that joins a board's items with signs and ends with a colour, which is set
 * apart from the items and held between fills.
 */
#pragma once

#include "framework/assets/AssetReference.h"
#include "game/hud/clipboard/ClipboardItems.h"
#include "game/hud/clipboard/ClipboardListVisualizer.h"

namespace Corvane::Project {

/// Fills a board with a formula: item + item = colour.
class ColorMixingClipboardPopulator final : public Component, public IClipboardPopulator {
public:
    static void Reflect(TypeBuilder<ColorMixingClipboardPopulator>& type);

    /// Stands for a sign.
    struct DataDummy final : Object {};

    void SetCurrentColorOutput(Color color, Ref<Sprite> sprite);
    void PopulateListVisualizer(ClipboardListVisualizer& list, const std::vector<AnyObject>& items,
                                const ListVisualizerBase::ItemCallback& itemCreated) override;

private:
    AssetReferenceGameObject plusPrefab, equalsPrefab, colorOutputPrefab;
    // One object serves every fill: SetCurrentColorOutput overwrites it in place, and the list is
    // given its address.
    ClipboardColorOutputItem currentColor;
};

}
