#pragma once

#include "engine/core/Object.h"

#include <GLES3/gl3.h>

namespace Corvane::Engine {

/// The graphics context and what it can do. Made on first use, offscreen if there is no window.
class Gpu : public Object {
public:
    Gpu();
    static Gpu& Get();

    /// Drawing runs on the processor, where triangles and multisampling are dear and pixels are cheap.
    bool isSoftware = false;
    bool filtersFloats = false;
    int maxSamples = 0;

    /// A number that was never given before, to tell uploads apart.
    uint64_t NextSerial() { return ++serial; }

    /// The textures made and not yet deleted.
    size_t textures = 0;

private:
    uint64_t serial = 0;
};

/// Owns a GL object. Safe to destroy after the context has gone.
class GlName {
public:
    enum Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program, Sampler };

    GlName() = default;
    explicit GlName(Kind kind);
    GlName(GlName&& other) noexcept { *this = std::move(other); }
    GlName& operator=(GlName&& other) noexcept;
    ~GlName();

    operator GLuint() const { return name; }

private:
    Kind kind = Buffer;
    GLuint name = 0;
    WeakToken gpu;
};

}
