#pragma once

#include "engine/render/Texture.h"
#include "engine/render/private/Framebuffer.h"

namespace Corvane::Engine {

class RenderTexture;

/// A texture's copy on the graphics card.
struct GpuTexture {
    /// Binds to the active unit, uploading what has changed.
    static void Bind(Texture& texture);
    static const Framebuffer& TargetOf(const RenderTexture& texture);
    /// The GL format that the texture is stored in.
    static GLenum FormatOf(const Texture& texture);
    /// The pixels of a texture that keeps them only here, in its own format.
    static void ReadBack(const Texture& texture, std::span<uint8_t> into);

    GlName name;
    bool hasMipmaps = false;
    /// In place of `name` for a render texture.
    Framebuffer target;
    std::optional<std::pair<TextureWrap, FilterMode>> sampling;

private:
    void Upload(Texture& texture);
    static bool LeavesPixelsHere(const Texture& texture);
    void SetSampling(const Texture& texture);
};

}
