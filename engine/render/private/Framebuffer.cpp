/*
 * Builds off-screen targets and moves pictures between their buffers. `Require` comes first, then
 * `Bind` or `Clear`, then the draws; with samples, `Resolve` must follow before the textures or
 * `Read` show what was drawn. Binding also tells `DrawStates` the formats, so that later draws are
 * keyed by them.
 */
#include "engine/render/private/Framebuffer.h"

#include "engine/core/FrameProfile.h"

#include "engine/core/Error.h"
#include "engine/render/private/DrawStates.h"

namespace Corvane::Engine {
namespace {

// Checks whatever is bound to `GL_FRAMEBUFFER`, so the caller binds and attaches first.
void RequireComplete(Vector2Int size) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw NotSupportedError("The graphics driver cannot draw to a {} x {} target of that format", size.x, size.y);
}

void Copy(GLuint from, GLuint to, GLbitfield buffers, Vector2Int min, Vector2Int max) {
    // The scissor would clip the blit. It stays off afterwards, and both framebuffer bindings stay
    // changed.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(min.x, min.y, max.x, max.y, min.x, min.y, max.x, max.y, buffers, GL_NEAREST);
}

}

GlName MakeGlTexture(Vector2Int size, GLenum format, GLenum filter, int levels) {
    GlName texture(GlName::Texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // This storage can't be resized or given another format, so a change of layout needs a new
    // texture.
    glTexStorage2D(GL_TEXTURE_2D, levels, format, size.x, size.y);
    DrawStates::Texture(texture, format, size, levels);
    for (const GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, which, GLint(filter));
    for (const GLenum which : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, which, GL_CLAMP_TO_EDGE);
    return texture;
}

bool Framebuffer::Require(const Layout& wanted) {
    // The test of `frame` makes a first call build its buffers even when the default layout is
    // asked for.
    if (frame && layout == wanted) return false;
    *this = {};
    // GL refuses storage of size zero, so a 0 x 0 request gets 1 x 1 buffers, while `layout` keeps
    // the size as asked and the next equal request still matches.
    const Vector2Int size = glm::max(wanted.size, 1);

    frame = GlName(GlName::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    const auto attachTexture = [&](GlName& texture, GLenum format, GLenum filter, GLenum slot) {
        if (!format) return;
        texture = MakeGlTexture(size, format, filter);
        glFramebufferTexture2D(GL_FRAMEBUFFER, slot, GL_TEXTURE_2D, texture, 0);
    };
    attachTexture(color, wanted.color, GL_LINEAR, GL_COLOR_ATTACHMENT0);
    attachTexture(depth, wanted.depth, GL_NEAREST, GL_DEPTH_ATTACHMENT);
    RequireComplete(size);

    // Draws then go to these renderbuffers, which can't be sampled, and the textures above receive
    // the resolved picture.
    if (wanted.samples > 0) {
        sampledFrame = GlName(GlName::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, sampledFrame);
        const auto attachBuffer = [&](GlName& buffer, GLenum format, GLenum slot) {
            buffer = GlName(GlName::Renderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, buffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted.samples, format, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, slot, GL_RENDERBUFFER, buffer);
        };
        attachBuffer(sampledColor, wanted.color, GL_COLOR_ATTACHMENT0);
        attachBuffer(sampledDepth, wanted.depth, GL_DEPTH_ATTACHMENT);
        RequireComplete(size);
    }
    layout = wanted;
    return true;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFrame ? sampledFrame : frame);
    DrawStates::Target(layout.color, layout.depth, sampledFrame ? layout.samples : 0);
    glViewport(0, 0, layout.size.x, layout.size.y);
    glDisable(GL_SCISSOR_TEST);
}

void Framebuffer::Clear(Vector4 value) const {
    Bind();
    // `glClear` obeys the depth mask, so with writes off the old depth would remain. The mask is
    // left on.
    glDepthMask(GL_TRUE);
    glClearColor(value.x, value.y, value.z, value.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Framebuffer::Resolve(GLbitfield buffers) const {
    // Without samples the draws went straight into the textures, and there is nothing to copy.
    if (sampledFrame) Copy(sampledFrame, frame, buffers, {}, layout.size);
}

void Framebuffer::Read(GLenum type, void* into) const {
    const FrameSection section("reading pictures back");
    // Reads the single-sampled side. `into` needs room for four components a pixel: 4 x 2 pixels
    // of bytes take 32.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
    glReadPixels(0, 0, layout.size.x, layout.size.y, GL_RGBA, type, into);
}

}
