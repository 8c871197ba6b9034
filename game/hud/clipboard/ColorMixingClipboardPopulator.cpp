/*
 * Lays out a formula on a clipboard list: each item is followed by a sign, and the resulting
 * colour closes the row.
 */
#include "game/hud/clipboard/ColorMixingClipboardPopulator.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void ColorMixingClipboardPopulator::Reflect(TypeBuilder<ColorMixingClipboardPopulator>& type) {
    type.Base<Component>().Field("plusPrefab", &ColorMixingClipboardPopulator::plusPrefab);
    type.Field("equalsPrefab", &ColorMixingClipboardPopulator::equalsPrefab);
    type.Field("colorOutputPrefab", &ColorMixingClipboardPopulator::colorOutputPrefab);
}

void ColorMixingClipboardPopulator::SetCurrentColorOutput(Color color, Ref<Sprite> sprite) {
    currentColor.color = color;
    currentColor.sprite = std::move(sprite);
}

void ColorMixingClipboardPopulator::PopulateListVisualizer(ClipboardListVisualizer& list,
                                                           const std::vector<AnyObject>& items,
                                                           const ListVisualizerBase::ItemCallback& itemCreated) {
    for (const AnyObject& item : items) {
        list.AddWidget(list.Visualizer(), item, itemCreated);
        // Compares addresses rather than values, so two equal items still get the right signs; the
        // loop must keep binding by reference for this. Three items give item + item + item =
        // colour, and an empty list gives the colour alone.
        list.AddWidget((&item == &items.back() ? equalsPrefab : plusPrefab).Get(), std::make_shared<DataDummy>());
    }
    list.AddWidget(colorOutputPrefab.Get(), &currentColor);
}

}
