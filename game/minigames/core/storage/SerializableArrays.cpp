/*
 * Stores large arrays as one base64 text in JSON and reads them back. The converter on the base
 * class handles the text and calls the virtual Serialize and Deserialize, which pass each element
 * through Pack and Unpack. The type that Pack returns sets how many bytes an element takes, so
 * both directions must agree on it.
 */
#include "game/minigames/core/storage/SerializableArrays.h"

#include "engine/core/Reflection.h"
#include "engine/core/data/Base64.h"
#include "engine/core/math/Half.h"
#include "framework/core/json/JsonMarks.h"

#include <bit>

namespace Corvane::Project {

namespace {

static_assert(std::endian::native == std::endian::little, "Payloads are copied as they lie in memory");

using HalfVector3 = std::array<uint16_t, 3>;

// An element as it is stored, and back.
template <class T> T Pack(T value) {
    // Overload resolution, not Precision, picks the stored form: int and Vector3 have their own
    // Pack, and other types are stored unchanged.
    return value;
}
template <class T> T Unpack(T value) {
    // A stored uint16_t also comes through here and widens to int when it is assigned.
    return value;
}

uint16_t Pack(int value) {
    // Without this check the cast would wrap: 65536 would be stored as 0 and -1 as 65535.
    if (value < 0 || value > 0xFFFF) throw JsonError("{} does not fit in 16 bits", value);
    return uint16_t(value);
}

HalfVector3 Pack(Vector3 value) {
    return {FloatToHalf(value.x), FloatToHalf(value.y), FloatToHalf(value.z)};
}

Vector3 Unpack(HalfVector3 value) {
    return {HalfToFloat(value[0]), HalfToFloat(value[1]), HalfToFloat(value[2])};
}

}

void SerializableDataStream::Reflect(TypeBuilder<SerializableDataStream>& type) {
    type.Mark(JsonConverter::For<SerializableDataStream>(
        [](const SerializableDataStream& array) { return JsonValue(ToBase64(array.Serialize())); },
        [](const JsonValue& json, SerializableDataStream& array) {
            // JSON that is no string and text that does not decode both end up as nullopt, so one
            // check rejects them before the array is touched.
            const auto payload = json.IsString() ? FromBase64(json.AsString()) : std::nullopt;
            if (!payload) throw JsonError("Data is not a base64 string!");
            array.Deserialize(*payload);
        }));
}

template <class T, ArrayPrecision Precision>
void SerializableArray<T, Precision>::Reflect(TypeBuilder<SerializableArray>& type) {
    type.template Base<SerializableDataStream>().Field("data", &SerializableArray::data).Shorthand();
}

template <class T, ArrayPrecision Precision> std::vector<uint8_t> SerializableArray<T, Precision>::Serialize() const {
    using Packed = decltype(Pack(T()));
    // Three Vector3 elements take 18 bytes, six for each.
    std::vector<uint8_t> payload(data.size() * sizeof(Packed));
    for (size_t i = 0; i < data.size(); ++i) {
        const Packed packed = Pack(data[i]);
        // Copying bytes avoids any demand on the alignment of the buffer.
        std::memcpy(&payload[i * sizeof(Packed)], &packed, sizeof(Packed));
    }
    return payload;
}

template <class T, ArrayPrecision Precision>
void SerializableArray<T, Precision>::Deserialize(std::span<const uint8_t> payload) {
    using Packed = decltype(Pack(T()));
    // The division rounds down: 14 bytes of half vectors give two elements.
    data.resize(payload.size() / sizeof(Packed));
    for (size_t i = 0; i < data.size(); ++i) {
        Packed packed;
        std::memcpy(&packed, &payload[i * sizeof(Packed)], sizeof(Packed));
        data[i] = Unpack(packed);
    }
}

template <class T, ArrayPrecision Precision> void SerializableArray<T, Precision>::CopyTo(std::span<T> target) const {
    if (target.size() < data.size()) return Log::Error("Array to copy to is smaller size than the source array!");
    // In a longer target, the elements after the copied ones keep their values.
    std::ranges::copy(data, target.begin());
}

// The template bodies are in this source file, so an element type used elsewhere needs its
// instantiation here to link.
template class SerializableArray<uint8_t>;
template class SerializableArray<float>;
template class SerializableArray<Vector2>;
template class SerializableArray<int, ArrayPrecision::Half>;
template class SerializableArray<Vector3, ArrayPrecision::Half>;

}
