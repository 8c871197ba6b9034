#pragma once

#include "engine/core/Math.h"
#include "engine/render/private/Gpu.h"

namespace Corvane::Engine {

/// Somewhere to draw. Colour and depth are textures; a format of 0 leaves one out.
class Framebuffer {
public:
    struct Layout {
        Vector2Int size;
        GLenum color = GL_RGBA8;
        /// Floats, which a software rasteriser tests without packing them.
        GLenum depth = GL_DEPTH_COMPONENT32F;
        /// Above 0, drawing goes to multisampled buffers and the textures are filled by `Resolve`.
        int samples = 0;
        bool operator==(const Layout&) const = default;
    };

    /// Makes the buffers anew unless they already have this layout, and says whether it did.
    bool Require(const Layout& wanted);
    Vector2Int Size() const { return layout.size; }
    GLuint ColorTexture() const { return color; }
    GLuint DepthTexture() const { return depth; }

    /// Draws go here from now on, over the whole area.
    void Bind() const;
    /// Binds, and fills with a premultiplied colour and the farthest depth.
    void Clear(Vector4 value) const;
    void Resolve(GLbitfield buffers) const;
    /// Reads all of the colour, as RGBA of that type.
    void Read(GLenum type, void* into) const;

private:
    Layout layout;
    GlName frame, color, depth;
    GlName sampledFrame, sampledColor, sampledDepth;
};

/// Makes a texture that clamps, and leaves it bound.
GlName MakeGlTexture(Vector2Int size, GLenum format, GLenum filter, int levels = 1);

}
