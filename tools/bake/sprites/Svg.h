#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace Corvane::Bake {

/// sRGB with straight alpha, four bytes a pixel, rows from the bottom up.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    uint8_t* At(int x, int y) { return &pixels[static_cast<size_t>(y * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[static_cast<size_t>(y * width + x) * 4]; }
};

/// Draws a whole SVG document stretched over the bitmap. The error is the parser's message.
tl::expected<Bitmap, std::string> RasteriseSvg(std::string_view document, int width, int height);

}
