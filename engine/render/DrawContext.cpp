#include "engine/render/DrawContext.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/render/private/Painter.h"
#include "engine/render/private/ScreenEffects.h"

namespace Corvane::Engine {
namespace {

struct PixelBox {
    Vector2Int min, max;
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
};

PixelBox ToPixels(Rect rect, PixelBox within) {
    const auto snap = [&](Vector2 point) {
        return glm::clamp(Vector2Int(RoundToInt(point.x), RoundToInt(point.y)), within.min, within.max);
    };
    return {snap(rect.Min()), glm::max(snap(rect.Min()), snap(rect.Max()))};
}

void Confine(PixelBox box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y);
}

}

const View& DrawContext::GetView() const {
    return painter.view;
}

void DrawContext::DrawTriangles(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices,
                                const Material& material, const PropertyBlock& overrides) {
    if (indices.empty()) return;
    if (std::ranges::max(indices) >= vertices.size()) throw ArgumentError("An index is beyond the batch's vertices");
    painter.Apply(material, overrides, {});
    DrawBatch(vertices, indices);
    painter.Count(indices.size());
}

void DrawContext::DrawRenderers(std::span<const Ref<Renderer>> renderers, float alpha) {
    DrawList list;
    for (const auto& renderer : renderers) {
        if (renderer) list.Add(*renderer, painter.view);
    }
    list.Sort();
    DrawGathered(list, alpha);
}

void DrawContext::DrawGathered(DrawList& list, float alpha) {
    if (alpha <= 0 || (list.opaque.empty() && list.transparent.empty())) return;

    const PixelBox whole{{}, target.Size()};
    const PixelBox solid = list.opaque.empty()
                               ? PixelBox()
                               : ToPixels(Coverage(list.opaque, painter.view), clip ? ToPixels(*clip, whole) : whole);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!solid.Empty()) {
        SetClip(clip);
        painter.Draw(list.opaque, alpha);
        Singleton<ScreenEffects>().SmoothEdges(target, solid.min, solid.max);
    }
    SetClip(clip);
    painter.Draw(list.transparent, alpha);
}

void DrawContext::SetClip(std::optional<Rect> pixels) {
    clip = pixels;
    if (clip)
        Confine(ToPixels(*clip, {{}, target.Size()}));
    else
        glDisable(GL_SCISSOR_TEST);
}

}
