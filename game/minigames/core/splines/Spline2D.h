#pragma once

#include "engine/core/Ref.h"
#include "framework/core/math/MathUtility.h"

namespace Corvane::Engine {
class BezierSpline;
}

namespace Corvane::Project {

/// A flat curve, and the two axes of space that its coordinates stand for.
class ISpline2D {
public:
    virtual ~ISpline2D() = default;

    virtual VectorAxis X3DAxis() const = 0;
    virtual VectorAxis Y3DAxis() const = 0;
    virtual Vector2 operator[](int index) const = 0;
    /// The number of points that can be indexed.
    virtual int SegmentCount() const = 0;
    virtual Vector2 Evaluate(float normalizedTime) const = 0;
    virtual Vector3 Evaluate3D(float normalizedTime) const = 0;
};

class Spline2D : public virtual ISpline2D {
public:
    static void Reflect(TypeBuilder<Spline2D>& type);

    VectorAxis X3DAxis() const override { return x3DAxis; }
    VectorAxis Y3DAxis() const override { return y3DAxis; }

protected:
    VectorAxis x3DAxis = VectorAxis::x, y3DAxis = VectorAxis::x;
};

/// A flat view of an authored spline.
class BezierSpline2D : public Spline2D {
public:
    BezierSpline2D(Ref<BezierSpline> spline, VectorAxis xAxis, VectorAxis yAxis, int segmentCount);

    /// The last point stops short of the end.
    Vector2 operator[](int index) const override { return Evaluate(float(index) / float(segmentCount)); }
    int SegmentCount() const override { return segmentCount; }
    Vector2 Evaluate(float normalizedTime) const override;
    /// Not flattened.
    Vector3 Evaluate3D(float normalizedTime) const override;

private:
    Ref<BezierSpline> spline;
    int segmentCount;
};

}
