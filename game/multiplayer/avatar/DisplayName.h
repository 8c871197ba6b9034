#pragma once

#include <string>
#include <string_view>

namespace Corvane::Project {

/// The longest display name, in code points. The name screen stops typing there, and names that arrive from
/// elsewhere are cut to it before they are shown.
inline constexpr int MaxDisplayNameLength = 16;

std::string CapDisplayName(std::string_view name);
/// At least one character that is not white space.
bool IsUsableDisplayName(std::string_view name);

}
