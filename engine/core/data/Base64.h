#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Engine {

/// The standard alphabet, padded with "=".
std::string ToBase64(std::span<const std::uint8_t> bytes);

/// None when the text is not padded base64. White space is skipped.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);

}
