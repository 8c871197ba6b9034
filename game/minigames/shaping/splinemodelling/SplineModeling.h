#pragma once

#include "engine/core/math/Shapes.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"
#include "framework/core/events/SafeEvent.h"
#include "game/minigames/core/splines/AkimaSpline2D.h"
#include "generated/SplineModelingShapes.h"

namespace Corvane::Engine {
class BezierPoint;
class BezierSpline;
class Material;
class Mesh;
class MeshRenderer;
}

namespace Corvane::Project {

class BoundsAnchoredTransform;
class SplineModelingMeshGenerator;

/// The side that a moulded shape is seen from.
enum class SplineModelingOrientation : int32_t { Left, Right, Forward, Back, Top, Bottom };
/// Some points of a curve that lists them in `through`: those at `indices`, or all of them when it names none.
struct ListedBezierPoints {
    static void Reflect(TypeBuilder<ListedBezierPoints>& type);
    Ref<BezierSpline> spline;
    std::vector<int> indices;
};

/// The template's five authored curves, of which every moulding starts with a copy. Left and right lie on (x, y),
/// forward and back on (z, y), the ring on (x, z). The profiles run from bottom to top around the origin, and the ring
/// is a closed loop of about unit radius that scales their half-widths.
class SplineModelingShapeProvider : public Component {
public:
    static void Reflect(TypeBuilder<SplineModelingShapeProvider>& type);

    const Ref<BezierSpline>& RingSpline() const { return originalRingSpline; }
    const Ref<BezierSpline>& LeftSpline() const { return originalLeftSpline; }
    const Ref<BezierSpline>& RightSpline() const { return originalRightSpline; }
    const Ref<BezierSpline>& ForwardSpline() const { return originalForwardSpline; }
    const Ref<BezierSpline>& BackSpline() const { return originalBackSpline; }
    int RingSegments() const { return ringSegments; }
    int HeightSegments() const { return heightSegments; }
    int SplineSegmentCount() const { return splineSegmentCount; }

    /// Throws for Top and Bottom's neighbours outside the enum.
    std::vector<Ref<BezierSpline>> GetSplinesByOrientation(SplineModelingOrientation orientation) const;
    /// With `randomizeShape`, moves the listed points a little, so that no two instances are quite alike.
    void TryApplyBaseShapeNoise();

    /// The five curves as flat splines, sampled at `SplineSegmentCount` points.
    std::shared_ptr<ISpline2D> MakeRing() const;
    std::shared_ptr<ISpline2D> MakeLeft() const;
    std::shared_ptr<ISpline2D> MakeRight() const;
    std::shared_ptr<ISpline2D> MakeForward() const;
    std::shared_ptr<ISpline2D> MakeBack() const;

private:
    void OnValidate(Validation& validation) override;

    int ringSegments = 120, heightSegments = 30, splineSegmentCount = 160;
    Ref<BezierSpline> originalLeftSpline, originalRightSpline, originalForwardSpline, originalBackSpline,
        originalRingSpline;
    bool randomizeShape = false;
    std::vector<Ref<BezierPoint>> pointsToRandomize;
    /// Points of curves that list their points, which the noise moves but cannot turn: their handles follow.
    std::vector<ListedBezierPoints> listedPointsToRandomize;
    /// The full width of the random offset on each axis, and of the random turn in degrees.
    Vector3 randomPositionAdditive, randomEulerAngleAdditive;
};

/// A shape that can be moulded. Radii are in plane units: spline points times `scale`.
class SplineModelingShape : public EnumItem, public SplineModelingShapesAccessors<SplineModelingShape> {
public:
    static void Reflect(TypeBuilder<SplineModelingShape>& type);

    float MinimumRadius() const { return minimumRadius; }
    float MaximumRadius() const { return maximumRadius; }
    float Scale() const { return scale; }
    bool UseFlattening2D() const { return useFlattening2D; }
    float MinimumFlatteningHeightScale() const { return minimumFlatteningHeightScale; }
    float MaximumFlatteningHeightScale() const { return maximumFlatteningHeightScale; }
    bool RemapUVForCookiePainting() const { return remapUVForCookiePainting; }
    const std::vector<AssetReferenceMaterial>& ShapeMaterials() const { return shapeMaterials; }
    /// What rebuilt results and paint use; moulding uses the second.
    const AssetReferenceMaterial& ShapeMaterial() const { return shapeMaterials.at(0); }

    /// An instance of the template, already roughened; empty when the template has no provider.
    Ref<SplineModelingShapeProvider> GetNewInstance() const;

private:
    void OnValidate(Validation& validation) override;

    float minimumRadius = 0.5f, maximumRadius = 5, scale = 0.5f;
    bool useFlattening2D = true;
    float minimumFlatteningHeightScale = 0.1f, maximumFlatteningHeightScale = 1;
    AssetReferenceGameObject shapeProviderTemplate;
    std::vector<AssetReferenceMaterial> shapeMaterials;
    bool remapUVForCookiePainting = false;
};

class SplineModelingShapes : public Enum<SplineModelingShape> {};

/// Shows a moulded shape, and carries the plane that the finger draws in. Its "Visuals" child holds the mesh and its
/// "DrawingPlane" child is turned with the side being moulded, so that the plane's x and y are the coordinates of the
/// two profiles that form the silhouette.
class SplineModelingResultTarget : public Component {
public:
    static void Reflect(TypeBuilder<SplineModelingResultTarget>& type);

    Ref<Mesh> GetMesh() const;
    const Ref<SceneObject>& RootGameObject() const { return rootGameObject; }
    void SetRootGameObject(Ref<SceneObject> root) { rootGameObject = std::move(root); }
    const Ref<SceneObject>& Visuals() const { return visualsTransform; }
    const Ref<MeshRenderer>& Renderer() const { return meshRenderer; }
    SplineModelingOrientation CurrentOrientation() const { return currentOrientation; }

    /// Takes the mesh over, and destroys the one it had.
    void ApplyMesh(Ref<Mesh> mesh, Ref<Material> material);
    void ApplyMaterial(Ref<Material> material);
    void SetMaterialProperties(const PropertyBlock& block);
    void SetupColliders();
    void PrepareForPainting() {}
    void MovePivotToAnchor(Ref<BoundsAnchoredTransform> anchor);

    /// Throws for a value outside the enum.
    void SetMoldingOrientation(SplineModelingOrientation orientation);
    Plane GetDrawingPlane() const;
    Vector2 GetLocalPlanePosition(Vector3 worldPoint) const;
    Vector3 GetWorldPlanePosition(Vector2 planePoint) const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<MeshRenderer> meshRenderer;
    Ref<SceneObject> rootGameObject, visualsTransform, drawingPlaneTransform;
    SplineModelingOrientation currentOrientation = SplineModelingOrientation::Top;
    Ref<Mesh> appliedMesh;
};

class ISplineModeller;

/// One moulding: the shape and its five splines, in shape units. Stored inside the records of the games that mould.
struct SplineModelingGenerationData {
    static void Reflect(TypeBuilder<SplineModelingGenerationData>& type);

    /// Why it can't be rebuilt; empty if it can.
    std::string FindFault() const;
    void StoreResults(ISplineModeller& modeller);
    /// A new object at the origin, without a parent. `flipped` mirrors it across x = 0.
    Ref<SplineModelingResultTarget> GenerateResultBasedOnData(bool flipped) const;

    Ref<SplineModelingShape> modelingShape;
    std::shared_ptr<AkimaSpline2D> leftSpline, rightSpline, forwardSpline, backSpline, ringSpline;
};

/// Whatever moulds a shape, with input or without.
class ISplineModeller {
public:
    virtual ~ISplineModeller() = default;

    /// Whether the press pulls outward, and how far the points moved.
    virtual SafeEvent<bool, float>& OnSplineModifiedEvent() = 0;
    virtual Ref<SplineModelingResultTarget> ResultTarget() const = 0;
    virtual SplineModelingMeshGenerator& MeshGenerator() const = 0;
    virtual std::shared_ptr<AkimaSpline2D> EditableLeftSpline() const = 0;
    virtual std::shared_ptr<AkimaSpline2D> EditableRightSpline() const = 0;
    virtual std::shared_ptr<AkimaSpline2D> EditableForwardSpline() const = 0;
    virtual std::shared_ptr<AkimaSpline2D> EditableBackSpline() const = 0;
    virtual std::shared_ptr<AkimaSpline2D> EditableRingSpline() const = 0;
    /// The edited one where there is one, else the authored one.
    virtual const ISpline2D& LeftSpline() const = 0;
    virtual const ISpline2D& RightSpline() const = 0;
    virtual const ISpline2D& ForwardSpline() const = 0;
    virtual const ISpline2D& BackSpline() const = 0;
    virtual const ISpline2D& RingSpline() const = 0;
    virtual Ref<SplineModelingShape> ModelingShape() const = 0;
    virtual SplineModelingOrientation CurrentOrientation() const = 0;
};

/// A copy of a flat spline that can be edited and stored.
std::shared_ptr<AkimaSpline2D> MakeEditableCopy(const ISpline2D& source);

}
