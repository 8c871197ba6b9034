#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Engine {

/// A point of the `BezierSpline` on its parent. Move the object to move the point.
class BezierPoint : public Component {
public:
    static void Reflect(TypeBuilder<BezierPoint>& type);

    /// The control points before and after it, in its own object's space.
    Vector3 preceding, following;
};

/// Cubic Bezier pieces through the `BezierPoint`s on its children, in their order. A spline that no code moves can
/// instead list its points in `through`, and gets smooth handles.
class BezierSpline : public Component {
public:
    static void Reflect(TypeBuilder<BezierSpline>& type);

    /// The world point at `t` in 0..1, of which each piece has an equal share. A loop wraps `t`; otherwise it is
    /// clamped.
    Vector3 GetPoint(float t) const;
    /// The world points at 0, 1/n, ..., 1: as many calls of `GetPoint`, but the spline is read once.
    std::vector<Vector3> GetPoints(int n) const;

    /// In its own object's space.
    std::vector<Vector3> through;
    /// Joins the last point to the first.
    bool loop = false;

private:
    struct Knot {
        Vector3 preceding, position, following;
    };

    void OnValidate(Validation& validation) override;
    std::vector<Knot> WorldKnots() const;
    Vector3 PointOf(const std::vector<Knot>& knots, float t) const;
};

}
