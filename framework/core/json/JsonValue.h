#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane::Framework {

enum class JsonKind { Null, Boolean, Int64, Double, String, Array, Object };

/// The kind's name as it appears in messages.
std::string_view ToString(JsonKind kind);

/// One JSON value. Texts are UTF-8; an object keeps its keys in insertion order, each key once.
class JsonValue {
public:
    struct Entry;
    using Array = std::vector<JsonValue>;
    using Object = std::vector<Entry>;

    JsonValue();
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(int64_t value);
    JsonValue(double value);
    JsonValue(std::string value);
    JsonValue(const char* value);
    JsonValue(Array elements);
    /// The entries' keys must be distinct.
    JsonValue(Object entries);

    JsonKind Kind() const { return static_cast<JsonKind>(data.index()); }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsNumber() const { return Kind() == JsonKind::Int64 || Kind() == JsonKind::Double; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsObject() const { return Kind() == JsonKind::Object; }

    // Each of these throws when the value is of another kind.
    bool AsBool() const { return std::get<bool>(data); }
    int64_t AsInt64() const { return std::get<int64_t>(data); }
    /// Either kind of number.
    double AsDouble() const;
    const std::string& AsString() const { return std::get<std::string>(data); }
    const Array& AsArray() const { return std::get<Array>(data); }
    Array& AsArray() { return std::get<Array>(data); }
    const Object& AsObject() const { return std::get<Object>(data); }
    Object& AsObject() { return std::get<Object>(data); }

    /// The value under `key`; null when there is none or this is not an object.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    /// Replaces the entry in place, or appends it.
    void Set(std::string key, JsonValue value);
    void Remove(std::string_view key);

    bool operator==(const JsonValue& other) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> data;
};

struct JsonValue::Entry {
    std::string key;
    JsonValue value;

    bool operator==(const Entry&) const = default;
};

}
