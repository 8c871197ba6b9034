/*
 * Checks, measures and serialises plain triangle data, and works out and applies the difference
 * between two similar meshes. One visitor fixes the order of the lists for both writing and
 * reading, so the two agree on the byte layout. Decoding a full mesh ends with a consistency
 * check, whereas a decoded change is checked only when it is applied, because its indices refer to
 * the vertices of the whole.
 */
#include "engine/render/MeshData.h"

#include "engine/core/Error.h"

namespace Corvane::Engine {
namespace {

/// Visits every list of plain values, in the order they are stored.
void ForEachList(auto& mesh, auto visit) {
    // This order is the storage format: moving a line makes payloads encoded before read back
    // wrongly. Blend shapes are left out because each holds a name and a list, so callers handle
    // them separately.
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
    // Without sub-meshes the count is 1, so index 0 passes the check above and spans all the
    // indices.
    return subMeshes.empty() ? SubMesh{0, uint32_t(indices.size())} : subMeshes[index];
}

void MeshData::Clear() {
    ForEachList(*this, [](auto& list) { list.clear(); });
    blendShapes.clear();
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vector3());
    // The cross product is as long as twice the triangle's area, so summing it unnormalised gives
    // larger faces more say. One or two indices left after the last whole triangle are skipped,
    // and an index beyond the vertices throws from `at` before `normals` is touched.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vector3 face = Cross(positions.at(b) - positions.at(a), positions.at(c) - positions.at(a));
        for (const uint32_t corner : {a, b, c}) normals[corner] += face;
    }
    // Not `Normalized`: the faces of a fine mesh are smaller than its threshold.
    for (Vector3& normal : normals) {
        const float length = Length(normal);
        // A vertex that no triangle uses, or whose faces cancel out, has a sum near zero and
        // points up instead of being divided by it.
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
    // The test for empty comes first because `max` needs at least one element. With 4 vertices the
    // highest valid index is 3.
    if (!indices.empty() && std::ranges::max(indices) >= count) return "an index is beyond the vertices";
    for (const SubMesh& part : subMeshes) {
        // Widened before the addition, since in 32 bits 4294967295 + 2 would wrap to 1 and pass.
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
        // A list is stored as a 32-bit element count followed by the raw elements as they lie in
        // memory. Three indices take 4 + 12 = 16 bytes.
        const auto count = uint32_t(list.size());
        append(&count, sizeof(count));
        append(list.data(), count * sizeof(list[0]));
    };
    ForEachList(*this, write);
    // Blend shapes come last and without a count: the reader takes pairs of name and deltas until
    // the bytes run out.
    for (const BlendShape& shape : blendShapes) {
        write(shape.name);
        write(shape.deltas);
    }
    return bytes;
}

namespace {

/// The lists as `Encode` writes them, unchecked; nothing if they are cut short.
std::optional<MeshData> ReadLists(std::span<const uint8_t> bytes) {
    bool whole = true;
    const auto take = [&](void* into, size_t size) {
        // An empty list may have a null `data()`, which `memcpy` must not get even for zero bytes.
        if (size > 0) std::memcpy(into, bytes.data(), size);
        bytes = bytes.subspan(size);
    };
    const auto read = [&](auto& list) {
        uint32_t count = 0;
        // Once `whole` is false, `&=` keeps it false, so every later read returns here without
        // consuming anything.
        if (!(whole &= bytes.size() >= sizeof(count))) return;
        take(&count, sizeof(count));
        // Tested before the resize, so a damaged count can't ask for more memory than the payload
        // has bytes.
        if (!(whole &= bytes.size() >= count * sizeof(list[0]))) return;
        list.resize(count);
        take(list.data(), count * sizeof(list[0]));
    };
    MeshData mesh;
    ForEachList(mesh, read);
    // Stray bytes at the end start another shape: two of them are too few for a count, which
    // rejects the whole payload.
    while (whole && !bytes.empty()) {
        BlendShape& shape = mesh.blendShapes.emplace_back();
        read(shape.name);
        read(shape.deltas);
    }
    if (!whole) return {};
    return mesh;
}

}

std::optional<MeshData> MeshData::Decode(std::span<const uint8_t> bytes) {
    std::optional<MeshData> mesh = ReadLists(bytes);
    if (!mesh || mesh->FindFault()) return {};
    return mesh;
}

namespace {

/// Calls `visit` with each of the per-vertex lists of the meshes, in the same order.
template <class Visit> void ForEachVertexList(const MeshData& a, const MeshData& b, MeshData& out, Visit visit) {
    visit(a.positions, b.positions, out.positions);
    visit(a.normals, b.normals, out.normals);
    visit(a.colors, b.colors, out.colors);
    visit(a.finishes, b.finishes, out.finishes);
    visit(a.uvs, b.uvs, out.uvs);
    visit(a.uvs2, b.uvs2, out.uvs2);
}

}

std::optional<MeshChange> MeshChange::Between(const MeshData& base, const MeshData& changed) {
    // The comparison below doesn't visit these lists, so a change would silently lose them.
    if (!base.blendShapes.empty() || !changed.blendShapes.empty() || !base.boneWeights.empty() ||
        !changed.boneWeights.empty() || !base.bindPoses.empty() || !changed.bindPoses.empty())
        return std::nullopt;
    const size_t baseCount = base.positions.size(), changedCount = changed.positions.size();
    bool sameLists = true;
    MeshData unused;
    ForEachVertexList(base, changed, unused, [&](const auto& a, const auto& b, auto&) {
        // Each list must be there in both meshes or in neither, and at full length, because
        // `sameVertex` looks only at whether the base's is empty before it indexes both.
        sameLists = sameLists && a.size() == (a.empty() ? 0 : baseCount) && b.size() == (a.empty() ? 0 : changedCount);
    });
    if (!sameLists) return std::nullopt;
    const auto sameVertex = [&](size_t a, size_t b) {
        bool same = true;
        ForEachVertexList(base, changed, unused, [&](const auto& from, const auto& to, auto&) {
            same = same && (from.empty() || from[a] == to[b]);
        });
        return same;
    };

    MeshChange change;
    // The start claims vertices first and the end gets only what is left, so the two runs never
    // overlap. For a base of A B B C and a changed A B B B C, `first` is 3 and `last` is 1, which
    // leaves one B in the middle.
    const size_t shortest = std::min(baseCount, changedCount);
    size_t first = 0, last = 0;
    while (first < shortest && sameVertex(first, first)) ++first;
    while (last < shortest - first && sameVertex(baseCount - 1 - last, changedCount - 1 - last)) ++last;
    // The vertices at the end move by as many as the middle grows.
    const int64_t shift = int64_t(changedCount) - int64_t(baseCount);
    const size_t baseIndices = base.indices.size(), changedIndices = changed.indices.size();
    const size_t fewest = std::min(baseIndices, changedIndices);
    size_t firstIndices = 0, lastIndices = 0;
    // An index is shared at the start only if it also points at a vertex shared there, as those
    // keep their numbers.
    while (firstIndices < fewest && base.indices[firstIndices] < first &&
           base.indices[firstIndices] == changed.indices[firstIndices])
        ++firstIndices;
    // At the end, an index must point at a vertex shared there and differ by exactly `shift`. With
    // 100 base vertices, 10 of them shared at the end, and a shift of 4, index 95 matches 99,
    // while 89 ends the run.
    while (lastIndices < fewest - firstIndices) {
        const uint32_t from = base.indices[baseIndices - 1 - lastIndices];
        const uint32_t to = changed.indices[changedIndices - 1 - lastIndices];
        if (from < baseCount - last || int64_t(from) + shift != int64_t(to)) break;
        ++lastIndices;
    }
    // Only a change much smaller than the whole is worth the trouble of making it up.
    if ((first + last) * 2 < changedCount) return std::nullopt;

    change.firstVertices = uint32_t(first), change.lastVertices = uint32_t(last);
    change.firstIndices = uint32_t(firstIndices), change.lastIndices = uint32_t(lastIndices);
    ForEachVertexList(changed, changed, change.middle, [&](const auto& from, const auto&, auto& to) {
        if (!from.empty()) to.assign(from.begin() + first, from.end() - last);
    });
    // These keep their numbering in the changed mesh, so `ApplyTo` copies them without a shift.
    change.middle.indices.assign(changed.indices.begin() + firstIndices, changed.indices.end() - lastIndices);
    change.middle.subMeshes = changed.subMeshes;
    return change;
}

MeshData MeshChange::ApplyTo(const MeshData& base) const {
    const size_t count = base.positions.size();
    if (firstVertices + lastVertices > count || firstIndices + lastIndices > base.indices.size())
        throw ArgumentError("The change is of a larger mesh");
    MeshData whole;
    bool fits = true;
    ForEachVertexList(base, middle, whole, [&](const auto& from, const auto& between, auto& to) {
        // A list that the base lacks must be missing from the change too, and one that it has must
        // cover every middle vertex; otherwise the joined lists would differ in length.
        if (between.size() != (from.empty() ? 0 : middle.positions.size())) fits = false;
        if (from.empty()) return;
        to.reserve(count + between.size());
        to.assign(from.begin(), from.begin() + firstVertices);
        to.insert(to.end(), between.begin(), between.end());
        to.insert(to.end(), from.end() - lastVertices, from.end());
    });
    if (!fits) throw ArgumentError("The change has other kinds of vertex data than its mesh");
    // With 100 base vertices, 60 and 30 of them shared and 14 in the middle, the whole has 104.
    // The shift is 4, and a shared end index of 95 becomes 99.
    const int64_t shift = int64_t(whole.positions.size()) - int64_t(count);
    whole.indices.assign(base.indices.begin(), base.indices.begin() + firstIndices);
    whole.indices.insert(whole.indices.end(), middle.indices.begin(), middle.indices.end());
    for (auto index = base.indices.end() - lastIndices; index != base.indices.end(); ++index)
        whole.indices.push_back(uint32_t(int64_t(*index) + shift));
    whole.subMeshes = middle.subMeshes;
    // The middle's indices and sub-meshes are checked here for the first time, since they make
    // sense only within the whole.
    if (const auto fault = whole.FindFault()) throw ArgumentError("The change doesn't fit its mesh: {}", *fault);
    return whole;
}

std::vector<uint8_t> MeshChange::Encode() const {
    std::vector<uint8_t> bytes(4 * sizeof(uint32_t));
    // The order is that of the struct's fields, as `Decode` fills them by position.
    const uint32_t header[] = {firstVertices, firstIndices, lastVertices, lastIndices};
    std::memcpy(bytes.data(), header, sizeof(header));
    const std::vector<uint8_t> lists = middle.Encode();
    bytes.insert(bytes.end(), lists.begin(), lists.end());
    return bytes;
}

std::optional<MeshChange> MeshChange::Decode(std::span<const uint8_t> bytes) {
    uint32_t header[4];
    if (bytes.size() < sizeof(header)) return {};
    std::memcpy(header, bytes.data(), sizeof(header));
    // `MeshData::Decode` would refuse a valid middle: one of 14 vertices may well hold index 70,
    // which counts from the start of the whole.
    std::optional<MeshData> middle = ReadLists(bytes.subspan(sizeof(header)));
    if (!middle) return {};
    return MeshChange{header[0], header[1], header[2], header[3], std::move(*middle)};
}

}
