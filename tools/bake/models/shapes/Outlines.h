#pragma once

#include "tools/bake/models/shapes/Paths.h"

#include <string_view>

namespace Corvane::Bake {

struct Stroke {
    Contour points;
    bool closed = false;
};

/// The strokes of SVG path data, with y turned to point up. Throws `std::invalid_argument` on bad data.
std::vector<Stroke> ParseSvgPath(std::string_view data);

/// SVG path data, or a named shape with an optional number: "heart", "star 6". Throws `std::invalid_argument`.
std::vector<Stroke> ParseFigure(std::string_view text);

/// The area inside the strokes, where one within another is a hole.
Outline Fill(const std::vector<Stroke>& strokes);

/// Centres the strokes on the origin and scales them: the longer side to `size.x` when `size.y` is 0, else each side.
void Fit(std::vector<Stroke>& strokes, Vector2 size);

/// Lines of UTF-8 text, centred on the origin, with capitals `height` tall. Throws `std::invalid_argument`.
Outline TextOutline(const std::string& text, const std::string& fontFile, float height);

}
