#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Corvane::Engine {

enum class DeflateLevel { Default, Best };

/// Raw DEFLATE: no header and no checksum.
std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes, DeflateLevel level = DeflateLevel::Default);

/// None when the stream is damaged or cut short, or would give more than `maxBytes`. `produced`, if given, is what the
/// attempt inflated, also when it failed: more than `maxBytes` when that was why.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> compressed, std::size_t maxBytes,
                                                 std::size_t* produced = nullptr);

}
