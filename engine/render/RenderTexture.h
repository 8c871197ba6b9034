#pragma once

#include "engine/render/Texture.h"

namespace Corvane::Engine {

/// A texture that cameras and `Graphics` draw into. It starts clear. Its pixels live on the graphics card: read them
/// with `ToImage` or `ReadFloats`, not with `GetPixel` or `Sample`.
class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    explicit RenderTexture(Vector2Int size, TextureFormat format = TextureFormat::Rgba8);

    /// Borrows a clear one from a pool. Give it back with `ReleaseTemporary`; one that nobody borrows again within
    /// about two seconds of frames is freed.
    static Ref<RenderTexture> GetTemporary(Vector2Int size, TextureFormat format = TextureFormat::Rgba8);
    static void ReleaseTemporary(Ref<RenderTexture> texture);

    /// Clears the depth too.
    void Clear(Color color = Color::Clear);
    /// The values as they were written, except that a camera's picture comes out with straight alpha.
    Image ToImage() const override;
    /// The same into `pixels`, which hold a row after another from the bottom: for a picture that is kept in another
    /// texture, without a second copy on the way.
    void ReadPixels(std::span<Color32> pixels) const;
    std::vector<Vector4> ReadFloats() const;

protected:
    void ReadPayload(std::string) override { Reshape(Size(), Format()); }
};

}
