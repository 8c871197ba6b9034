/*
 * Holds the pair of axes that flat curves share, and reads an authored spline in space through
 * them as a flat curve.
 */
#include "game/minigames/core/splines/Spline2D.h"

#include "engine/core/Reflection.h"
#include "engine/geometry/BezierSpline.h"

namespace Corvane::Project {

void Spline2D::Reflect(TypeBuilder<Spline2D>& type) {
    type.Field("x3DAxis", &Spline2D::x3DAxis).Field("y3DAxis", &Spline2D::y3DAxis);
}

BezierSpline2D::BezierSpline2D(Ref<BezierSpline> spline, VectorAxis xAxis, VectorAxis yAxis, int segmentCount)
    : spline(std::move(spline)), segmentCount(segmentCount) {
    x3DAxis = xAxis;
    y3DAxis = yAxis;
}

// The coordinate on the remaining axis is dropped here, so the flat point alone can't restore the
// one in space.
Vector2 BezierSpline2D::Evaluate(float normalizedTime) const {
    const Vector3 point = Evaluate3D(normalizedTime);
    return {GetAxisValue(point, x3DAxis), GetAxisValue(point, y3DAxis)};
}

Vector3 BezierSpline2D::Evaluate3D(float normalizedTime) const {
    return spline->GetPoint(normalizedTime);
}

}
