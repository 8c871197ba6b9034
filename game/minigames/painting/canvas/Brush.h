#pragma once

#include "engine/render/Texture.h"

namespace Corvane::Project {

/// The shape, size and paint of a splat.
struct Brush {
    static void Reflect(TypeBuilder<Brush>& type);

    void CopyBrush(const Brush& other) { *this = other; }
    /// What a splat writes into the four channels: one of them, or the colour in linear space.
    Vector4 GetMask(bool forceUseColorsDirectly) const;
    /// The scale and offset of the next splat's tile in the atlas.
    Vector4 GetTile();

    /// An atlas of shapes in its alpha. Without one, each splat is a blob of its own.
    Ref<Texture> splatTexture;
    int splatsX = 1, splatsY = 1;
    /// -1 picks a tile for each splat.
    int splatIndex = -1;
    /// A splat's width in world units.
    float splatScale = 1;
    float splatRandomScaleMin = 1, splatRandomScaleMax = 1;
    /// Degrees about the normal, and how far a splat may differ from that either way.
    float splatRotation = 0, splatRandomRotation = 180;
    bool useColorDirectly = false;
    int splatChannel = 0;
    Color directColor = Color::Clear;
};

/// A splat that waits to be drawn.
struct Paint {
    /// From the world into the splat's unit box, whose y is the normal.
    Matrix4 paintMatrix;
    Vector4 channelMask, scaleBias;
    /// Its brush's atlas, as it was when the splat was made.
    Ref<Texture> splatTexture;
    bool useAlphaBlend = false;
};

/// Free `Paint` records, shared by all targets.
namespace PaintPool {

/// Makes free records until `count` have been made in all.
void PreWarm(int count);
std::unique_ptr<Paint> GetPaint();
void ReturnToPool(std::unique_ptr<Paint> paint);

}
}
