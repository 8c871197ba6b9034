#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/render/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace Corvane::Engine {

class DrawList;
class Framebuffer;
class RenderTexture;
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

/// Models that a widget shows, kept as a picture of their own that is drawn again only when something that they look
/// like changes: their meshes, colours and materials, the view, the light or the shader globals, or their poses by a
/// fifth of a pixel or more. In the frames
/// between, showing them costs one small quad. Their edges are smoothed within the picture, and it is faded as a whole.
/// Not for what a shader moves with time, which is drawn as it is each frame.
class ModelPicture {
public:
    ModelPicture();
    /// A copy starts with no picture.
    ModelPicture(const ModelPicture&);
    ModelPicture& operator=(const ModelPicture&);
    ~ModelPicture();

    /// How many times the picture has been drawn.
    int Redraws() const { return redraws; }

private:
    friend class DrawContext;
    struct Buffers;

    std::unique_ptr<Buffers> buffers;
    /// What the picture was drawn from.
    std::vector<uint32_t> drawnFrom;
    int redraws = 0;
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
    /// The same through a picture that is drawn again only when they change. It looks the same.
    void DrawRenderers(std::span<const Ref<Renderer>> renderers, float alpha, ModelPicture& picture);
    /// The same for what is already gathered and sorted.
    void DrawGathered(DrawList& list, float alpha = 1);
    void DrawGathered(DrawList& list, float alpha, ModelPicture& picture);
    /// Confines what follows to a rectangle of the target's pixels, or to none.
    void SetClip(std::optional<Rect> pixels);

private:
    Painter& painter;
    const Framebuffer& target;
    std::optional<Rect> clip;
};

}
