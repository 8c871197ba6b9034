/*
 * Maps the four paint channels to their brushes and hands their colours and glitter to a renderer.
 * The order brush1 to brush4 is the same in the channel lookup, the glitter mask and the colour
 * properties, and must stay so.
 */
#include "game/minigames/painting/brushes/PaintingConfig.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace Corvane::Project {

void BrushConfig::Reflect(TypeBuilder<BrushConfig>& type) {
    type.Field("color", &BrushConfig::color)
        .Field("brush", &BrushConfig::brush)
        .Field("useGlitter", &BrushConfig::useGlitter)
        .Field("selectorSize", &BrushConfig::selectorSize);
}

void PaintingConfig::Reflect(TypeBuilder<PaintingConfig>& type) {
    type.Field("brush1", &PaintingConfig::brush1)
        .Field("brush2", &PaintingConfig::brush2)
        .Field("brush3", &PaintingConfig::brush3)
        .Field("brush4", &PaintingConfig::brush4);
}

// The reference points into this config, so writing to it changes the config for all who share it.
// A number cast to a channel outside the four throws.
BrushConfig& PaintingConfig::GetBrushForChannel(BrushChannel brushChannel) {
    switch (brushChannel) {
    case BrushChannel::Color1: return brush1;
    case BrushChannel::Color2: return brush2;
    case BrushChannel::Color3: return brush3;
    case BrushChannel::Color4: return brush4;
    }
    throw ArgumentError("brushChannel is out of range: {}", int(brushChannel));
}

// Each flag becomes 0 or 1: if only brush2 glitters, the mask is (0, 1, 0, 0).
Color PaintingConfig::GetGlitterMask() const {
    return Color::FromVector({brush1.useGlitter, brush2.useGlitter, brush3.useGlitter, brush4.useGlitter});
}

void ShowPaintColors(Renderer& renderer, const std::array<Color, 4>& colors, Color glitterMask, bool useGlitter) {
    renderer.OwnMaterial()->SetKeyword("_GLITTER_ON", useGlitter);
    // Property names count from 1, so colors[0] goes to _SplatColor1.
    for (size_t i = 0; i < colors.size(); ++i)
        renderer.properties.SetColor(fmt::format("_SplatColor{}", i + 1), colors[i]);
    renderer.properties.SetColor("_GlitterChannelMask", glitterMask);
}

}
