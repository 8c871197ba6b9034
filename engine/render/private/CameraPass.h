#pragma once

#include "engine/render/private/ScreenEffects.h"
#include "engine/render/private/ShadowMap.h"

namespace Corvane::Engine {

class Camera;

/// One of `count` calls that draw a picture: each but the last draws an equal band of its rows, from the bottom, and
/// the last finishes it. Of three calls or more, the first draws only the shadow map, which may cost as much as a band.
struct PictureBand {
    int index = 0, count = 1;
    bool IsLast() const { return index == count - 1; }
    /// The first call that draws rows.
    int FirstOfRows() const { return count > 2 ? 1 : 0; }
    bool DrawsShadowsOnly() const { return index < FirstOfRows(); }
};

/// Draws one camera's picture, and keeps the buffers for the next.
class CameraPass {
public:
    /// The scene is drawn at `scale` times the target's size; what is laid over it, at the full size. A picture drawn
    /// in bands is finished, and reaches `target`, with its last one.
    static void Run(Camera& camera, const Framebuffer& target, float scale, PictureBand band = {});

private:
    void DrawScene(const Camera& camera, std::span<const Ref<Renderer>> renderers, const Framebuffer& target,
                   float scale, PictureBand band);

    Framebuffer scene;
    ContactBuffers contacts;
    ShadowMap shadows;
};

}
