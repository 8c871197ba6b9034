#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Corvane::Project {

/// A large array in a record. Its JSON is one base64 text of the elements, little-endian and with nothing around them.
class SerializableDataStream {
public:
    static void Reflect(TypeBuilder<SerializableDataStream>& type);

    virtual ~SerializableDataStream() = default;
    virtual std::vector<uint8_t> Serialize() const = 0;
    /// Bytes at the end that don't fill an element are ignored.
    virtual void Deserialize(std::span<const uint8_t> payload) = 0;
};

enum class ArrayPrecision { Full, Half };

template <class T, ArrayPrecision Precision = ArrayPrecision::Full>
class SerializableArray final : public SerializableDataStream {
public:
    static void Reflect(TypeBuilder<SerializableArray>& type);

    SerializableArray() = default;
    SerializableArray(std::vector<T> data) : data(std::move(data)) {}

    std::vector<uint8_t> Serialize() const override;
    void Deserialize(std::span<const uint8_t> payload) override;

    void CopyFrom(std::span<const T> source) { data.assign(source.begin(), source.end()); }
    /// Logs an error and copies nothing if the target is shorter.
    void CopyTo(std::span<T> target) const;

    std::vector<T> data;
};

using SerializableByteArray = SerializableArray<uint8_t>;
using SerializableFloatArray = SerializableArray<float>;
using SerializableVector2Array = SerializableArray<Vector2>;
/// Writing fails for a value outside 0..65535.
using SerializableHalfIntArray = SerializableArray<int, ArrayPrecision::Half>;
using SerializableHalfVector3Array = SerializableArray<Vector3, ArrayPrecision::Half>;

}
