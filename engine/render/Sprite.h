#pragma once

#include "engine/render/Texture.h"

namespace Corvane::Engine {

class PropertyBlock;

/// A part of a texture.
class Sprite : public Asset {
public:
    Sprite() = default;
    /// The whole of `texture`.
    explicit Sprite(Ref<Texture> texture) : texture(texture), rect(Rect::FromMinMax({}, texture->Size())) {}
    static void Reflect(TypeBuilder<Sprite>& type);

    /// The part in texture coordinates.
    Rect Uv() const {
        const Vector2 size = texture->Size();
        return Rect::FromMinMax(rect.Min() / size, rect.Max() / size);
    }
    /// In world units.
    Vector2 WorldSize() const { return rect.Size() / pixelsPerUnit; }
    /// Makes "_MainTex" show this sprite.
    void ApplyTo(PropertyBlock& block) const;
    /// Its part of the texture, as a picture of its own. Empty without a texture.
    Image ToImage() const;

    Ref<Texture> texture;
    /// In pixels.
    Rect rect;
    /// The left, bottom, right and top margins that don't stretch, in pixels.
    Vector4 border;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

}
