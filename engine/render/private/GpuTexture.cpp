#include "engine/render/private/GpuTexture.h"

#include "engine/core/Error.h"
#include "engine/core/FrameProfile.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Localization.h"

#include <bit>
#include <span>
#include <vector>

namespace Corvane::Engine {
namespace {

struct GlFormat {
    GLenum storage, channels, type;
};

GlFormat ToGl(TextureFormat format, bool fullFloats) {
    switch (format) {
    case TextureFormat::Rgba8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::RFloat: return {GLenum(fullFloats ? GL_R32F : GL_R16F), GL_RED, GL_FLOAT};
    case TextureFormat::RgbaFloat: return {GLenum(fullFloats ? GL_RGBA32F : GL_RGBA16F), GL_RGBA, GL_FLOAT};
    }
    return {};
}

/// One row of the next smaller level: each pixel the average of two by two of the rows above it.
template <int Channels>
void HalveRow(const uint8_t* lower, const uint8_t* upper, int width, int halfWidth, uint8_t* out) {
    for (int x = 0; x < halfWidth; ++x) {
        const int left = std::min(x * 2, width - 1) * Channels, right = std::min(x * 2 + 1, width - 1) * Channels;
        for (int channel = 0; channel < Channels; ++channel) {
            *out++ = uint8_t(
                (lower[left + channel] + lower[right + channel] + upper[left + channel] + upper[right + channel] + 2) /
                4);
        }
    }
}

/// Rows `from` to `to` of a picture of bytes, with the rows of each smaller level that they make. A software
/// rasteriser would make mipmaps by drawing them, which stalls the frame until all that it has queued is drawn, and
/// the first time until it has compiled the drawing.
void UploadMipmaps(std::span<const uint8_t> base, Vector2Int size, int channels, int levels, int from, int to,
                   GlFormat format) {
    const FrameSection section("mipmaps");
    // Starting on a row that each level halves evenly, every level's rows come from rows at hand.
    const int step = 1 << (levels - 1);
    from &= ~(step - 1);
    to = std::min(size.y, (to + step - 1) / step * step);
    // The first level halves the picture's own rows, and each after it the level before, so that no copy of the
    // picture is made while it is uploaded: a large one arrives as a scene loads, when most else is held too.
    std::span<const uint8_t> above = base.subspan(size_t(from) * size.x * channels);
    std::vector<uint8_t> level, previous;
    for (int index = 1; index < levels; ++index) {
        const Vector2Int half = glm::max(size / 2, 1);
        const int first = from / 2, last = std::min(half.y, (to + 1) / 2);
        level.resize(size_t(last - first) * half.x * channels);
        for (int y = first; y < last; ++y) {
            const uint8_t* lower = &above[size_t(Clamp(y * 2, from, to - 1) - from) * size.x * channels];
            const uint8_t* upper = &above[size_t(Clamp(y * 2 + 1, from, to - 1) - from) * size.x * channels];
            uint8_t* out = &level[size_t(y - first) * half.x * channels];
            (channels == 4 ? HalveRow<4> : HalveRow<1>)(lower, upper, size.x, half.x, out);
        }
        glTexSubImage2D(GL_TEXTURE_2D, index, 0, first, half.x, last - first, format.channels, format.type,
                        level.data());
        std::swap(previous, level);
        above = previous;
        size = half;
        from = first;
        to = last;
    }
}
}

void GpuTexture::Bind(Texture& shown) {
    Texture& texture = shown.InLanguage(Localization::Language());
    if (!texture.gpu) texture.gpu = std::make_unique<GpuTexture>();
    GpuTexture& gpu = *texture.gpu;
    if (gpu.target.ColorTexture())
        glBindTexture(GL_TEXTURE_2D, gpu.target.ColorTexture());
    else
        gpu.Upload(texture);
    gpu.SetSampling(texture);
}

const Framebuffer& GpuTexture::TargetOf(const RenderTexture& texture) {
    if (!texture.gpu || texture.gpu->name) texture.gpu = std::make_unique<GpuTexture>();
    Framebuffer& target = texture.gpu->target;
    if (target.Require({.size = texture.size, .color = ToGl(texture.format, Gpu::Get().filtersFloats).storage}))
        target.Clear({});
    return target;
}

GLenum GpuTexture::FormatOf(const Texture& texture) {
    return ToGl(texture.format, Gpu::Get().filtersFloats).storage;
}

void GpuTexture::Upload(Texture& texture) {
    const bool remade = !name || hasMipmaps != (texture.filter == FilterMode::Mipmaps);
    // Most binds find the pixels already there, and a profile would count each of them as an upload.
    if (!remade && texture.staleFrom >= texture.staleTo) return glBindTexture(GL_TEXTURE_2D, name);
    const FrameSection section("texture upload");
    const GlFormat format = ToGl(texture.format, Gpu::Get().filtersFloats);
    const Vector2Int size = texture.size;
    if (remade) {
        // The texture is made again, from the pixels here.
        texture.FetchPixels();
        hasMipmaps = texture.filter == FilterMode::Mipmaps;
        const int levels = hasMipmaps ? std::bit_width(unsigned(std::max(size.x, size.y))) : 1;
        name = MakeGlTexture(size, format.storage, GL_LINEAR, levels);
        sampling.reset();
        texture.staleFrom = 0;
        texture.staleTo = size.y;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    if (texture.staleFrom >= texture.staleTo) return;
    texture.bytes.resize(texture.ByteCount());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.staleFrom, size.x, texture.staleTo - texture.staleFrom,
                    format.channels, format.type, &texture.bytes[texture.bytes.size() / size.y * texture.staleFrom]);
    if (hasMipmaps) {
        const int levels = std::bit_width(unsigned(std::max(size.x, size.y)));
        if (texture.format == TextureFormat::Rgba8 || texture.format == TextureFormat::R8)
            UploadMipmaps(texture.bytes, size, texture.format == TextureFormat::R8 ? 1 : 4, levels, texture.staleFrom,
                          texture.staleTo, format);
        else
            glGenerateMipmap(GL_TEXTURE_2D);
    }
    const bool whole = texture.staleFrom == 0 && texture.staleTo == size.y;
    texture.staleFrom = texture.staleTo = 0;
    // What content holds is seldom read again, and a second copy of every picture would double what they cost.
    if (whole && LeavesPixelsHere(texture)) {
        texture.FindOpaqueCells();
        texture.bytes = std::vector<uint8_t>();
        texture.onlyOnGpu = true;
    }
}

bool GpuTexture::LeavesPixelsHere(const Texture& texture) {
    const bool readable = texture.format == TextureFormat::Rgba8 || texture.format == TextureFormat::R8;
    return readable && !texture.keepPixels && (texture.leavesPixels || !texture.AssetGuid().empty());
}

void GpuTexture::ReadBack(const Texture& texture, std::span<uint8_t> into) {
    const FrameSection section("reading pictures back");
    if (!texture.gpu || !texture.gpu->name)
        throw InvalidOperationError("{} is not on the graphics card", texture.Describe());
    GLint drawn = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    const GlName frame(GlName::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.gpu->name, 0);
    const Vector2Int size = texture.size;
    if (texture.format == TextureFormat::Rgba8) {
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, into.data());
    } else {
        std::vector<Color32> pixels(size_t(size.x) * size.y);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::ranges::transform(pixels, into.begin(), &Color32::r);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawn));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
}

void GpuTexture::SetSampling(const Texture& texture) {
    if (sampling == std::pair(texture.wrap, texture.filter)) return;
    sampling = {texture.wrap, texture.filter};
    const GLint filter = texture.filter == FilterMode::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

}
