#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/geometry/Polygon.h"

namespace Corvane::Project {

/// The mesh of a cut piece, in the piece's own frame: x and y in the drawing plane, z the depth, centred on z = 0.
struct PolygonGeneratedShape {
    static void Reflect(TypeBuilder<PolygonGeneratedShape>& type);

    std::vector<Vector3> vertices;
    /// Three a triangle; every vertex is used.
    std::vector<int> triangles;
};

/// Full depth at a height, linear between the outline's heights and held beyond them.
class DepthCurve {
public:
    void AddKey(float height, float depth);
    float Evaluate(float height) const;
    int KeyCount() const { return int(keys.size()); }
    const std::vector<std::pair<float, float>>& Keys() const { return keys; }

private:
    /// By height, one for each.
    std::vector<std::pair<float, float>> keys;
};

/// Turns a closed outline into the closed, outward-facing mesh of a cut piece. The outline is extruded into a slab
/// whose depth at each height is fixed or follows the outline's own width there, and its rim is rounded as the face
/// meets it. Pure computation on its own data, so it may run on a worker.
class CutPolygonMeshGenerator {
public:
    /// Half the length of the line that probes the outline at a height; an outline wider than that is probed across its
    /// whole width.
    float IntersectionPlaneWidth = 2;
    /// The rim's radius as a share of the depth, and at most this many units.
    float RimRoundness = 0.3f, MaxRimRadius = 0.035f;
    /// Rings of the rounded rim between the two faces.
    int RimSegments = 4;
    static constexpr int MaxVertices = 65535;

    /// `uniformThickness` above 0 is the depth; otherwise the depth follows the width. `debug` leaves the rim square.
    /// Turns `path` counter-clockwise. Throws when the outline gives no solid.
    PolygonGeneratedShape GenerateMeshInternal(std::vector<Vector2>& path, float uniformThickness, bool debug) const;

    /// Every height of a point of the outline also becomes a point on each edge that crosses it.
    std::vector<Vector2> EnsureHeightPointUniformity(const std::vector<Vector2>& path) const;
    DepthCurve CalculateDepthCurveForPath(const std::vector<Vector2>& outline, float uniformThickness) const;

private:
    /// From a little left of the outline to a little right of it, and never shorter than the plane's width.
    std::pair<float, float> ProbeSpan(const std::vector<Vector2>& outline) const;
};

}
