/*
 * Holds a mesh's triangles and reads them from a payload, which gives either whole data or a
 * change that waits for the mesh it applies to. Writes after construction go through `Edit`, which
 * raises the version and drops the cached bounds, so both follow the data.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/render/private/GpuMesh.h"

namespace Corvane::Engine {

void Mesh::Reflect(TypeBuilder<Mesh>& type) {
    type.Base<Asset>().Field("translations", &Mesh::translations).Field("isChange", &Mesh::isChange);
}

Mesh::Mesh() = default;
Mesh::Mesh(MeshData data) : data(std::move(data)) {}
Mesh::~Mesh() = default;

void Mesh::ReadPayload(std::string payload) {
    const std::span bytes(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    if (isChange) {
        change = MeshChange::Decode(bytes);
        if (!change) throw Error("The triangles of {} are damaged", Describe());
        return;
    }
    auto decoded = MeshData::Decode(bytes);
    if (!decoded) throw Error("The triangles of {} are damaged", Describe());
    Edit() = std::move(*decoded);
}

MeshData& Mesh::Edit() {
    // This happens at the call, not at the write, so changes made through a reference kept from an
    // earlier call go unnoticed.
    ++version;
    bounds.reset();
    return data;
}

const Bounds& Mesh::LocalBounds() const {
    if (!bounds) bounds = data.CalculateBounds();
    return *bounds;
}

Ref<Mesh> Mesh::Copy() const {
    return MakeAsset<Mesh>(data);
}

Ref<Mesh> Mesh::InLanguage(std::string_view language) {
    auto* translated = dynamic_cast<Mesh*>(translations.For(*this, language));
    if (!translated) return Ref<Mesh>(this);
    if (translated->change) {
        try {
            translated->Edit() = translated->change->ApplyTo(data);
        } catch (const ArgumentError& error) {
            Log::Error("{} in {}: {}", translated->Describe(), language, error.what());
            translated->Edit() = data;
        }
        // Dropped after a failure too, so the error is logged once and later calls return the
        // copied base shape.
        translated->change.reset();
    }
    return Ref<Mesh>(translated);
}

}
