/*
 * Draws each sprite as one shared quad, which `GetShape` scales and places by matrix, while
 * `AddProperties` selects the sprite's part of the texture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& type) {
    type.Base<Renderer>().Field("sprite", &SpriteRenderer::sprite).Shorthand();
    type.Field("size", &SpriteRenderer::size).Field("faceCamera", &SpriteRenderer::faceCamera);
}

Renderer::Shape SpriteRenderer::GetShape(const View& view) {
    static AppStatic<Ref<Mesh>> quad;
    // An empty mesh tells callers such as `WorldBounds` that there is nothing to draw.
    if (!sprite || !sprite->texture) return {};
    if (!*quad) *quad = MakeAsset<Mesh>(MeshData::Quad());
    const Vector2 extent = size == Vector2() ? sprite->WorldSize() : size;
    const Matrix4 pose =
        faceCamera ? ComposeMatrix(Owner()->Position(), LookRotation(view.forward, view.up), Owner()->WorldScale())
                   : Owner()->LocalToWorld();
    // Applied from the right: scale to the extent, shift for the pivot, then pose. A centred pivot
    // shifts nothing; pivot (0, 0) with extent (2, 1) shifts by (1, 0.5).
    return {*quad, pose * ComposeMatrix({(0.5f - sprite->pivot) * extent, 0}, {}, {extent, 1})};
}

void SpriteRenderer::AddProperties(PropertyBlock& block) const {
    if (sprite) sprite->ApplyTo(block);
}

}
