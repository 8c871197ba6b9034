#pragma once

#include "tools/bake/models/shapes/Paths.h"

#include <span>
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

struct Lettering {
    Outline outline;
    /// What its letters were scaled by to fit.
    float scale = 1;
};

/// Lines of UTF-8 text, centred on the origin, with capitals `height` tall, or smaller where the longest line would
/// be wider than `width`. Each line is in the first of the fonts that has all of its letters. Throws
/// `std::invalid_argument`, also where none has.
Lettering TextOutline(const std::string& text, std::span<const std::string> fontFiles, float height,
                      float width = Infinity);

}
