#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/render/View.h"

#include <optional>

namespace Corvane::Engine {

class DrawList;
class Framebuffer;
class Material;
class Painter;
class Renderer;

/// A corner of a triangle that is given anew each time it is drawn.
struct BatchVertex {
    /// In world space.
    Vector3 position;
    Vector2 uv;
    Color32 color{255, 255, 255, 255};
    /// For the shader, which reads it as `s.params`.
    Vector4 params;
};

/// Draws on top of a camera's picture, in the order of the calls. See `Camera::onOverlay`.
class DrawContext {
public:
    DrawContext(Painter& painter, const Framebuffer& target) : painter(painter), target(target) {}

    const View& GetView() const;

    /// `overrides` suits what changes between batches, such as "_MainTex".
    void DrawTriangles(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices,
                       const Material& material, const PropertyBlock& overrides = {});
    /// Draws models over what is there, hiding only each other. An `alpha` below 1 fades them.
    void DrawRenderers(std::span<const Ref<Renderer>> renderers, float alpha = 1);
    /// The same for what is already gathered and sorted.
    void DrawGathered(DrawList& list, float alpha = 1);
    /// Confines what follows to a rectangle of the target's pixels, or to none.
    void SetClip(std::optional<Rect> pixels);

private:
    Painter& painter;
    const Framebuffer& target;
    std::optional<Rect> clip;
};

}
