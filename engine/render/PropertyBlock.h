#pragma once

#include "engine/core/Hash.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <span>
#include <vector>

namespace Corvane::Engine {

class Texture;

/// The name of a shader's input, such as "_BaseColor". Made from text wherever one is asked for.
struct ShaderProperty {
    uint64_t hash;

    constexpr ShaderProperty(std::string_view name) : hash(StableHash(name)) {}
    constexpr ShaderProperty(const char* name) : hash(StableHash(name)) {}
    ShaderProperty(const std::string& name) : hash(StableHash(name)) {}
    bool operator==(const ShaderProperty&) const = default;
};

/// Values for a shader's inputs. Names that the shader doesn't know are ignored; what is not set reads as zero.
class PropertyBlock {
public:
    struct Entry {
        ShaderProperty name;
        /// A float is in x.
        Vector4 value;
        /// An array of vectors, or the columns of matrices.
        std::vector<Vector4> array;
        Ref<Texture> texture;
    };

    void SetFloat(ShaderProperty name, float value) { Slot(name).value = {value, 0, 0, 0}; }
    void SetVector(ShaderProperty name, Vector4 value) { Slot(name).value = value; }
    /// The shader gets it as authored, in sRGB.
    void SetColor(ShaderProperty name, Color value) { Slot(name).value = value.ToVector(); }
    void SetTexture(ShaderProperty name, Ref<Texture> texture) { Slot(name).texture = std::move(texture); }
    void SetVectors(ShaderProperty name, std::span<const Vector4> values);
    void SetMatrices(ShaderProperty name, std::span<const Matrix4> values);
    void SetMatrix(ShaderProperty name, const Matrix4& value) { SetMatrices(name, {&value, 1}); }

    float GetFloat(ShaderProperty name) const { return GetVector(name).x; }
    Vector4 GetVector(ShaderProperty name) const;
    Color GetColor(ShaderProperty name) const { return Color::FromVector(GetVector(name)); }
    Ref<Texture> GetTexture(ShaderProperty name) const;

    bool Has(ShaderProperty name) const { return Find(name); }
    bool Empty() const { return entries.empty(); }
    void Remove(ShaderProperty name);
    void Clear() { entries.clear(); }
    /// Takes over every value of `other` and keeps the rest.
    void Merge(const PropertyBlock& other);
    /// Null when it is not set. Good until the block changes.
    const Entry* Find(ShaderProperty name) const;
    std::span<const Entry> Entries() const { return entries; }

private:
    Entry& Slot(ShaderProperty name);

    std::vector<Entry> entries;
};

/// The values that every shader sees unless its material or renderer sets them.
PropertyBlock& ShaderGlobals();

}
