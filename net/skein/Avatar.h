#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <span>

namespace Corvane::Project {

/// A player's picture as it travels: a JPEG at `AvatarJpegQuality`, or a PNG, of at most `MaxAvatarSide` pixels a side
/// and `MaxAvatarBytes` bytes. None for anything else, judged from the header before a pixel is unpacked, since a few
/// bytes can unpack into an enormous picture.
constexpr std::size_t MaxAvatarBytes = 4 << 20;
constexpr int MaxAvatarSide = 1024;
constexpr int AvatarJpegQuality = 75;
/// A JPEG keeps no transparency, so the picture travels laid on the cream of the cards that show it, rather than on
/// black; an opaque picture that is read has the backdrop around its subject made clear again.
constexpr Engine::Color32 AvatarBackdrop{255, 246, 230, 255};
std::optional<Engine::Image> DecodeAvatar(std::span<const std::uint8_t> picture);
std::vector<std::uint8_t> EncodeAvatar(const Engine::Image& picture);

}
