/*
 * Stores shader inputs in a flat list that is searched by name hash and holds one entry per name.
 * Setters go through `Slot`, which adds a missing entry, while getters go through `Find` and
 * return zero or null without adding any.
 */
#include "engine/render/PropertyBlock.h"

#include "engine/core/AppStatic.h"

namespace Corvane::Engine {

void PropertyBlock::SetVectors(ShaderProperty name, std::span<const Vector4> values) {
    Slot(name).array.assign(values.begin(), values.end());
}

void PropertyBlock::SetMatrices(ShaderProperty name, std::span<const Matrix4> values) {
    std::vector<Vector4>& columns = Slot(name).array;
    // A new array replaces the old one instead of extending it. Each matrix takes four vectors, so
    // two matrices make eight.
    columns.clear();
    for (const Matrix4& matrix : values) columns.insert(columns.end(), {matrix[0], matrix[1], matrix[2], matrix[3]});
}

Vector4 PropertyBlock::GetVector(ShaderProperty name) const {
    const Entry* entry = Find(name);
    return entry ? entry->value : Vector4();
}

Ref<Texture> PropertyBlock::GetTexture(ShaderProperty name) const {
    const Entry* entry = Find(name);
    return entry ? entry->texture : nullptr;
}

void PropertyBlock::Remove(ShaderProperty name) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.name == name; });
}

void PropertyBlock::Merge(const PropertyBlock& other) {
    // The entry is replaced as a whole: if `other` has only a float under a name, a texture set
    // here under it is lost.
    for (const Entry& entry : other.entries) Slot(entry.name) = entry;
}

const PropertyBlock::Entry* PropertyBlock::Find(ShaderProperty name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? nullptr : &*found;
}

PropertyBlock::Entry& PropertyBlock::Slot(ShaderProperty name) {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? entries.emplace_back(name) : *found;
}

PropertyBlock& ShaderGlobals() {
    static AppStatic<PropertyBlock> globals;
    return *globals;
}

}
