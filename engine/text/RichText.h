#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Engine {

/// What the tags around a character did to it.
struct CharacterStyle {
    std::optional<Color> color;
    float alpha = 1;
    float scale = 1;
    bool bold = false;
    bool italic = false;

    bool operator==(const CharacterStyle&) const = default;
};

/// Characters in reading order, each with its style.
///
/// Tags: `<b>`, `<i>`, `<color=#F0527A>`, `<alpha=#80>`, `<size=150%>`, `<br>` and `<noparse>`.
/// Anything else in angle brackets is shown as it stands.
struct RichText {
    std::u32string characters;
    std::vector<CharacterStyle> styles;

    static RichText Parse(std::string_view markup);
    static RichText Literal(std::string_view text);

    /// Markup that shows `text` as it stands, for putting a player's words into a sentence that has tags.
    static std::string Escape(std::string_view text);
};

}
