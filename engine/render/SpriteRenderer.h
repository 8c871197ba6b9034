#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Corvane::Engine {

/// Draws a sprite in its object's x-y plane.
class SpriteRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& type);
    Shape GetShape(const View& view) override;
    void AddProperties(PropertyBlock& block) const override;

    Ref<Sprite> sprite;
    /// In the object's units. Zero takes the sprite's own size.
    Vector2 size;
    /// Turns to the camera, whatever the object's rotation.
    bool faceCamera = false;
};

}
