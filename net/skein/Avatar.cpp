#include "net/skein/Avatar.h"

#include <algorithm>
#include <cstdlib>

namespace Corvane::Project {
namespace {

/// How far a pixel's colour is from the backdrop, in its farthest channel.
int FromBackdrop(Engine::Color32 pixel) {
    return std::max({std::abs(pixel.r - AvatarBackdrop.r), std::abs(pixel.g - AvatarBackdrop.g),
                     std::abs(pixel.b - AvatarBackdrop.b)});
}

/// Below this the JPEG's noise is still the backdrop; from `SubjectFrom` on, a pixel is all subject.
constexpr int BackdropUpTo = 20;
constexpr int SubjectFrom = 48;

/// Takes the backdrop that an opaque picture travelled on off again, so that it is shown on whatever shows it rather
/// than on a square of cream. Only the backdrop that reaches the picture's edge goes: the subject's own cream parts,
/// which the backdrop doesn't reach, stay. Where the subject's edge was blended with the backdrop, the pixel keeps the
/// subject's part of it.
void LiftBackdrop(Engine::Image& picture) {
    auto pixels = picture.Pixels();
    if (pixels.empty() || std::ranges::any_of(pixels, [](Engine::Color32 pixel) { return pixel.a < 255; })) return;
    const int width = picture.Width(), height = picture.Height();
    std::vector<bool> reached(pixels.size());
    std::vector<int> next;
    const auto reach = [&](int x, int y) {
        const int index = y * width + x;
        if (reached[index] || FromBackdrop(pixels[index]) >= SubjectFrom) return;
        reached[index] = true;
        next.push_back(index);
    };
    for (int x = 0; x < width; ++x) {
        reach(x, 0);
        reach(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        reach(0, y);
        reach(width - 1, y);
    }
    while (!next.empty()) {
        const int index = next.back();
        next.pop_back();
        const int x = index % width, y = index / width;
        if (x > 0) reach(x - 1, y);
        if (x + 1 < width) reach(x + 1, y);
        if (y > 0) reach(x, y - 1);
        if (y + 1 < height) reach(x, y + 1);
    }
    for (size_t index = 0; index < pixels.size(); ++index) {
        if (!reached[index]) continue;
        Engine::Color32& pixel = pixels[index];
        const float alpha =
            std::clamp(float(FromBackdrop(pixel) - BackdropUpTo) / float(SubjectFrom - BackdropUpTo), 0.0f, 1.0f);
        if (alpha <= 0) {
            pixel = {AvatarBackdrop.r, AvatarBackdrop.g, AvatarBackdrop.b, 0};
            continue;
        }
        const auto subject = [&](std::uint8_t colour, std::uint8_t backdrop) {
            return std::uint8_t(std::clamp((float(colour) - float(backdrop) * (1 - alpha)) / alpha, 0.0f, 255.0f) +
                                0.5f);
        };
        pixel = {subject(pixel.r, AvatarBackdrop.r), subject(pixel.g, AvatarBackdrop.g),
                 subject(pixel.b, AvatarBackdrop.b), std::uint8_t(alpha * 255 + 0.5f)};
    }
}

}

std::optional<Engine::Image> DecodeAvatar(std::span<const std::uint8_t> picture) {
    if (picture.size() > MaxAvatarBytes) return std::nullopt;
    // The decoder reads the size from the header and refuses a larger picture before it unpacks anything.
    std::optional<Engine::Image> decoded = Engine::Image::Decode(picture, MaxAvatarSide);
    if (decoded) LiftBackdrop(*decoded);
    return decoded;
}

std::vector<std::uint8_t> EncodeAvatar(const Engine::Image& picture) {
    Engine::Image laid = picture;
    for (Engine::Color32& pixel : laid.Pixels()) {
        const auto over = [&](std::uint8_t colour, std::uint8_t backdrop) {
            return std::uint8_t((colour * pixel.a + backdrop * (255 - pixel.a) + 127) / 255);
        };
        pixel = {over(pixel.r, AvatarBackdrop.r), over(pixel.g, AvatarBackdrop.g), over(pixel.b, AvatarBackdrop.b),
                 255};
    }
    return laid.EncodeJpg(AvatarJpegQuality);
}

}
