#pragma once

#include "engine/core/reflection/TypeBuilder.h"
#include "game/minigames/mixing/outputs/ColorSlot.h"
#include "game/minigames/painting/brushes/PaintingConfig.h"

namespace Corvane::Project {

/// Which mixed colour a brush paints with.
struct BrushToColorChannel {
    static void Reflect(TypeBuilder<BrushToColorChannel>& type) {
        type.Field("brushChannel", &BrushToColorChannel::brushChannel)
            .Field("colorSlot", &BrushToColorChannel::colorSlot)
            .Field("hide", &BrushToColorChannel::hide);
    }

    BrushChannel brushChannel = BrushChannel::Color1;
    ColorSlot colorSlot = ColorSlot::Slot1;
    /// Takes the brush out of the player's choice.
    bool hide = false;
};

}
