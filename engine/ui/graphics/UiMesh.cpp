/*
 * Appends textured or plain quads to a mesh and sets one saturation on the corners of the quads it
 * holds at that moment.
 */
#include "engine/ui/graphics/UiMesh.h"

namespace Corvane::Engine {

UiMesh::Quad& UiMesh::Add(const Rect& rect, const Rect& uv, Color color, Ref<Texture> texture) {
    const auto corner = [&](float x, float y) {
        return UiVertex{rect.Min() + rect.Size() * Vector2(x, y), uv.Min() + uv.Size() * Vector2(x, y), color};
    };
    quads.push_back({{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)}, std::move(texture)});
    // The next Add may move the quads in memory, so this reference is for use before then.
    return quads.back();
}

void UiMesh::SetSaturation(float saturation) {
    for (Quad& quad : quads) {
        for (UiVertex& vertex : quad.corners) vertex.saturation = saturation;
    }
}

}
