#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LanguageVariants.h"
#include "engine/render/Image.h"

namespace Corvane::Engine {

struct GpuTexture;

/// Shaders read the one-channel formats in red.
enum class TextureFormat { Rgba8, R8, RFloat, RgbaFloat };
enum class FilterMode { Nearest, Linear, Mipmaps };

/// Pixels that shaders can read, row by row from the bottom left. They stay readable and writable here; changes reach
/// the graphics card when the texture is next drawn. As an asset, its payload is the bare pixels. One from content
/// keeps its pixels only on the graphics card once they are there, and reads them back when it is next read or written.
class Texture : public Asset {
public:
    Texture();
    /// All zero. Throws `ArgumentError` unless each side is in 1..`Image::MaxSide`.
    explicit Texture(Vector2Int size, TextureFormat format = TextureFormat::Rgba8);
    explicit Texture(const Image& image);
    ~Texture() override;
    static void Reflect(TypeBuilder<Texture>& type);

    /// One white pixel, which lasts as long as the application.
    static Ref<Texture> White();
    /// One pixel of linear mid-grey, which lasts as long as the application: a picture for what has none.
    static Ref<Texture> Grey();
    /// One pixel of full red alone, which lasts as long as the application: a mask that covers everything.
    static Ref<Texture> Red();

    Vector2Int Size() const { return size; }
    int Width() const { return size.x; }
    int Height() const { return size.y; }
    TextureFormat Format() const { return format; }
    /// False while its pixels are on the graphics card alone.
    bool HasPixelsHere() const { return !onlyOnGpu; }

    /// Takes the picture's size too.
    void SetImage(const Image& image);
    /// Once it is on the graphics card, its pixels stay there alone, as those of a picture from content do. For one
    /// that is made once and then shown, such as a photograph of the scene; reading or writing it brings them back.
    void LeavePixelsOnGpu() { leavesPixels = true; }
    virtual Image ToImage() const;
    /// Rows to write to, as `Color32`, `uint8_t`, `float` or `Vector4` to suit the format. Only these are uploaded.
    template <class Pixel> std::span<Pixel> EditRows(int first, int count) {
        return {reinterpret_cast<Pixel*>(MarkRows(first, count, sizeof(Pixel))), size_t(count) * size.x};
    }
    template <class Pixel> std::span<Pixel> Edit() { return EditRows<Pixel>(0, size.y); }

    /// Its pixels as they are now are on the graphics card, so drawing it uploads nothing.
    bool IsOnGraphicsCard() const;

    /// The largest box of wholly opaque pixels, a little within them, that `uv` holds about its middle, in the same
    /// fractions of the picture; none if its middle is not opaque. Looked for in cells of pixels, and only while
    /// the pixels are here or once they have been looked at here, as the interface asks before it draws.
    std::optional<Rect> OpaquePart(const Rect& uv) const;

    /// Throws `ArgumentError` outside the texture.
    Color GetPixel(int x, int y) const;
    /// Bilinear, with v upwards.
    Color Sample(Vector2 uv) const;

    TextureWrap wrap = TextureWrap::Clamp;
    FilterMode filter = FilterMode::Linear;
    /// Its colours are already multiplied by its alpha.
    bool premultiplied = false;
    /// The same picture with its words in other languages.
    LanguageVariants translations;
    /// For the translation of a picture that holds only the pixels that differ from it: where they go in it. It becomes
    /// whole the first time that picture shows it.
    std::optional<Vector2Int> changeAt;

    /// What is drawn in the language ("pt-BR", else "pt"): itself, unless its words read otherwise there.
    Texture& InLanguage(std::string_view language);

protected:
    void ReadPayload(std::string payload) override;
    /// Sets the size and the format, and drops the pixels.
    void Reshape(Vector2Int newSize, TextureFormat newFormat);

private:
    friend GpuTexture;
    uint8_t* MarkRows(int first, int count, size_t pixelBytes);
    /// Puts its pixels into a copy of `whole` at `changeAt`, and becomes that.
    void Surround(const Texture& whole);
    /// Brings back the pixels that were left on the graphics card alone.
    void FetchPixels() const;
    /// Finds which cells are opaque, unless that is known; before the pixels leave.
    void FindOpaqueCells() const;
    size_t ByteCount() const;

    Vector2Int size{1, 1};
    TextureFormat format = TextureFormat::Rgba8;
    mutable std::vector<uint8_t> bytes;
    /// The pixels are on the graphics card and not in `bytes`.
    mutable bool onlyOnGpu = false;
    /// They were wanted here after they had gone, so they stay.
    mutable bool keepPixels = false;
    bool leavesPixels = false;
    /// The rows that the graphics card has not seen.
    int staleFrom = 0, staleTo = 0;
    mutable std::unique_ptr<GpuTexture> gpu;

    /// Which cells of `OpaqueCell` pixels on a side are wholly opaque, row by row from the bottom, and the answers
    /// given since.
    static constexpr int OpaqueCell = 4;
    struct OpaqueCells {
        bool known = false;
        Vector2Int count;
        std::vector<bool> opaque;
        std::vector<std::pair<Rect, std::optional<Rect>>> asked;
    };
    mutable OpaqueCells opaqueCells;
};

}
