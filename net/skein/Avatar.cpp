#include "net/skein/Avatar.h"

#include <cstring>

namespace Corvane::Project {

std::optional<Engine::Image> DecodeAvatar(std::span<const std::uint8_t> png) {
    const auto number = [&](int at) {
        return std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    const bool isSmallPng = png.size() <= MaxAvatarBytes && png.size() >= 24 && std::memcmp(&png[1], "PNG", 3) == 0 &&
                            std::memcmp(&png[12], "IHDR", 4) == 0 && number(16) <= std::uint32_t(MaxAvatarSide) &&
                            number(20) <= std::uint32_t(MaxAvatarSide);
    if (!isSmallPng) return std::nullopt;
    return Engine::Image::Decode(png, MaxAvatarSide);
}

}
