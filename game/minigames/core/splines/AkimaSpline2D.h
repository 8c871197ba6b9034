#pragma once

#include "framework/core/json/JsonMarks.h"
#include "game/minigames/core/splines/CubicSpline.h"
#include "game/minigames/core/splines/Spline2D.h"
#include "game/minigames/core/storage/SerializableArrays.h"

namespace Corvane::Project {

/// A curve through points that can be moved and stored.
class IAkimaSpline2D : public virtual ISpline2D, public IJsonCallbacks {
public:
    /// The live points. The curve follows changes to them only at `UpdateSpline`.
    virtual std::vector<Vector2>& Points() = 0;
    /// Of the points as x and y, whatever the axes.
    virtual Engine::Bounds Bounds() const = 0;
    /// Throws for fewer than five points.
    virtual void CreateSpline(std::vector<Vector2> newPoints) = 0;
    virtual void UpdateSpline() = 0;
    virtual Vector3 GetWorldAlignedSplinePoint(int index) const = 0;
    virtual void SetPoint(int index, Vector2 point) = 0;
};

class AkimaSpline2D final : public Spline2D, public IAkimaSpline2D {
public:
    static void Reflect(TypeBuilder<AkimaSpline2D>& type);

    AkimaSpline2D() = default;
    explicit AkimaSpline2D(const ISpline2D& source) { UpdateWith(source); }
    /// Samples the source evenly from end to end, at as many points as it has.
    void UpdateWith(const ISpline2D& source);

    Vector2 operator[](int index) const override { return points.at(index); }
    int SegmentCount() const override { return int(points.size()); }
    /// Outside 0..1 it follows the end pieces.
    Vector2 Evaluate(float normalizedTime) const override;
    Vector3 Evaluate3D(float normalizedTime) const override { return ToSpace(Evaluate(normalizedTime)); }

    std::vector<Vector2>& Points() override { return points; }
    Engine::Bounds Bounds() const override;
    void CreateSpline(std::vector<Vector2> newPoints) override;
    /// Allocates nothing while the number of points stays the same.
    void UpdateSpline() override;
    Vector3 GetWorldAlignedSplinePoint(int index) const override { return ToSpace(points.at(index)); }
    void SetPoint(int index, Vector2 point) override { points.at(index) = point; }

    void OnBeforeSerialize() override { serializedPoints.CopyFrom(points); }
    /// Fails the read, rather than throwing at the caller, for points that make no curve.
    void OnAfterDeserialize() override;

private:
    Vector3 ToSpace(Vector2 point) const;

    std::vector<Vector2> points;
    SerializableVector2Array serializedPoints;
    CubicSpline splineX, splineY;
    CubicSplineDataCache cache;
    std::vector<float> t, x, y;
};

namespace SplineUtilities {

/// Pushes each point away from the origin by up to about `noiseAmount`, without a seam between the last and the first.
void AddNoise(IAkimaSpline2D& spline, float noiseAmount, float noiseScale);

}
}
