/*
 * Holds JSON values in a variant whose index is their kind. Objects are plain vectors of entries,
 * so lookups are linear and the order is kept; Find underlies Set, which is how keys stay
 * distinct.
 */
#include "framework/core/json/JsonValue.h"

#include <algorithm>
#include <array>

namespace Corvane::Framework {

std::string_view ToString(JsonKind kind) {
    // The names, JsonKind and the variant's alternatives must stay in the same order.
    static constexpr std::array names{"Null", "Boolean", "Int64", "Double", "String", "Array", "Object"};
    return names.at(static_cast<size_t>(kind));
}

JsonValue::JsonValue() = default;
JsonValue::JsonValue(bool value) : data(value) {}
JsonValue::JsonValue(int value) : data(int64_t{value}) {}
JsonValue::JsonValue(int64_t value) : data(value) {}
JsonValue::JsonValue(double value) : data(value) {}
JsonValue::JsonValue(std::string value) : data(std::move(value)) {}
// Without this overload a literal would turn into a bool, as a pointer converts to that before it
// does to std::string.
JsonValue::JsonValue(const char* value) : data(std::string(value)) {}
JsonValue::JsonValue(Array elements) : data(std::move(elements)) {}
JsonValue::JsonValue(Object entries) : data(std::move(entries)) {}

double JsonValue::AsDouble() const {
    // An Int64 beyond 2^53 may be rounded.
    return Kind() == JsonKind::Int64 ? static_cast<double>(AsInt64()) : std::get<double>(data);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    const Object& entries = AsObject();
    const auto found = std::ranges::find(entries, key, &Entry::key);
    return found == entries.end() ? nullptr : &found->value;
}

JsonValue* JsonValue::Find(std::string_view key) {
    return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

void JsonValue::Set(std::string key, JsonValue value) {
    // Set on a value that is not an object finds nothing and then throws in AsObject.
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
    } else {
        AsObject().push_back({std::move(key), std::move(value)});
    }
}

void JsonValue::Remove(std::string_view key) {
    std::erase_if(AsObject(), [key](const Entry& entry) { return entry.key == key; });
}

bool JsonValue::operator==(const JsonValue& other) const {
    // Kinds count as well, so the Int64 1 differs from the Double 1.0, and so does the order of an
    // object's entries.
    return data == other.data;
}

}
