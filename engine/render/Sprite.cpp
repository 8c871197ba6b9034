/*
 * Turns a sprite's pixel rectangle into what a shader needs to show it, or into a picture of its
 * own. Without a texture, both do nothing or return nothing.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Reflection.h"
#include "engine/render/PropertyBlock.h"

#include <cmath>

namespace Corvane::Engine {

void Sprite::Reflect(TypeBuilder<Sprite>& type) {
    type.Base<Asset>().Field("texture", &Sprite::texture).Required().Field("rect", &Sprite::rect);
    type.Field("border", &Sprite::border).Field("pivot", &Sprite::pivot).Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

void Sprite::ApplyTo(PropertyBlock& block) const {
    if (!texture) return;
    block.SetTexture("_MainTex", texture);
    // Scale first, then offset: pixels 64 to 128 across a texture 256 wide give 0.25 and 0.25.
    block.SetVector("_MainTex_ST", {Uv().Size(), Uv().Min()});
}

Image Sprite::ToImage() const {
    if (!texture) return {};
    // Rounds the corners, not the size: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at
    // 20.6 begins exactly there.
    const Vector2Int min{int(std::lround(rect.Min().x)), int(std::lround(rect.Min().y))};
    const Vector2Int max{int(std::lround(rect.Max().x)), int(std::lround(rect.Max().y))};
    return texture->ToImage().Cropped(min.x, min.y, std::max(max.x - min.x, 0), std::max(max.y - min.y, 0));
}

}
