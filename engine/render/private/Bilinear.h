/*
 * Filters a picture on the CPU, with texel centres at half coordinates; an empty size or a uv that
 * is not finite gives a clear colour.
 */
#pragma once

#include "engine/render/Image.h"

namespace Corvane::Engine {

/// Blends the four texels round `uv` as the GPU would. `texel(x, y)` gives a `Color`.
template <class Texel> Color SampleBilinear(Vector2Int size, Vector2 uv, TextureWrap wrap, const Texel& texel) {
    if (size.x <= 0 || size.y <= 0 || !IsFinite(uv)) return Color::Clear;
    const Vector2 point =
        (wrap == TextureWrap::Repeat ? glm::fract(uv) : glm::clamp(uv, 0.0f, 1.0f)) * Vector2(size) - 0.5f;
    const Vector2Int low = glm::floor(point);
    const Vector2 t = point - Vector2(low);
    const auto at = [&](int dx, int dy) {
        Vector2Int p = low + Vector2Int(dx, dy);
        // At width 4, u = 0 gives -0.5, so low is -1; adding the size first wraps it to 3, where %
        // alone would stay negative.
        p = wrap == TextureWrap::Repeat ? (p + size) % size : glm::clamp(p, Vector2Int(0), size - 1);
        return texel(p.x, p.y);
    };
    return Lerp(Lerp(at(0, 0), at(1, 0), t.x), Lerp(at(0, 1), at(1, 1), t.x), t.y);
}

}
