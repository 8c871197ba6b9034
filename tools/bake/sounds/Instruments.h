#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Bake {

/// The program number that stands for the drum kit.
inline constexpr int DrumKit = 128;

/// The General MIDI programs in order, then "drums".
std::vector<std::string> InstrumentNames();
std::optional<int> DrumKey(std::string_view name);
std::string DrumNames();

}
