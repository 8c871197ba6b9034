#pragma once

#include "engine/core/Math.h"

#include <string>
#include <tl/expected.hpp>

namespace Corvane::Engine {

/// A rectangle as content writes it, in one line:
///
///     fill [all | vertical horizontal | top right bottom left]     margins
///     <anchor> <width> <height> [<x> <y>] [pivot <anchor>] [free]
///
/// An anchor is center, top, bottom, left, right, top-left and so on. A length is `140`, `50%`, `100%-80` or `auto`.
struct RectNotation {
    Vector2 anchorMin{0}, anchorMax{1}, pivot{0.5f};
    Vector2 anchoredPosition, sizeDelta;
    bool fit[2] = {false, false};
    bool free = false;

    /// The error says what was expected.
    static tl::expected<RectNotation, std::string> Parse(std::string_view text);
};

}
