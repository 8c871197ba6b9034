/*
 * Looks up mixed colours by slot and hands them to a painter through a cloned config, so the
 * original config keeps its own colours.
 */
#include "game/minigames/mixing/outputs/ColorOutputManager.h"

#include "game/minigames/painting/brushes/BrushToColorChannel.h"
#include "game/minigames/painting/brushes/ModelPainter.h"

namespace Corvane::Project {

// The empty result keeps a slot that was never mixed apart from one that was mixed white.
std::optional<Color> ColorOutputManager::GetColorOutputForSlot(ColorSlot slot) const {
    const auto output = colorOutputs.find(slot);
    return output == colorOutputs.end() ? std::nullopt : std::optional(output->second);
}

void ColorOutputManager::ApplyOutputToPainter(ModelPainter& targetPainter, const PaintingConfig& originalPaintingConfig,
                                              std::span<const BrushToColorChannel> brushToColorChannels) const {
    const std::shared_ptr<PaintingConfig> config = originalPaintingConfig.Clone();
    std::vector<BrushChannel> disabled;
    // When two pairs name the same brush channel and just one of them has a usable colour, the
    // channel still ends up disabled, because the disabling comes last.
    for (const BrushToColorChannel& pair : brushToColorChannels) {
        const std::optional<Color> color = GetColorOutputForSlot(pair.colorSlot);
        if (color && !pair.hide)
            config->GetBrushForChannel(pair.brushChannel).SetColor(*color);
        else
            disabled.push_back(pair.brushChannel);
    }
    // Applying a config shows every pot, so the ones without a colour are hidden after it.
    targetPainter.ApplyPaintingConfiguration(config, true);
    for (const BrushChannel channel : disabled) targetPainter.SetBrushEnabled(channel, false);
}

}
