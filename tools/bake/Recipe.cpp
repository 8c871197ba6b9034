/*
 * Reads a `Value` through checks that throw by way of `Fail`, which puts the place and the key
 * before the message. Lists are read through `Items`, so a single value also works as a list of
 * one. Lookups by key go through `Find`, which notes the key in `asked`; after all reading,
 * `RejectUnknownKeys` compares the map with those notes. Copies of a recipe share their notes.
 */
#include "tools/bake/Recipe.h"

namespace Corvane::Bake {

const std::string& Recipe::Text() const {
    if (!Raw().IsText()) Fail("expected a word or text");
    return Raw().text;
}

float Recipe::Number() const {
    const auto number = Raw().AsNumber();
    // Written as a negation so that NaN, for which the comparison is false, is rejected along with
    // magnitudes from 1e9 up.
    if (!number || !(std::abs(*number) < 1e9)) Fail("expected a number");
    return static_cast<float>(*number);
}

float Recipe::Positive() const {
    if (Number() <= 0) Fail("expected a number above 0");
    return Number();
}

int Recipe::Count(int most) const {
    // Rounding comes before the check: with `most` at 8, 2.7 gives 3, while 0.2 gives 0 and fails.
    const int count = RoundToInt(Number());
    if (count < 1 || count > most) Fail(fmt::format("expected a count from 1 to {}", most));
    return count;
}

int Recipe::Choice(const std::vector<std::string_view>& names) const {
    const auto found = std::ranges::find(names, Text());
    if (found != names.end()) return static_cast<int>(found - names.begin());
    if (names.size() < 12) Fail(fmt::format("'{}' is not one of: {}", Text(), fmt::join(names, ", ")));
    Fail(fmt::format("'{}' is unknown.{}", Text(),
                     Suggestion(Text(), std::vector<std::string>(names.begin(), names.end()))));
}

std::vector<float> Recipe::Numbers(size_t least, size_t most) const {
    std::vector<float> numbers;
    for (const Recipe& item : Items()) numbers.push_back(item.Number());
    if (numbers.size() >= least && numbers.size() <= most) return numbers;
    Fail(least == most ? fmt::format("expected {} numbers", least)
                       : fmt::format("expected {} to {} numbers", least, most));
}

Vector3 Recipe::Point() const {
    const std::vector<float> numbers = Numbers(2, 3);
    return {numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0};
}

Vector3 Recipe::Size() const {
    // One number fills all three axes: 2 becomes (2, 2, 2).
    if (!IsList()) return Vector3(Positive());
    if (std::ranges::min(Numbers(3, 3)) <= 0) Fail("expected three numbers above 0");
    return Point();
}

std::vector<Color> Recipe::Colors() const {
    std::vector<Color> colors;
    for (const Recipe& item : Items()) {
        const auto color = Color::FromHex(item.Raw().text);
        if (!color) item.Fail("expected a colour such as \"#F0527A\", in quotes");
        colors.push_back(*color);
    }
    // Only an empty list gets here without a colour, so callers can rely on at least one.
    if (colors.empty()) Fail("expected a colour");
    return colors;
}

std::vector<Recipe> Recipe::Items() const {
    // The single item is a copy of this recipe and shares its `asked`, so keys read through it
    // count here too.
    return IsList() ? std::vector<Recipe>(Raw().items.begin(), Raw().items.end()) : std::vector{*this};
}

std::vector<std::pair<std::string, Recipe>> Recipe::Entries() const {
    if (!IsMap()) Fail("expected a map");
    std::vector<std::pair<std::string, Recipe>> entries;
    for (const Value& entry : Raw().items) entries.emplace_back(entry.key, entry);
    return entries;
}

std::optional<Recipe> Recipe::Find(std::string_view key) const {
    if (!asked->contains(key)) asked->emplace(key);
    const Value* found = Raw().Find(key);
    // The child starts with notes of its own, so a nested map needs its own `RejectUnknownKeys`,
    // called on the recipe that did the reading or a copy of it.
    return found ? std::optional(Recipe(*found)) : std::nullopt;
}

Recipe Recipe::Get(std::string_view key) const {
    const auto found = Find(key);
    if (!found) Fail(fmt::format("'{}' is missing", key));
    return *found;
}

std::vector<Recipe> Recipe::List(std::string_view key) const {
    const auto found = Find(key);
    return found ? found->Items() : std::vector<Recipe>();
}

float Recipe::Number(std::string_view key, float fallback, float min, float max) const {
    const auto found = Find(key);
    if (!found) return fallback;
    // Both limits are themselves allowed. The fallback is returned unchecked and may lie outside
    // them.
    if (found->Number() < min || found->Number() > max)
        found->Fail(fmt::format("expected a number from {} to {}", min, max));
    return found->Number();
}

bool Recipe::Flag(std::string_view key) const {
    const auto found = Find(key);
    // The position is the answer: `false` is 0 and `true` is 1. A missing key is false, and any
    // other word throws.
    return found && found->Choice({"false", "true"});
}

void Recipe::RejectUnknownKeys() const {
    if (!IsMap()) return;
    for (const Value& entry : Raw().items) {
        if (asked->contains(entry.key)) continue;
        const std::vector<std::string> known(asked->begin(), asked->end());
        // Suggestions come from the keys asked for so far, so a call before the reading is done
        // would reject keys that are still to be read.
        Recipe(entry).Fail(fmt::format("this key means nothing here.{}", Suggestion(entry.key, known)));
    }
}

void Recipe::Fail(std::string_view message) const {
    const std::string key = Raw().key.empty() ? "" : Raw().key + ": ";
    throw RecipeError(fmt::format("{}: {}{}", Raw().location.ToString(), key, message));
}

}
