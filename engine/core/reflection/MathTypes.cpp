/*
 * Describes the maths types to reflection and gives vectors, rotations and colours short notations
 * in content. A parser that returns false leaves the value to be read through the fields in the
 * usual way. Parsers build on each other: a rotation reads its angles as a `Vector3`, and a
 * `Color32` is read as a `Color`.
 */
#include "engine/core/reflection/MathTypes.h"

#include "engine/core/reflection/ValueReader.h"

namespace Corvane::Engine {
namespace {

template <int N, class T> void ReflectVector(TypeBuilder<glm::vec<N, T>>& type, const char* name) {
    using V = glm::vec<N, T>;
    type.Name(name).Field("x", &V::x).Field("y", &V::y);
    if constexpr (N > 2) type.Field("z", &V::z);
    if constexpr (N > 3) type.Field("w", &V::w);
    type.Parser([](ValueReader& reader, const Value& value, V& vector) {
        if (value.IsText()) vector = V(reader.Get<T>(value));
        // The text `2` gives a `Vector3` of (2, 2, 2). A list of exactly N returns false and is
        // read into the fields as usual; any other length is an error.
        if (!value.IsList() || value.items.size() == N) return value.IsText();
        value.location.Error("expected {} numbers, found {}", N, value.items.size());
        return true;
    });
}

bool ParseColor(ValueReader& reader, const Value& value, Color& color) {
    // The first item may itself be in any colour notation; the second replaces its alpha.
    if (value.IsList() && value.items.size() == 2) {
        color = reader.Get<Color>(value.items[0]).WithAlpha(reader.Get<float>(value.items[1]));
        return true;
    }
    // Null is judged like text, so that a refusal carries the reminder about quotes.
    if (!value.IsText() && !value.IsNull()) return false;
    const auto parsed = Color::FromHex(value.text);
    if (!parsed) value.location.Error("expected a colour such as \"#F0527A\", in quotes, found '{}'", value.text);
    color = parsed.value_or(color);
    return true;
}

}

void Reflect(TypeBuilder<Vector2>& type) {
    ReflectVector(type, "Vector2");
}

void Reflect(TypeBuilder<Vector3>& type) {
    ReflectVector(type, "Vector3");
}

void Reflect(TypeBuilder<Vector4>& type) {
    ReflectVector(type, "Vector4");
}

void Reflect(TypeBuilder<Vector2Int>& type) {
    ReflectVector(type, "Vector2Int");
}

void Reflect(TypeBuilder<Vector3Int>& type) {
    ReflectVector(type, "Vector3Int");
}

void Reflect(TypeBuilder<Quaternion>& type) {
    type.Name("Quaternion").Field("x", &Quaternion::x).Field("y", &Quaternion::y);
    type.Field("z", &Quaternion::z).Field("w", &Quaternion::w);
    type.Parser([](ValueReader& reader, const Value& value, Quaternion& rotation) {
        // Takes three angles only, as `Vector3` refuses other lengths. A map returns false, so the
        // four components can still be given by name.
        if (value.IsList()) rotation = FromEuler(reader.Get<Vector3>(value));
        return value.IsList();
    });
}

void Reflect(TypeBuilder<Color>& type) {
    type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a).Parser(ParseColor);
}

void Reflect(TypeBuilder<Color32>& type) {
    type.Field("r", &Color32::r).Field("g", &Color32::g).Field("b", &Color32::b).Field("a", &Color32::a);
    type.Parser([](ValueReader& reader, const Value& value, Color32& color) {
        // Channels in a list are therefore on the scale of `Color`, not of `Color32`.
        color = Color32::From(reader.Get<Color>(value));
        return true;
    });
}

void Reflect(TypeBuilder<Rect>& type) {
    type.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

void Reflect(TypeBuilder<Bounds>& type) {
    type.Field("center", &Bounds::center).Field("size", &Bounds::size);
}

}
