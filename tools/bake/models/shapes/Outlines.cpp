/*
 * Turns a short description into strokes and strokes into a filled area. ParseFigure hands path
 * data and stored drawings to ParseSvgPath, and computes the regular shapes as loops whose radius
 * varies with the point's number. Figures come out in whatever size they were drawn, so Fit is
 * what brings them to a common size.
 */
#include "tools/bake/models/shapes/Outlines.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace Corvane::Bake {
namespace {

// In SVG coordinates, where y points down; the square is 1 wide and the heart about 100.
constexpr std::pair<std::string_view, std::string_view> Drawings[] = {
    {"square", "M0 0H1V1H0Z"},
    {"heart", "M50 90C22 70 2 52 2 30C2 2 40 -2 50 24C60 -2 98 2 98 30C98 52 78 70 50 90Z"},
    {"leaf", "M30 0C66 28 70 76 30 100C-10 76 -6 28 30 0Z"},
    {"drop", "M35 0C46 24 70 42 70 65A35 35 0 0 1 0 65C0 42 24 24 35 0Z"},
    {"moon", "M62 2A50 50 0 1 0 98 64A40 40 0 0 1 62 2Z"},
    {"arch", "M0 120V50A50 50 0 0 1 100 50V120Z"},
    {"triangle", "M50 0L100 87H0Z"},
    {"cloud", "M20 60A19 19 0 0 1 18 22A25 25 0 0 1 64 14A17 17 0 0 1 86 28A16 16 0 0 1 82 60Z"},
};

/// A loop of `count` points, starting at the top, whose distance from the centre depends on the point's number.
template <class Radius> std::vector<Stroke> Polar(int count, Radius radius) {
    Stroke stroke{{}, true};
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * Pi * i / count;
        // Goes counter-clockwise, from (0, 1) towards negative x.
        stroke.points.push_back(Vector2(-std::sin(angle), std::cos(angle)) * float(radius(i)));
    }
    return {stroke};
}

}

std::vector<Stroke> ParseFigure(std::string_view text) {
    // "moon" is a name that begins like a relative move, so it must not be taken for path data.
    if (text.starts_with('M') || (text.starts_with('m') && !text.starts_with("moon"))) return ParseSvgPath(text);
    const std::string_view name = text.substr(0, text.find(' '));
    int number = 0;
    if (name != text) {
        const auto [end, error] = std::from_chars(text.data() + name.size() + 1, text.data() + text.size(), number);
        // The number must fill the rest of the text. One too big for an int leaves `number` at 0,
        // which the range check then refuses.
        if (end != text.data() + text.size() || number < 3 || number > 100) {
            throw std::invalid_argument(fmt::format("the number after '{}' must be from 3 to 100", name));
        }
    }
    const auto count = [&](int fallback) { return number ? number : fallback; };
    // Falls from 1 to 0 and back over 16 points, which makes one petal of the flower or one bump
    // of the scallop.
    const auto lobe = [](int i) { return std::abs(std::cos(Pi * i / 16)); };
    if (name == "circle") return Polar(128, [](int) { return 1; });
    if (name == "polygon") return Polar(count(6), [](int) { return 1; });
    if (name == "star") return Polar(count(5) * 2, [](int i) { return i % 2 ? 0.52f : 1; });
    if (name == "flower") return Polar(count(6) * 16, [&](int i) { return 0.55f + 0.45f * std::pow(lobe(i), 0.6f); });
    if (name == "scallop") return Polar(count(12) * 16, [&](int i) { return 1 + 1.4f / count(12) * lobe(i); });
    if (name == "gear") return Polar(count(8) * 4, [](int i) { return i % 4 < 2 ? 1 : 0.76f; });
    std::string known = "circle, polygon, star, flower, scallop, gear";
    for (const auto& [drawingName, data] : Drawings) {
        // Compares the whole text, so a drawing with a number after it, such as "heart 6", is
        // refused.
        if (drawingName == text) return ParseSvgPath(data);
        known += fmt::format(", {}", drawingName);
    }
    throw std::invalid_argument(fmt::format("'{}' is neither SVG path data nor one of: {}", text, known));
}

Outline Fill(const std::vector<Stroke>& strokes) {
    Outline outline;
    for (const Stroke& stroke : strokes) outline.push_back(stroke.points);
    // Even-odd filling makes holes whichever way the strokes run. Open strokes are filled as if
    // closed.
    return Untangle(outline, FillRule::EvenOdd);
}

void Fit(std::vector<Stroke>& strokes, Vector2 size) {
    Extent extent;
    for (const Stroke& stroke : strokes) {
        for (Vector2 point : stroke.points) extent.Include({point, 0});
    }
    // A figure of 4 by 2 becomes 1 by 0.5 for size (1, 0), but is stretched to 1 by 1 for (1, 1).
    // The floors keep a figure without width or height from dividing by zero.
    const Vector2 scale = size.y > 0 ? size / glm::max(Vector2(extent.Size()), 1e-6f)
                                     : Vector2(size.x / std::max(extent.Longest(), 1e-6f));
    for (Stroke& stroke : strokes) {
        for (Vector2& point : stroke.points) point = (point - Vector2(extent.Centre())) * scale;
    }
}

}
