/*
 * Reads the values that have no parts of their own, choosing by the target's type and throwing
 * when the JSON kind does not suit it. ReadJsonScalar is the entry; enumerations given as numbers
 * share the range check of ReadInteger.
 */
#include "framework/core/json/JsonReader.h"

#include "framework/core/json/JsonText.h"
#include "framework/core/text/Strings.h"

#include <cmath>

namespace Corvane::Framework {
namespace {

using ValueTypes::As;

void Expect(bool fits, std::string_view expected, const JsonValue& json) {
    if (!fits) throw JsonMismatch("PrimitiveConverter", expected, json);
}

void ReadInteger(const JsonValue& json, const ValueType& type, void* into) {
    Expect(json.IsNumber(), "number", json);
    // Fractions are rounded, by default with halves going to the even number: 2.5 gives 2 and 3.5
    // gives 4.
    const double rounded = std::nearbyint(json.AsDouble());
    const bool isWhole = json.Kind() == JsonKind::Int64;
    // An Int64 skips the double, which is exact only up to 2^53. The test is negated so that NaN
    // fails it too, and it must come before the cast, which is undefined outside the range.
    if ((!isWhole && !(std::abs(rounded) < 0x1p63)) ||
        !type.setInteger(into, isWhole ? json.AsInt64() : int64_t(rounded))) {
        throw JsonError("{} is out of range for {}", PrintJson(json), ShortTypeName(*type.id));
    }
}

void ReadEnum(const JsonValue& json, const ValueType& type, void* into) {
    if (json.IsNumber()) return ReadInteger(json, type, into);
    if (!json.IsString()) throw JsonMismatch("EnumConverter", "String", json);
    int64_t bits = 0;
    for (const std::string& name : Split(json.AsString(), ',')) {
        // Flags with no bit set can be written as an empty text, which reads back as 0.
        if (name.empty() && type.enumeration().isFlags) continue;
        const auto member = type.enumeration().ValueOf(Trim(name));
        if (!member) throw JsonError("Cannot find enum name {} on type {}", name, DottedTypeName(*type.id));
        // Names are combined bit by bit: "A,B" with the values 1 and 2 gives 3, and two names for
        // the same value change nothing.
        bits |= *member;
    }
    type.setInteger(into, bits);
}

}

void ReadJsonScalar(const JsonValue& json, const ValueType& type, void* into) {
    if (type.kind == ValueKind::Enum) return ReadEnum(json, type, into);
    if (type.kind == ValueKind::Bool) {
        Expect(json.Kind() == JsonKind::Boolean, "Boolean", json);
        As<bool>(into) = json.AsBool();
    } else if (type.kind == ValueKind::String) {
        Expect(json.IsString(), "String", json);
        As<std::string>(into) = json.AsString();
    } else if (*type.id == typeid(char)) {
        Expect(json.IsString(), "String", json);
        As<char>(into) = json.AsString()[0];
    } else if (type.kind == ValueKind::Integer) {
        ReadInteger(json, type, into);
    } else if (type.kind == ValueKind::Float) {
        As<float>(into) = JsonToFloat(json);
    } else {
        Expect(json.IsNumber(), "number", json);
        As<double>(into) = json.AsDouble();
    }
}

}
