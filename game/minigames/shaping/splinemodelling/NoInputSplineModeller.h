/*
 * Stands in for a real modeller where only the shape and its editable splines are read. Those
 * getters and the event work as usual, while the result target, the mesh generator, the
 * orientation and the read-only splines throw std::logic_error. A caller that stores results from
 * it must therefore keep to the editable getters.
 */
#pragma once

#include "game/minigames/shaping/splinemodelling/SplineModeling.h"

namespace Corvane::Project {

/// The authored splines of a shape, with a roughened top outline, for a step that the player never moulded. It has no
/// scene, mesh or input: asking for those is a programming error.
class NoInputSplineModeller final : public ISplineModeller {
public:
    static constexpr const char* MSG_UNNECESSARY = "Not implemented as it is deemed unnecessary";

    NoInputSplineModeller(Ref<SplineModelingShape> modelingShape, float noiseAmount, float noiseScale);
    ~NoInputSplineModeller() override { Dispose(); }
    void Dispose();

    // Can be subscribed to, but nothing in this class dispatches it.
    SafeEvent<bool, float>& OnSplineModifiedEvent() override { return onSplineModifiedEvent; }
    Ref<SplineModelingResultTarget> ResultTarget() const override;
    SplineModelingMeshGenerator& MeshGenerator() const override;
    std::shared_ptr<AkimaSpline2D> EditableLeftSpline() const override { return left; }
    std::shared_ptr<AkimaSpline2D> EditableRightSpline() const override { return right; }
    std::shared_ptr<AkimaSpline2D> EditableForwardSpline() const override { return forward; }
    std::shared_ptr<AkimaSpline2D> EditableBackSpline() const override { return back; }
    std::shared_ptr<AkimaSpline2D> EditableRingSpline() const override { return ring; }
    const ISpline2D& LeftSpline() const override;
    // This and the three getters below throw by way of LeftSpline, so none of them gives back the
    // left curve in place of its own.
    const ISpline2D& RightSpline() const override { return LeftSpline(); }
    const ISpline2D& ForwardSpline() const override { return LeftSpline(); }
    const ISpline2D& BackSpline() const override { return LeftSpline(); }
    const ISpline2D& RingSpline() const override { return LeftSpline(); }
    Ref<SplineModelingShape> ModelingShape() const override { return modelingShape; }
    SplineModelingOrientation CurrentOrientation() const override;

private:
    Ref<SplineModelingShape> modelingShape;
    // The scene instance this object owns until Dispose; null if the shape's template held no
    // provider.
    Ref<SplineModelingShapeProvider> shapeProvider;
    SafeEvent<bool, float> onSplineModifiedEvent;
    // Null when no provider was found. They are handed out as shared pointers, so a holder can
    // keep them beyond this object's life.
    std::shared_ptr<AkimaSpline2D> left, right, forward, back, ring;
};

}
