#include "net/skein/Avatar.h"

namespace Corvane::Project {

std::optional<Engine::Image> DecodeAvatar(std::span<const std::uint8_t> picture) {
    if (picture.size() > MaxAvatarBytes) return std::nullopt;
    // The decoder reads the size from the header and refuses a larger picture before it unpacks anything.
    return Engine::Image::Decode(picture, MaxAvatarSide);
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
