/*
 * Parses the one-line notation of a rectangle into anchors, pivot, offset and size. Parse splits
 * the text at white space, takes out the optional words, and then reads either margins or an
 * anchor with lengths by position. The helpers signal bad input by an empty result or false, which
 * Parse turns into a message.
 */
#include "engine/ui/layout/RectNotation.h"

#include <charconv>
#include <optional>
#include <span>
#include <sstream>
#include <vector>

namespace Corvane::Engine {
namespace {

using Words = std::span<const std::string>;

std::optional<float> ParseNumber(std::string_view word) {
    // from_chars takes no plus sign, which 100%+20 needs.
    if (word.starts_with('+')) word.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be a number, so 12px is refused.
    return error == std::errc() && end == word.data() + word.size() ? std::optional(value) : std::nullopt;
}

std::optional<Vector2> ParseAnchor(std::string_view word) {
    constexpr std::string_view names[] = {"bottom-left", "bottom",   "bottom-right", "left",     "center",
                                          "right",       "top-left", "top",          "top-right"};
    // The names run in rows from the bottom up, so the index gives the fractions: top is 7, which
    // makes (0.5, 1). An unknown name yields 9.
    const auto index = std::ranges::find(names, word) - std::begin(names);
    return index < 9 ? std::optional(Vector2(index % 3, index / 3) * 0.5f) : std::nullopt;
}

bool ReadMargins(Words words, RectNotation& rect) {
    if (words.empty()) return true;
    if (words.size() == 3 || words.size() > 4) return false;
    float margins[4];
    for (size_t side = 0; side < 4; ++side) {
        // Repeats the words given: one serves all sides, and two alternate as vertical and
        // horizontal.
        const std::optional<float> margin = ParseNumber(words[side % words.size()]);
        if (!margin) return false;
        margins[side] = *margin;
    }
    const auto [top, right, bottom, left] = margins;
    rect.sizeDelta = {-left - right, -bottom - top};
    // The pivot is central, so the offset is that of the centre. Margins 10 20 30 40 give a size
    // of (-60, -40) and an offset of (10, 10); in a frame 200 wide that spans 40 to 180.
    rect.anchoredPosition = Vector2(left - right, bottom - top) * 0.5f;
    return true;
}

bool ReadLength(std::string_view word, int axis, float anchor, RectNotation& rect) {
    std::optional<float> percent = 0, units = 0;
    const size_t sign = word.find('%');
    if (word == "auto") {
        // The anchors meet and the size stays 0 until the layout fills it in.
        rect.fit[axis] = true;
    } else if (sign == word.npos) {
        units = ParseNumber(word);
    } else {
        percent = ParseNumber(word.substr(0, sign));
        if (sign + 1 < word.size()) units = ParseNumber(word.substr(sign + 1));
    }
    if (!percent || !units) return false;
    // Spreads the percentage around the anchor so that the free part splits in its proportion: 50%
    // gives 0.25 to 0.75 at the center, and 0.5 to 1 at the right.
    rect.anchorMin[axis] = anchor * (1 - *percent / 100);
    rect.anchorMax[axis] = rect.anchorMin[axis] + *percent / 100;
    rect.sizeDelta[axis] = *units;
    return true;
}

}

tl::expected<RectNotation, std::string> RectNotation::Parse(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);

    RectNotation rect;
    // Taken out first, wherever it stands, so that the rest can be read by position.
    rect.free = std::erase(words, "free") > 0;
    if (!words.empty() && words.front() == "fill") {
        if (!ReadMargins(Words(words).subspan(1), rect))
            return tl::unexpected<std::string>("'fill' takes 0, 1, 2 or 4 margins");
        return rect;
    }

    const std::optional<Vector2> anchor = words.empty() ? std::nullopt : ParseAnchor(words.front());
    if (!anchor)
        return tl::unexpected<std::string>(
            "it starts with fill, center, top, bottom, left, right, top-left or the like");
    // Unless stated otherwise, the pivot is the anchor, so a rectangle at the top right touches
    // that corner with its own.
    std::optional<Vector2> pivot = anchor;
    if (words.size() > 2 && words[words.size() - 2] == "pivot") {
        pivot = ParseAnchor(words.back());
        // Removes the pivot clause before the words are counted, or its two words would pass for x
        // and y.
        words.resize(words.size() - 2);
    }
    if (!pivot) return tl::unexpected<std::string>("'pivot' takes an anchor, such as center");
    rect.pivot = *pivot;

    if (words.size() != 3 && words.size() != 5)
        return tl::unexpected<std::string>("the anchor is followed by width and height, and perhaps x and y");
    for (int axis = 0; axis < 2; ++axis) {
        if (!ReadLength(words[1 + axis], axis, (*anchor)[axis], rect))
            return tl::unexpected<std::string>("a length looks like 140, 50%, 100%-80 or auto");
        const std::optional<float> offset = words.size() == 5 ? ParseNumber(words[3 + axis]) : 0;
        if (!offset) return tl::unexpected<std::string>("x and y are numbers");
        rect.anchoredPosition[axis] = *offset;
    }
    return rect;
}

}
