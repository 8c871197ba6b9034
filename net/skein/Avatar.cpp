#include "net/skein/Avatar.h"

namespace Corvane::Project {

std::optional<Engine::Image> DecodeAvatar(std::span<const std::uint8_t> picture) {
    if (picture.size() > MaxAvatarBytes) return std::nullopt;
    // The decoder reads the size from the header and refuses a larger picture before it unpacks anything.
    return Engine::Image::Decode(picture, MaxAvatarSide);
}

std::vector<std::uint8_t> EncodeAvatar(const Engine::Image& picture) {
    return picture.EncodeJpg(AvatarJpegQuality);
}

}
