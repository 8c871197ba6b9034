#pragma once

#include "engine/render/private/ScreenEffects.h"
#include "engine/render/private/ShadowMap.h"

namespace Corvane::Engine {

class Camera;

/// Draws one camera's picture, and keeps the buffers for the next.
class CameraPass {
public:
    /// The scene is drawn at `scale` times the target's size; what is laid over it, at the full size.
    static void Run(Camera& camera, const Framebuffer& target, float scale);

private:
    void DrawScene(const Camera& camera, std::span<const Ref<Renderer>> renderers, const Framebuffer& target,
                   float scale);

    Framebuffer scene;
    ContactBuffers contacts;
    ShadowMap shadows;
};

}
