#include "engine/render/Mesh.h"

#include "engine/core/Error.h"
#include "engine/render/private/GpuMesh.h"

namespace Corvane::Engine {

Mesh::Mesh() = default;
Mesh::Mesh(MeshData data) : data(std::move(data)) {}
Mesh::~Mesh() = default;

void Mesh::ReadPayload(std::string payload) {
    auto decoded = MeshData::Decode({reinterpret_cast<const uint8_t*>(payload.data()), payload.size()});
    if (!decoded) throw Error("The triangles of {} are damaged", Describe());
    Edit() = std::move(*decoded);
}

MeshData& Mesh::Edit() {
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

}
