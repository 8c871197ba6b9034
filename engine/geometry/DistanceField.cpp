/*
 * Meshes the zero surface of a distance field, and offers helpers to blend distances and find
 * normals. FieldMesher first fills a grid of samples, passing quickly over space far from the
 * surface, then scans its cells. A cell with a change of sign gets a vertex and is joined at once
 * to neighbours scanned earlier, whose vertex numbers are kept by cell.
 */
#include "engine/geometry/DistanceField.h"

#include <unordered_map>

namespace Corvane::Engine {
namespace {

using Cell = glm::ivec3;

Cell CornerOffset(int corner) {
    return {corner & 1, corner >> 1 & 1, corner >> 2};
}

/// Surface nets: one vertex in each cell that the surface passes through, one quad round each edge that it crosses.
class FieldMesher {
public:
    // The grid reaches past the box on all sides, so that a surface touching the box still has
    // samples beyond it. For a box from 0 to 1 and cells of 0.25 there are 9 samples per axis,
    // from -0.375 to 1.625.
    FieldMesher(const DistanceField& field, Vector3 min, Vector3 max, float cellSize)
        : field(field), cellSize(cellSize), origin(min - cellSize * 1.5f),
          size(Cell(glm::ceil((max - min) / cellSize)) + 5), samples(size_t(size.x) * size.y * size.z) {}

    IndexedMesh Build() {
        int span = 1;
        while (span < std::max({size.x, size.y, size.z})) span *= 2;
        Sample(Cell(0), span);
        for (int z = 0; z + 1 < size.z; ++z) {
            for (int y = 0; y + 1 < size.y; ++y) {
                for (int x = 0; x + 1 < size.x; ++x) {
                    if (AddVertex({x, y, z})) AddQuads({x, y, z});
                }
            }
        }
        return std::move(mesh);
    }

private:
    size_t Index(Cell cell) const { return (size_t(cell.z) * size.y + cell.y) * size.x + cell.x; }

    /// Blocks far from the surface need only their sign, so one look at their centre does for all of their samples.
    void Sample(Cell first, int span) {
        if (glm::any(glm::greaterThanEqual(first, size))) return;
        const float distance = field(origin + (Vector3(first) + (span - 1) * 0.5f) * cellSize);
        // A block's farthest sample is about 0.87 * (span - 1) cells from its centre, so beyond
        // this limit all samples share one sign, with room for a slight overestimate. For a span
        // of 4 that is 2.6 cells against a limit of 5.
        if (span > 1 && std::abs(distance) < (span + 1) * cellSize) {
            for (int corner = 0; corner < 8; ++corner) Sample(first + CornerOffset(corner) * (span / 2), span / 2);
            return;
        }
        const Cell last = glm::min(first + span, size);
        for (int z = first.z; z < last.z; ++z) {
            for (int y = first.y; y < last.y; ++y) {
                std::fill_n(samples.begin() + Index({first.x, y, z}), last.x - first.x, distance);
            }
        }
    }

    bool AddVertex(Cell cell) {
        float values[8];
        int inside = 0;
        for (int corner = 0; corner < 8; ++corner) {
            values[corner] = samples[Index(cell + CornerOffset(corner))];
            inside += values[corner] < 0;
        }
        if (inside == 0 || inside == 8) return false;

        Vector3 sum(0), slope(0);
        float crossings = 0;
        for (int from = 0; from < 8; ++from) {
            for (int axis = 0; axis < 3; ++axis) {
                // An axis bit that is already set leads back to the same corner, so each of the
                // twelve edges is seen once, from its lower end.
                const int to = from | 1 << axis;
                if (to == from) continue;
                slope[axis] += values[to] - values[from];
                if ((values[from] < 0) == (values[to] < 0)) continue;
                Vector3 crossing(CornerOffset(from));
                // Values of -1 and 3 cross a quarter of the way along.
                crossing[axis] = values[from] / (values[from] - values[to]);
                sum += crossing;
                ++crossings;
            }
        }
        // The mean of the crossings lies inside a curved surface; one step along the slope puts it back.
        Vector3 position = origin + (Vector3(cell) + sum / crossings) * cellSize;
        if (glm::length(slope) > 0) {
            // The step is limited to half a cell, so that an inexact field cannot throw the vertex
            // far off.
            position -= glm::normalize(slope) * std::clamp(field(position), -cellSize / 2, cellSize / 2);
        }
        vertexOfCell[Index(cell)] = static_cast<uint32_t>(mesh.positions.size());
        mesh.positions.push_back(position);
        return true;
    }

    void AddQuads(Cell cell) {
        const bool inside = samples[Index(cell)] < 0;
        for (int axis = 0; axis < 3; ++axis) {
            const Cell along = CornerOffset(1 << axis);
            const Cell u = CornerOffset(1 << (axis + 1) % 3), v = CornerOffset(1 << (axis + 2) % 3);
            if (inside == (samples[Index(cell + along)] < 0)) continue;
            if (glm::any(glm::lessThan(cell - u - v, Cell(0)))) continue;
            // These four cells share the edge that starts at this cell's lowest corner. All of
            // them see its change of sign and none comes later in the scan, so their vertices
            // exist already.
            uint32_t quad[4] = {vertexOfCell.at(Index(cell)), vertexOfCell.at(Index(cell - u)),
                                vertexOfCell.at(Index(cell - u - v)), vertexOfCell.at(Index(cell - v))};
            // The order cell, -u, -u - v, -v faces along the axis, which is outwards only when the
            // edge starts inside.
            if (!inside) std::swap(quad[1], quad[3]);
            mesh.indices.insert(mesh.indices.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
        }
    }

    const DistanceField& field;
    float cellSize;
    Vector3 origin;
    Cell size;
    std::vector<float> samples;
    std::unordered_map<size_t, uint32_t> vertexOfCell;
    IndexedMesh mesh;
};

}

float SmoothMin(float a, float b, float softness) {
    if (softness <= 0) return std::min(a, b);
    // Two distances of 1 with a softness of 0.4 give 0.9. Once they differ by 0.4 or more, the
    // plain minimum is left.
    const float overlap = std::max(softness - std::abs(a - b), 0.0f) / softness;
    return std::min(a, b) - overlap * overlap * softness / 4;
}

Vector3 FieldNormal(const DistanceField& field, Vector3 point, float step) {
    Vector3 slope;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 offset(0);
        offset[axis] = step;
        slope[axis] = field(point + offset) - field(point - offset);
    }
    return glm::length(slope) > 0 ? glm::normalize(slope) : Vector3(0, 1, 0);
}

IndexedMesh MeshField(const DistanceField& field, Vector3 min, Vector3 max, float cellSize) {
    return FieldMesher(field, min, max, cellSize).Build();
}

}
