/*
 * Measures display names in code points, not bytes, so a letter of several bytes counts once.
 */
#include "game/multiplayer/avatar/DisplayName.h"

#include "engine/text/Unicode.h"

#include <algorithm>

namespace Corvane::Project {

std::string CapDisplayName(std::string_view name) {
    // 16 code points pass unchanged; 17 are cut to 16.
    return Engine::Unicode::Length(name) > MaxDisplayNameLength ? Engine::Unicode::Truncate(name, MaxDisplayNameLength)
                                                                : std::string(name);
}

bool IsUsableDisplayName(std::string_view name) {
    const std::u32string codePoints = Engine::Unicode::Decode(name);
    // An empty name has no code points and so is not usable.
    return std::ranges::any_of(codePoints, [](char32_t c) { return !Engine::Unicode::IsWhiteSpace(c); });
}

}
