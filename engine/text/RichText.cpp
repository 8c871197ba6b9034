/*
 * Turns tagged text into characters that each carry a style. MarkupReader walks the decoded text
 * once, lets recognised tags change its current state, and stamps that state on each character it
 * adds. Colours and sizes nest through stacks, while bold, italic and alpha are single values.
 * Escape produces markup that Parse turns back into the plain text.
 */
#include "engine/text/RichText.h"

#include "engine/text/Unicode.h"

#include <algorithm>
#include <charconv>

namespace Corvane::Engine {
namespace {

// Counts both brackets, so at most 30 characters fit between them. It also bounds the search that
// each opening bracket starts.
constexpr size_t LongestTag = 32;

std::optional<unsigned> ParseNumber(std::string_view digits, int base) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Succeeds only if the whole text is a number: empty text, a sign, trailing characters and
    // values too large for unsigned all give nothing.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<Color> ParseTagColor(std::string_view text) {
    constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"black", "#000"}, {"white", "#FFF"}, {"red", "#F00"}, {"green", "#0F0"}, {"blue", "#00F"}, {"yellow", "#FF0"}};
    for (const auto& [name, digits] : names) {
        if (text == name) text = digits;
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);

    // Up to four digits mean one per channel, more mean two, so that 3, 4, 6 or 8 digits are
    // accepted. "#F80" gives 15 / 15, 8 / 15 and 0, with alpha left at 1.
    const size_t width = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * width && text.size() != 4 * width) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t channel = 0; channel * width < text.size(); ++channel) {
        const auto value = ParseNumber(text.substr(channel * width, width), 16);
        if (!value) return std::nullopt;
        channels[channel] = static_cast<float>(*value) / (width == 1 ? 15.0f : 255.0f);
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Serves a single Read, which moves the result out and leaves the tag state as the text ended.
class MarkupReader {
public:
    RichText Read(std::u32string_view markup) {
        for (size_t index = 0; index < markup.size(); ++index) {
            if (markup[index] == '<') {
                const size_t length = markup.substr(index, LongestTag).find('>');
                if (length != std::u32string_view::npos &&
                    Apply(Unicode::Encode(markup.substr(index + 1, length - 1)))) {
                    // Lands on the closing bracket, which the loop's own increment then steps
                    // over.
                    index += length;
                    continue;
                }
            }
            // Only this one character is taken as text, so a real tag right after a stray opening
            // bracket is still found.
            Add(markup[index]);
        }
        return std::move(result);
    }

private:
    void Add(char32_t character) {
        // Characters and styles grow together, which keeps them the same length.
        result.characters.push_back(character);
        result.styles.push_back({colors.empty() ? std::nullopt : std::optional(colors.back()), alpha,
                                 scales.empty() ? 1 : scales.back(), bold, italic});
    }

    /// False when the text between the brackets is no tag.
    bool Apply(std::string_view tag) {
        // Inside a verbatim stretch only its closing tag is recognised; outside one, that closing
        // tag is no tag and is shown.
        if (tag == (verbatim ? "/noparse" : "noparse")) {
            verbatim = !verbatim;
            return true;
        }
        if (verbatim) return false;

        if (tag == "b" || tag == "/b") {
            // A flag and not a count: the first closing tag ends bold however often it was opened.
            bold = tag == "b";
        } else if (tag == "i" || tag == "/i") {
            italic = tag == "i";
        } else if (tag == "br") {
            Add('\n');
        } else if (tag == "/color") {
            // A closing tag with nothing to close is swallowed, not shown.
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "/size") {
            if (!scales.empty()) scales.pop_back();
        } else {
            return ApplyWithValue(tag);
        }
        return true;
    }

    bool ApplyWithValue(std::string_view tag) {
        const size_t equals = tag.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view name = tag.substr(0, equals);
        std::string_view value = tag.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);

        if (name == "color") {
            const auto color = ParseTagColor(value);
            if (color) colors.push_back(*color);
            return color.has_value();
        }
        if (name == "alpha" && value.size() == 3 && value.front() == '#') {
            const auto level = ParseNumber(value.substr(1), 16);
            // Holds until the next alpha tag, since no closing tag exists for it: "#80" gives 128
            // / 255, about 0.5.
            if (level) alpha = static_cast<float>(*level) / 255;
            return level.has_value();
        }
        if (name == "size" && value.ends_with('%')) {
            const auto percent = ParseNumber(value.substr(0, value.size() - 1), 10);
            // Sizes replace each other and do not multiply: 150% inside 50% draws at 1.5. Clamping
            // keeps 0% from hiding the text.
            if (percent) scales.push_back(std::clamp(static_cast<float>(*percent) / 100, 0.1f, 10.0f));
            return percent.has_value();
        }
        return false;
    }

    RichText result;
    std::vector<Color> colors;
    std::vector<float> scales;
    float alpha = 1;
    bool bold = false;
    bool italic = false;
    bool verbatim = false;
};

}

RichText RichText::Parse(std::string_view markup) {
    return MarkupReader().Read(Unicode::Decode(markup));
}

RichText RichText::Literal(std::string_view text) {
    RichText literal{Unicode::Decode(text), {}};
    // Gives each character the default style, as readers of a RichText can expect one per
    // character.
    literal.styles.resize(literal.characters.size());
    return literal;
}

std::string RichText::Escape(std::string_view text) {
    // Each bracket is fenced on its own, so that the text cannot close the fence itself.
    std::string markup;
    // Inside the fence the bracket and the closing tag first read as one unknown tag, so the
    // bracket is shown and the closing tag is recognised next. Going byte by byte is fine in
    // UTF-8, where this byte never occurs within a longer character.
    for (char byte : text) markup += byte == '<' ? std::string("<noparse><</noparse>") : std::string(1, byte);
    return markup;
}

}
