#pragma once

#include "engine/render/DrawContext.h"
#include "engine/ui/canvas/CanvasWalk.h"
#include "engine/ui/graphics/UiMesh.h"

namespace Corvane::Engine {

class CachedModels;
class Graphic;

/// Draws one canvas once. Neighbours in the hierarchy that share a texture and a clip go into one batch, and 3D
/// renderers are drawn where they stand in the order.
class CanvasPainter {
public:
    /// `screenSize` is what the clips were measured in; a photograph may have other pixels.
    CanvasPainter(DrawContext& context, Vector2 screenSize, bool drawsModels)
        : context(context), screenSize(screenSize), drawsModels(drawsModels) {}

    void Paint(const SceneObject& root);
    /// Draws once out of sight, as canvases draw them, a quad of each kind of picture among `pictures` and of the plain
    /// white of a graphic that shows none, so that the frame which first shows a picture of one of those kinds compiles
    /// and prepares nothing. For behind a loading screen.
    static void DrawAhead(std::span<const Ref<Texture>> pictures);

private:
    void Add(Graphic& graphic, const InheritedState& state);
    void Add(Renderer& renderer, const InheritedState& state);
    void Add(CachedModels& cached, const InheritedState& state);
    void Clip(const std::optional<Rect>& pixels);
    void Flush();

    DrawContext& context;
    Vector2 screenSize;
    bool drawsModels;
    std::optional<Rect> clip;
    UiMesh mesh;

    Ref<Texture> texture;
    bool isDistanceField = false;
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;

    std::vector<Ref<Renderer>> models;
    float modelAlpha = 1;
};

}
