#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Corvane::Engine {

/// What lies beyond a picture's edges.
enum class TextureWrap { Clamp, Repeat };

/// A picture in memory: RGBA bytes with straight alpha, row by row from the bottom left.
class Image {
public:
    static constexpr int MaxSide = 8192;

    Image() = default;
    /// Throws `ArgumentError` for a side that is negative or above `MaxSide`.
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Reads PNG or JPEG. Nothing if it is malformed or too large.
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, int maxSide = MaxSide);
    std::vector<uint8_t> EncodePng() const;
    /// `quality` is 1..100. The alpha is dropped.
    std::vector<uint8_t> EncodeJpg(int quality = 75) const;
    /// For tools and tests. False if the file could not be written.
    bool SavePng(const std::filesystem::path& path) const;

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2Int Size() const { return {width, height}; }
    std::span<Color32> Pixels() { return pixels; }
    std::span<const Color32> Pixels() const { return pixels; }
    /// Throws `ArgumentError` outside the picture.
    Color32& At(int x, int y) { return pixels[IndexOf(x, y)]; }
    Color32 At(int x, int y) const { return pixels[IndexOf(x, y)]; }
    /// Bilinear, with v upwards. An empty picture is clear.
    Color Sample(Vector2 uv, TextureWrap wrap = TextureWrap::Clamp) const;

    /// What lies outside this picture comes out clear.
    Image Cropped(int x, int y, int width, int height) const;
    /// Overwrites pixels with `other`, whose bottom left goes to (x, y). What doesn't fit is left out.
    void Paste(const Image& other, int x, int y);
    /// Half the size. Colours are weighted by their alpha, so that edges get no fringe.
    Image Halved() const;
    void FlipVertically();

    bool operator==(const Image&) const = default;

private:
    size_t IndexOf(int x, int y) const;

    int width = 0, height = 0;
    std::vector<Color32> pixels;
};

}
