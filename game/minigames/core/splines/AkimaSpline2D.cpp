/*
 * Fits a flat curve with two cubic splines, one for x and one for y, over a shared time that runs
 * evenly from 0 to 1. Points come from another curve, a caller or JSON, and each way ends in
 * `UpdateSpline`, which rebuilds the pieces that `Evaluate` reads.
 */
#include "game/minigames/core/splines/AkimaSpline2D.h"

#include "engine/core/Reflection.h"
#include "engine/core/math/Noise.h"

namespace Corvane::Project {
namespace {

// Five points get the times 0, 0.25, 0.5, 0.75 and 1.
float TimeOf(size_t index, size_t count) {
    return float(index) * (1 / float(count - 1));
}

}

void AkimaSpline2D::Reflect(TypeBuilder<AkimaSpline2D>& type) {
    type.Base<Spline2D>().Base<IJsonCallbacks>().Record();
    type.Field("serializedPoints", &AkimaSpline2D::serializedPoints);
}

void AkimaSpline2D::UpdateWith(const ISpline2D& source) {
    x3DAxis = source.X3DAxis();
    y3DAxis = source.Y3DAxis();
    points.resize(size_t(std::max(source.SegmentCount(), 0)));
    // Goes by time, not by index: a `BezierSpline2D` with 10 segments has its last indexed point
    // at 0.9, but the last sample here is at 1.
    for (size_t i = 0; i < points.size(); ++i) points[i] = source.Evaluate(TimeOf(i, points.size()));
    UpdateSpline();
}

void AkimaSpline2D::CreateSpline(std::vector<Vector2> newPoints) {
    points = std::move(newPoints);
    UpdateSpline();
}

void AkimaSpline2D::UpdateSpline() {
    for (std::vector<float>* column : {&t, &x, &y}) column->resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        t[i] = TimeOf(i, points.size());
        x[i] = points[i].x;
        y[i] = points[i].y;
    }
    // Both calls can share one cache, because each refills it before reading it.
    splineX.InterpolateAkimaSortedNonAlloc(t, x, cache);
    splineY.InterpolateAkimaSortedNonAlloc(t, y, cache);
}

void AkimaSpline2D::OnAfterDeserialize() {
    const std::vector<Vector2>& stored = serializedPoints.data;
    if (stored.size() < CubicSpline::FewestPoints || !std::ranges::all_of(stored, IsFinite<2>)) {
        throw JsonError("A spline needs at least {} finite points", CubicSpline::FewestPoints);
    }
    CreateSpline(stored);
}

Vector2 AkimaSpline2D::Evaluate(float normalizedTime) const {
    return {splineX.Interpolate(normalizedTime), splineY.Interpolate(normalizedTime)};
}

Bounds AkimaSpline2D::Bounds() const {
    // Starting at the first point keeps the origin from stretching the box.
    Engine::Bounds bounds{Vector3(points.at(0), 0), {}};
    for (const Vector2& point : points) bounds.Encapsulate(Vector3(point, 0));
    return bounds;
}

Vector3 AkimaSpline2D::ToSpace(Vector2 point) const {
    return SetAxisValue(SetAxisValue({}, x3DAxis, point.x), y3DAxis, point.y);
}

void SplineUtilities::AddNoise(IAkimaSpline2D& spline, float noiseAmount, float noiseScale) {
    for (int i = 0, count = spline.SegmentCount(); i < count; ++i) {
        // The samples lie on a circle in the noise, so the last point is as near to the first as
        // to the one before it. With four points the angles are 0, 90, 180 and 270 degrees.
        const float angle = float(i) / float(count) * 360 * DegToRad;
        const float sample =
            PerlinNoise((std::cos(angle) * 0.5f + 0.5f) * noiseScale, (std::sin(angle) * 0.5f + 0.5f) * noiseScale);
        spline.SetPoint(i, spline[i] + Normalized(spline[i]) * sample * noiseAmount);
    }
    spline.UpdateSpline();
}

}
