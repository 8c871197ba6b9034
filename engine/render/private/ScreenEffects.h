#pragma once

#include "engine/render/View.h"
#include "engine/render/private/Framebuffer.h"
#include "engine/render/private/Program.h"

#include <optional>

namespace Corvane::Engine {

struct ContactBuffers {
    Framebuffer found, blurred;
};

/// Contacts that `Finish` tints the picture by, except within a box where they tint it already. The box is in fractions
/// of the picture.
struct ContactTint {
    const ContactBuffers& found;
    Color tint;
    Vector2 appliedMin, appliedMax;
};

/// The passes that work on a whole picture. Reach them with `Singleton<ScreenEffects>()`.
class ScreenEffects {
public:
    /// Finds where the depth of `scene` shows a crease or a contact, into `scratch.blurred`, and leaves `scene` bound.
    /// `radius` is in world units.
    void FindContacts(const Framebuffer& scene, ContactBuffers& scratch, const View& view, float radius);
    /// Tints a box of the pixels of `scene` by the contacts found.
    void ApplyContacts(const Framebuffer& scene, const ContactBuffers& found, Color tint, Vector2Int min,
                       Vector2Int max);
    /// Draws `scene` over all of `target`, tinted by `contacts` if there are any.
    void Finish(const Framebuffer& scene, const Framebuffer& target, bool smoothEdges, Color vignette,
                const ContactTint* contacts = nullptr);
    /// Smooths the edges in a part of `target`, and leaves that bound. `scratch` holds a copy of the pixels read; give
    /// a target of another size than the screen's a scratch buffer of its own, or the shared one is made again.
    void SmoothEdges(const Framebuffer& target, Vector2Int min, Vector2Int max, Framebuffer* scratch = nullptr);
    /// Copies the depth of a rectangle of `from` to the same place in `to`, which is as large, and leaves that bound.
    void CopyDepth(const Framebuffer& from, const Framebuffer& to, Vector2Int min, Vector2Int max);
    /// Draws `screen` at `place` in the window, and a pattern beside it.
    void Present(const Framebuffer& screen, Vector2Int window, Rect place, Color ground, Color pattern);

private:
    void Run(std::optional<Program>& program, const std::string& fragment, const PropertyBlock& values,
             std::initializer_list<NamedTexture> textures, GLenum depthTest = 0);

    GlName noVertices{GlName::VertexArray};
    std::optional<Program> findContacts, blurContacts, applyContacts, present, bars, copyPixels, copyDepths;
    /// With smoothing in bit 0, and contacts in bit 1.
    std::array<std::optional<Program>, 4> finishes;
    Framebuffer copy;
};

}
