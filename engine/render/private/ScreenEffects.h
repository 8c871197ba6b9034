#pragma once

#include "engine/render/View.h"
#include "engine/render/private/Framebuffer.h"
#include "engine/render/private/Program.h"

#include <optional>
#include <span>
#include <vector>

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

/// Contacts are soft, so they are found in a picture no taller than this.
constexpr int ContactRows = 320;

/// The passes that work on a whole picture. Reach them with `Singleton<ScreenEffects>()`.
class ScreenEffects {
public:
    /// Finds where the depth of `scene` shows a crease or a contact, into `scratch.blurred`, and leaves `scene` bound.
    /// `radius` is in world units.
    void FindContacts(const Framebuffer& scene, ContactBuffers& scratch, const View& view, float radius);
    /// Tints a box of the pixels of `scene` by the contacts found.
    void ApplyContacts(const Framebuffer& scene, const ContactBuffers& found, Color tint, Vector2Int min,
                       Vector2Int max);
    /// Binds `scene` and sets the depth of boxes of it: 0 puts them in front of all that may be drawn there, so that
    /// nothing is, and 1 behind it again.
    void SetDepth(const Framebuffer& scene, std::span<const PixelBox> boxes, float depth);
    /// Draws `scene` over all of `target` but the boxes `hidden`, tinted by `contacts` if there are any.
    void Finish(const Framebuffer& scene, const Framebuffer& target, bool smoothEdges, Color vignette,
                const ContactTint* contacts = nullptr, std::span<const PixelBox> hidden = {});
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

    /// Reads a picture unfiltered and clamped to its edges, whatever its own sampling: the edge filter looks at whole
    /// texels with it, and blends between them with the picture's own.
    GLuint Texels();

    GlName noVertices{GlName::VertexArray};
    std::optional<GlName> texels;
    std::optional<Program> findContacts, blurContacts, applyContacts, present, bars, copyPixels, copyDepths, setDepths;
    /// With smoothing in bit 0, and contacts in bit 1.
    std::array<std::optional<Program>, 4> finishes;
    Framebuffer copy;
};

}
