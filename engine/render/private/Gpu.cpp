/*
 * Sets up the GL context once and ties the life of GL objects to it. Each `GlName` holds a weak
 * token to the `Gpu`, which its destructor consults before it calls GL.
 */
#include "engine/render/private/Gpu.h"

#include "engine/core/AppStatic.h"
#include "engine/platform/Display.h"

namespace Corvane::Engine {

Gpu::Gpu() {
    // GL calls need a current context, so this precedes the queries below.
    Singleton<Display>().RequireContext();
    const auto mentions = [](GLenum which, std::string_view word) {
        const auto* text = reinterpret_cast<const char*>(glGetString(which));
        // `glGetString` can return null, and a view made from null is undefined.
        return text && std::string_view(text).find(word) != std::string_view::npos;
    };
    isSoftware = mentions(GL_RENDERER, "llvmpipe") || mentions(GL_RENDERER, "softpipe");
    filtersFloats = mentions(GL_EXTENSIONS, "GL_OES_texture_float_linear");
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Rows of uploads are packed without gaps; the default of 4 would expect a row of 3
    // single-byte pixels to take 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
}

Gpu& Gpu::Get() {
    return Singleton<Gpu>();
}

GlName::GlName(Kind kind) : kind(kind), gpu(Gpu::Get()) {
    switch (kind) {
    case Buffer: glGenBuffers(1, &name); break;
    case VertexArray: glGenVertexArrays(1, &name); break;
    case Texture:
        glGenTextures(1, &name);
        ++Gpu::Get().textures;
        break;
    case Renderbuffer: glGenRenderbuffers(1, &name); break;
    case Framebuffer: glGenFramebuffers(1, &name); break;
    case Program: name = glCreateProgram(); break;
    case Sampler: glGenSamplers(1, &name); break;
    }
}

// Swapping hands the old object to `other`, whose destructor deletes it. The move constructor
// relies on this too, and leaves its source empty.
GlName& GlName::operator=(GlName&& other) noexcept {
    std::swap(kind, other.kind);
    std::swap(name, other.name);
    std::swap(gpu, other.gpu);
    return *this;
}

GlName::~GlName() {
    auto* const owner = static_cast<Gpu*>(gpu.Get());
    // With the context's owner gone, its objects went with it, and no GL call may be made.
    if (!owner) return;
    switch (kind) {
    case Buffer: glDeleteBuffers(1, &name); break;
    case VertexArray: glDeleteVertexArrays(1, &name); break;
    case Texture:
        glDeleteTextures(1, &name);
        --owner->textures;
        break;
    case Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case Framebuffer: glDeleteFramebuffers(1, &name); break;
    case Program: glDeleteProgram(name); break;
    case Sampler: glDeleteSamplers(1, &name); break;
    }
}

}
