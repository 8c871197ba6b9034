#pragma once

#include "engine/core/Math.h"
#include "engine/core/reflection/Value.h"

#include <memory>
#include <set>

namespace Corvane::Bake {

using namespace Engine;

/// A fault in a recipe. Its text starts with the file and line.
struct RecipeError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Reads content whose keys depend on one another, as a model's or a sound's do. It remembers which keys were asked
/// for, so that one that would have no effect is an error. Whatever doesn't fit throws `RecipeError`.
class Recipe {
public:
    /// The value must outlive the recipe.
    explicit Recipe(const Value& value) : value(value) {}

    bool IsList() const { return value.get().IsList(); }
    bool IsMap() const { return value.get().IsMap(); }
    bool IsNumber() const { return value.get().AsNumber().has_value(); }
    const Value& Raw() const { return value; }

    // This value.

    const std::string& Text() const;
    float Number() const;
    float Positive() const;
    /// Rounded, from 1 to `most`.
    int Count(int most) const;
    /// Its position among the names.
    int Choice(const std::vector<std::string_view>& names) const;
    std::vector<float> Numbers(size_t least, size_t most) const;
    /// [x, y] or [x, y, z].
    Vector3 Point() const;
    /// One number or [x, y, z], all above 0.
    Vector3 Size() const;
    /// One colour or a list of them.
    std::vector<Color> Colors() const;
    /// A list's elements; anything else is a list of one.
    std::vector<Recipe> Items() const;
    std::vector<std::pair<std::string, Recipe>> Entries() const;

    // Its keys. What is no map has none.

    /// Does not count as asking for the key.
    bool Has(std::string_view key) const { return value.get().Find(key); }
    std::optional<Recipe> Find(std::string_view key) const;
    Recipe Get(std::string_view key) const;
    /// The key's `Items`; none when it is missing.
    std::vector<Recipe> List(std::string_view key) const;
    float Number(std::string_view key, float fallback, float min = -Infinity, float max = Infinity) const;
    bool Flag(std::string_view key) const;
    /// Call it once everything has been read.
    void RejectUnknownKeys() const;

    [[noreturn]] void Fail(std::string_view message) const;
    /// Runs a parser, blaming this value for any `std::invalid_argument`.
    template <class Parse> auto Checked(Parse parse) const {
        try {
            return parse();
        } catch (const std::invalid_argument& error) {
            Fail(error.what());
        }
    }

private:
    std::reference_wrapper<const Value> value;
    std::shared_ptr<std::set<std::string, std::less<>>> asked = std::make_shared<std::set<std::string, std::less<>>>();
};

}
