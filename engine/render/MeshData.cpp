#include "engine/render/MeshData.h"

#include "engine/core/Error.h"

namespace Corvane::Engine {
namespace {

/// Visits every list of plain values, in the order they are stored.
void ForEachList(auto& mesh, auto visit) {
    visit(mesh.positions);
    visit(mesh.normals);
    visit(mesh.colors);
    visit(mesh.finishes);
    visit(mesh.uvs);
    visit(mesh.uvs2);
    visit(mesh.boneWeights);
    visit(mesh.indices);
    visit(mesh.subMeshes);
    visit(mesh.bindPoses);
}

}

MeshData MeshData::Quad() {
    return {.positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
            .normals = std::vector(4, Vector3(0, 0, -1)),
            .uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
            .indices = {0, 1, 2, 0, 2, 3}};
}

SubMesh MeshData::GetSubMesh(int index) const {
    if (index < 0 || index >= SubMeshCount()) throw ArgumentError("The mesh has no sub-mesh {}", index);
    return subMeshes.empty() ? SubMesh{0, uint32_t(indices.size())} : subMeshes[index];
}

void MeshData::Clear() {
    ForEachList(*this, [](auto& list) { list.clear(); });
    blendShapes.clear();
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vector3());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vector3 face = Cross(positions.at(b) - positions.at(a), positions.at(c) - positions.at(a));
        for (const uint32_t corner : {a, b, c}) normals[corner] += face;
    }
    // Not `Normalized`: the faces of a fine mesh are smaller than its threshold.
    for (Vector3& normal : normals) {
        const float length = Length(normal);
        normal = length > 1e-18f ? normal / length : Axis::Up;
    }
}

Bounds MeshData::CalculateBounds() const {
    if (positions.empty()) return {};
    Vector3 min = positions[0], max = min;
    for (const Vector3& position : positions) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    return Bounds::FromMinMax(min, max);
}

std::optional<std::string> MeshData::FindFault() const {
    const size_t count = positions.size();
    for (const size_t size :
         {normals.size(), colors.size(), finishes.size(), uvs.size(), uvs2.size(), boneWeights.size()}) {
        if (size != 0 && size != count) return fmt::format("a list has {} entries for {} vertices", size, count);
    }
    for (const BlendShape& shape : blendShapes) {
        if (shape.deltas.size() != count) return fmt::format("blend shape '{}' doesn't match the vertices", shape.name);
    }
    if (indices.size() % 3 != 0) return "the indices don't make whole triangles";
    if (!indices.empty() && std::ranges::max(indices) >= count) return "an index is beyond the vertices";
    for (const SubMesh& part : subMeshes) {
        if (size_t(part.firstIndex) + part.indexCount > indices.size()) return "a sub-mesh is beyond the indices";
    }
    return {};
}

std::vector<uint8_t> MeshData::Encode() const {
    std::vector<uint8_t> bytes;
    const auto append = [&](const void* data, size_t size) {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    };
    const auto write = [&](const auto& list) {
        const auto count = uint32_t(list.size());
        append(&count, sizeof(count));
        append(list.data(), count * sizeof(list[0]));
    };
    ForEachList(*this, write);
    for (const BlendShape& shape : blendShapes) {
        write(shape.name);
        write(shape.deltas);
    }
    return bytes;
}

std::optional<MeshData> MeshData::Decode(std::span<const uint8_t> bytes) {
    bool whole = true;
    const auto take = [&](void* into, size_t size) {
        if (size > 0) std::memcpy(into, bytes.data(), size);
        bytes = bytes.subspan(size);
    };
    const auto read = [&](auto& list) {
        uint32_t count = 0;
        if (!(whole &= bytes.size() >= sizeof(count))) return;
        take(&count, sizeof(count));
        if (!(whole &= bytes.size() >= count * sizeof(list[0]))) return;
        list.resize(count);
        take(list.data(), count * sizeof(list[0]));
    };
    MeshData mesh;
    ForEachList(mesh, read);
    while (whole && !bytes.empty()) {
        BlendShape& shape = mesh.blendShapes.emplace_back();
        read(shape.name);
        read(shape.deltas);
    }
    if (!whole || mesh.FindFault()) return {};
    return mesh;
}

}
