#pragma once

#include "engine/render/Renderer.h"

namespace Corvane::Engine {

/// Draws a band through some points, turned to the camera and with round ends. Its normals bulge, so that a lit
/// material makes it look like a tube. Along it u grows; across it v runs from 0 to 1.
class RibbonRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<RibbonRenderer>& type);

    /// In world units.
    float width = 0.02f;
    /// The width at the far end, as a fraction of `width`.
    float taper = 1;
    /// Multiplies `color` at the far end.
    Color endColor = Color::White;
    /// Whether u counts world units. If not, it runs from 0 to 1.
    bool tiled = false;

protected:
    struct Knot {
        Vector3 position;
        /// 0 at the start and 1 at the far end; below 0 it follows the length.
        float progress = -1;
    };

    Shape BuildRibbon(std::vector<Knot> knots, bool closed, const View& view);

private:
    Ref<Mesh> ribbon;
};

class LineRenderer : public RibbonRenderer {
public:
    static void Reflect(TypeBuilder<LineRenderer>& type);
    Shape GetShape(const View& view) override;

    /// Drops the points that lie within `tolerance` of the line without them.
    void Simplify(float tolerance);

    std::vector<Vector3> points;
    /// If not, the points move with the object.
    bool worldSpace = true;
    bool loop = false;
};

/// A ribbon from the object back along the way it came.
class TrailRenderer : public RibbonRenderer {
public:
    TrailRenderer();
    static void Reflect(TypeBuilder<TrailRenderer>& type);
    Shape GetShape(const View& view) override;

    void Clear() { marks.clear(); }
    int PointCount() const { return int(marks.size()); }

    /// The seconds that a point lasts.
    float time = 0.3f;
    float minDistance = 0.02f;
    bool emitting = true;
    /// Destroys the object once a trail that it drew has faded away.
    bool autoDestroy = false;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    struct Mark {
        Vector3 position;
        float time;
    };

    /// Oldest first.
    std::vector<Mark> marks;
    Vector3 lastMark;
    bool placed = false, drewSomething = false;
};

}
