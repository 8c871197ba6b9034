#pragma once

#include "game/minigames/shaping/splinemodelling/SplineModeling.h"
#include "game/minigames/shaping/splinemodelling/SplineModelingMeshGenerator.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class LineRenderer;
class ParticleSystem;
}

namespace Corvane::Project {

/// The finger's drawing capsule, in plane units: it spans the finger's path since the last frame.
struct DrawingCapsule {
    Vector2 position;
    /// Degrees from the plane's y axis.
    float angle = 0;
    /// Across and along.
    Vector2 size;

    Capsule2D Shape() const;
    /// How far along the ray, within `length`, it meets the capsule; 0 from inside.
    std::optional<float> Raycast(Vector2 origin, Vector2 direction, float length) const;
};

/// What every modeller with input shares: a press that begins outside the shape pushes it in, one that begins inside
/// pulls it out, and every spline point that the finger's capsule crosses is set onto the capsule's edge. The mesh is
/// lofted again after every change.
class SplineModellerBase : public Component, public ISplineModeller {
public:
    static void Reflect(TypeBuilder<SplineModellerBase>& type);

    /// Starts moulding `shape` on `target`, with the shape's material `materialIndex`.
    void InitializeWithShape(Ref<SplineModelingResultTarget> target, Ref<SplineModelingShape> shape, int materialIndex);

    SafeEvent<bool, float>& OnSplineModifiedEvent() override { return onSplineModifiedEvent; }
    Ref<SplineModelingResultTarget> ResultTarget() const override { return resultTarget; }
    SplineModelingMeshGenerator& MeshGenerator() const override { return *splineModelingMeshGenerator; }
    std::shared_ptr<AkimaSpline2D> EditableLeftSpline() const override { return editableLeftSpline; }
    std::shared_ptr<AkimaSpline2D> EditableRightSpline() const override { return editableRightSpline; }
    std::shared_ptr<AkimaSpline2D> EditableForwardSpline() const override { return editableForwardSpline; }
    std::shared_ptr<AkimaSpline2D> EditableBackSpline() const override { return editableBackSpline; }
    std::shared_ptr<AkimaSpline2D> EditableRingSpline() const override { return editableRingSpline; }
    const ISpline2D& LeftSpline() const override { return Pick(editableLeftSpline, referenceLeftSpline); }
    const ISpline2D& RightSpline() const override { return Pick(editableRightSpline, referenceRightSpline); }
    const ISpline2D& ForwardSpline() const override { return Pick(editableForwardSpline, referenceForwardSpline); }
    const ISpline2D& BackSpline() const override { return Pick(editableBackSpline, referenceBackSpline); }
    const ISpline2D& RingSpline() const override { return Pick(editableRingSpline, referenceRingSpline); }
    Ref<SplineModelingShape> ModelingShape() const override { return shape; }

    /// Moves the points of one spline that the capsule crosses, without re-fitting it. Gives the summed change of
    /// radius, and the mean new position of the points that moved.
    virtual float ModifySpline(AkimaSpline2D& spline, bool push, Vector2& averageHitPosition);
    void DispatchOnSplineModifiedEvent(bool outward, float distanceModified) {
        onSplineModifiedEvent.Dispatch(outward, distanceModified);
    }
    virtual void UpdateOutline();
    virtual bool CheckIfCursorIsInsideShape();
    bool RaycastCursorAgainstSpline(const AkimaSpline2D& spline) const;
    /// Spans the capsule from the last pointer position to this one.
    void PositionDrawingCollider(Vector2 pointer);
    /// Where the screen point meets the drawing plane; the origin when it misses.
    Vector3 GetWorldPlanePosition(Vector2 screenPosition) const;
    Vector2 GetLocalDrawingPosition(Vector2 screenPosition) const;
    void StopModelingSounds();

    /// One frame of a press with the capsule there: what a finger does, without the finger.
    float MouldWith(DrawingCapsule at, bool push) {
        SetCapsule(at);
        shouldPushOutwards = push;
        return ManipulateSplinesBasedOnInput();
    }

    const DrawingCapsule& Capsule() const { return capsule; }
    /// For tests and bots: places the capsule as a press would, in plane units.
    void SetCapsule(DrawingCapsule value) { capsule = value; }
    bool ShouldPushOutwards() const { return shouldPushOutwards; }
    const std::vector<std::shared_ptr<AkimaSpline2D>>& SplinesBeingEdited() const { return splinesBeingEdited; }

protected:
    virtual bool FlipSplineModifyX() const { return false; }
    virtual void CreateEditableSplines() = 0;
    virtual void SetupInitialRotation() = 0;
    /// The total change of this frame.
    virtual float ManipulateSplinesBasedOnInput() = 0;
    virtual void OnStopModifying();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void CreateSplines();
    /// Editable copies of the authored splines, and untouched copies of the side profiles.
    void CopyReferenceSplines();
    void SetupMeshGenerator();

    float drawingSize = 0.03f;
    /// Follows the finger where it meets the plane, while drawing.
    Ref<SceneObject> drawTransform3D;
    Ref<LineRenderer> outlineRenderer;
    AudioPlayable addLoopSound, subLoopSound;
    float modelingLoopStopTimeTreshold = 0.1f;

    std::vector<std::shared_ptr<AkimaSpline2D>> splinesBeingEdited;
    Ref<SplineModelingResultTarget> resultTarget;
    Ref<Mesh> resultMesh;
    bool shouldPushOutwards = false;
    bool previouslyHadInput = false;
    std::unique_ptr<SplineModelingMeshGenerator> splineModelingMeshGenerator;
    Ref<SplineModelingShapeProvider> shapeProvider;
    Ref<SplineModelingShape> shape;
    std::shared_ptr<ISpline2D> referenceLeftSpline, referenceRightSpline, referenceForwardSpline, referenceBackSpline,
        referenceRingSpline;
    std::shared_ptr<AkimaSpline2D> editableLeftSpline, editableRightSpline, editableForwardSpline, editableBackSpline,
        editableRingSpline;
    std::shared_ptr<AkimaSpline2D> referenceAkimaLeftSpline, referenceAkimaRightSpline, referenceAkimaForwardSpline,
        referenceAkimaBackSpline;

private:
    static const ISpline2D& Pick(const std::shared_ptr<AkimaSpline2D>& editable,
                                 const std::shared_ptr<ISpline2D>& reference) {
        return editable ? static_cast<const ISpline2D&>(*editable) : *reference;
    }
    void DisposeMeshGenerator();
    void SetDrawingActive(bool active);

    std::shared_ptr<AudioPlayer> addLoopSoundPlayer, subLoopSoundPlayer;
    float modelingLoopStopTimer = 0;
    bool hitUiElement = false;
    Vector2 previousPosition;
    DrawingCapsule capsule;
    bool isDrawing = false;
    SafeEvent<bool, float> onSplineModifiedEvent;
};

/// Moulds the two edges of the silhouette seen from the side that the turntable shows, and keeps the other two
/// profiles as tall as the silhouette.
class SplineModeler3D : public SplineModellerBase {
public:
    static void Reflect(TypeBuilder<SplineModeler3D>& type);

    SplineModelingOrientation CurrentOrientation() const override { return SplineModelingOrientation::Forward; }
    /// The side last set, which the edited splines belong to.
    SplineModelingOrientation EditedOrientation() const { return currentOrientation; }
    /// Left, Right, Forward and Back; the others are logged and leave nothing to edit.
    void SwapToOrientation(SplineModelingOrientation side);
    /// Roughens the splines of the current side once.
    void AddNoise(float noiseAmount, float noiseScale);

    /// Keeps the vertical extent of `forward` and `back` equal to that of `left` and `right`.
    static void ScaleSplineRanges(AkimaSpline2D& left, AkimaSpline2D& right, AkimaSpline2D& forward,
                                  AkimaSpline2D& back);
    static void ScaleSplineRange(AkimaSpline2D& spline, float scale, float max);
    static void RemapSplineRange(AkimaSpline2D& spline, float fromMin, float fromMax, float toMin, float toMax);

    const std::shared_ptr<AkimaSpline2D>& CurrentlyEditingLeftSpline() const { return currentlyEditingLeftSpline; }
    const std::shared_ptr<AkimaSpline2D>& CurrentlyEditingRightSpline() const { return currentlyEditingRightSpline; }

protected:
    bool FlipSplineModifyX() const override { return CurrentOrientation() == SplineModelingOrientation::Right; }
    void CreateEditableSplines() override;
    void SetupInitialRotation() override { SwapToOrientation(startOrientation); }
    float ManipulateSplinesBasedOnInput() override;
    void UpdateOutline() override;
    void OnStopModifying() override;
    bool CheckIfCursorIsInsideShape() override;
    void OnDisable() override;

private:
    void StopParticles();

    SplineModelingOrientation startOrientation = SplineModelingOrientation::Forward;
    bool renderLine = true;
    float simplificationTolerance = 0.001f;
    Ref<ParticleSystem> modelingParticleSystem;
    AudioPlayable particlesLoopSound;

    SplineModelingOrientation currentOrientation = SplineModelingOrientation::Left;
    std::shared_ptr<AkimaSpline2D> currentlyEditingLeftSpline, currentlyEditingRightSpline,
        currentlyEditingForwardSpline, currentlyEditingBackSpline;
    std::shared_ptr<AudioPlayer> particlesLoopSoundPlayer;
};

/// Moulds a flat shape from above: the finger pushes and pulls the ring, and the wider the outline grows, the flatter
/// the side profiles become.
class SplineModeler2D : public SplineModellerBase {
public:
    static void Reflect(TypeBuilder<SplineModeler2D>& type) { type.Base<SplineModellerBase>(); }

    SplineModelingOrientation CurrentOrientation() const override { return SplineModelingOrientation::Top; }
    float ModifySpline(AkimaSpline2D& spline, bool push, Vector2& averageHitPosition) override;
    /// Roughens the outline once, and lofts it again.
    void AddNoise(float noiseAmount, float noiseScale);
    /// The mean radius of the outline: 0 when it all lies on the minimum radius, 1 on the maximum.
    float GetNormalizedArea() const;
    /// Sets the side profiles' heights from how wide `spline` is.
    void UpdateFlattening(const AkimaSpline2D& spline);
    static void ScaleSideSplineHeight(float normalizedFlattening, AkimaSpline2D& sideSpline,
                                      const ISpline2D& referenceSideSpline, float startScale, float endScale);

protected:
    void CreateEditableSplines() override;
    void SetupInitialRotation() override { splinesBeingEdited = {editableRingSpline}; }
    float ManipulateSplinesBasedOnInput() override;

private:
    float NormalizedRadius(const AkimaSpline2D& spline) const;
};

}
