#pragma once

#include "game/minigames/painting/canvas/Brush.h"

namespace Corvane::Engine {
class Renderer;
}

namespace Corvane::Project {

/// The red, green, blue and alpha of a paint mask.
enum class BrushChannel { Color1, Color2, Color3, Color4 };

/// One brush of a painting, and the colour that its channel shows.
struct BrushConfig {
    /// Of the pot that selects it.
    enum class SelectorSize { Small, Medium, Large, Xl };

    static void Reflect(TypeBuilder<BrushConfig>& type);

    BrushConfig Clone() const { return *this; }
    void SetColor(Color value) { color = value; }
    int Channel() const { return brush.splatChannel; }

    Color color = Color::Clear;
    Brush brush;
    bool useGlitter = false;
    SelectorSize selectorSize = SelectorSize::Medium;
};

/// A brush for each channel. It is held by `shared_ptr`, since a paintable tells configs apart by identity.
struct PaintingConfig {
    static void Reflect(TypeBuilder<PaintingConfig>& type);

    BrushConfig& GetBrushForChannel(BrushChannel brushChannel);
    bool UseGlitter() const { return GetGlitterMask() != Color::Clear; }
    /// 1 in each channel that glitters.
    Color GetGlitterMask() const;
    std::array<Color, 4> Colors() const { return {brush1.color, brush2.color, brush3.color, brush4.color}; }
    std::shared_ptr<PaintingConfig> Clone() const { return std::make_shared<PaintingConfig>(*this); }

    BrushConfig brush1, brush2, brush3, brush4;
};

/// Tells a painted renderer what its four channels look like.
void ShowPaintColors(Renderer& renderer, const std::array<Color, 4>& colors, Color glitterMask, bool useGlitter);

}
