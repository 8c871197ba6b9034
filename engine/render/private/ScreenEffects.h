#pragma once

#include "engine/render/View.h"
#include "engine/render/private/Framebuffer.h"
#include "engine/render/private/Program.h"

#include <optional>

namespace Corvane::Engine {

struct ContactBuffers {
    Framebuffer found, blurred;
};

/// The passes that work on a whole picture. Reach them with `Singleton<ScreenEffects>()`.
class ScreenEffects {
public:
    /// Tints `scene` where its depth shows a crease or a contact. `radius` is in world units; `scratch` is overwritten.
    void ShadeContacts(const Framebuffer& scene, ContactBuffers& scratch, const View& view, float radius, Color tint);
    /// Draws `scene` over all of `target`.
    void Finish(const Framebuffer& scene, const Framebuffer& target, bool smoothEdges, Color vignette);
    /// Smooths the edges in a part of `target`, and leaves that bound.
    void SmoothEdges(const Framebuffer& target, Vector2Int min, Vector2Int max);
    /// Draws `screen` at `place` in the window, and a pattern beside it.
    void Present(const Framebuffer& screen, Vector2Int window, Rect place, Color ground, Color pattern);

private:
    void Run(std::optional<Program>& program, const std::string& fragment, const PropertyBlock& values, GLuint source,
             GLuint depth = 0);

    GlName noVertices{GlName::VertexArray};
    std::optional<Program> findContacts, blurContacts, applyContacts, finish, finishSmoothly, present, bars;
    Framebuffer copy;
};

}
