#pragma once

#include "engine/core/Log.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Engine {

/// A line of a content file.
struct SourceLocation {
    /// Interned, so it lasts as long as the process.
    const std::string* file = nullptr;
    int line = 0;

    static SourceLocation In(std::string_view file, int line);
    /// "kitchen/Tin.yaml:12"
    std::string ToString() const;

    /// Logs an error that names this place. Any such error fails the bake.
    template <class... Args> void Error(fmt::format_string<Args...> format, Args&&... args) const {
        Log::Error("{}: {}", ToString(), fmt::format(format, std::forward<Args>(args)...));
    }
};

/// A piece of content as it was written: text, a list or an ordered map, and where it came from. Numbers stay text
/// until a field asks for one.
struct Value {
    enum class Kind : uint8_t { Null, Text, List, Map };

    Kind kind = Kind::Null;
    /// Its key, when it is in a map.
    std::string key;
    std::string text;
    /// The elements of a list or the entries of a map.
    std::vector<Value> items;
    SourceLocation location;

    static Value Text(std::string text, SourceLocation location = {}) {
        return {.kind = Kind::Text, .text = std::move(text), .location = location};
    }
    template <class T> static Value Of(const T& numberOrText) { return Text(fmt::format("{}", numberOrText)); }
    static Value List(std::vector<Value> items = {}) { return {.kind = Kind::List, .items = std::move(items)}; }
    static Value Map(SourceLocation location = {}) { return {.kind = Kind::Map, .location = location}; }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    /// Null when this is no map or lacks the key.
    const Value* Find(std::string_view name) const;
    Value* Find(std::string_view name);
    /// A null value when the key is missing.
    const Value& operator[](std::string_view name) const;
    /// Replaces the entry, or appends it. A null value becomes a map.
    Value& Set(std::string name, Value value);
    /// Removes the entry and returns it; a null value when there was none.
    Value Take(std::string_view name);

    /// Nothing unless it is text that is wholly a number.
    std::optional<double> AsNumber() const;

    /// The binary form that bundles hold. Without locations it depends on the content alone.
    std::string Encode(bool withLocations = true) const;
    /// Throws `Error` on bytes that are not such a form.
    static Value Decode(std::string_view bytes);
};

/// " Did you mean 'X'?" for the nearest of `names`; empty when there are none.
std::string Suggestion(std::string_view wrong, std::span<const std::string> names);

}
