#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Corvane::Project::VersioningUtilities {

/// Two to four numbers. Versions compare as these lists do, so 1.2 is lower than 1.2.0.
std::optional<std::vector<int>> ParseVersion(std::string_view text);

/// True when the installed version is below the platform's minimum, and the player was told. A version that cannot be
/// read is logged, and locks nobody out.
bool ForceApplicationUpdateIfNeeded();
void ShowForcedApplicationUpdateMessage();

}
