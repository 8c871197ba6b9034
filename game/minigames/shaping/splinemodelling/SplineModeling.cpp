/*
 * Turns the authored curves of a shape into a moulded mesh and runs the object that shows it. A
 * shape's template is instantiated, its curves are shifted at random if asked, and each is
 * projected onto two axes as a 2D spline. A generation record keeps the shape and the edited
 * splines and later builds the mesh from them, taking the authored curve where none was stored.
 * The result target owns the mesh it was last given and maps between world points and its drawing
 * plane. Whoever asks for a provider instance has to destroy it.
 */
#include "game/minigames/shaping/splinemodelling/SplineModeling.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/geometry/BezierSpline.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/decorating/objects/DecorationSetup.h"
#include "game/minigames/shaping/splinemodelling/SplineModelingMeshGenerator.h"

#include <stdexcept>

namespace Corvane::Project {
namespace {

// The width is the whole range, centred on zero: 0.2 gives an offset from -0.1 to 0.1.
float Spread(float width) {
    return Random::Shared().Range(-width * 0.5f, width * 0.5f);
}

// Draws each axis on its own, so an axis of width 0 stays unmoved.
Vector3 Spread(Vector3 width) {
    return {Spread(width.x), Spread(width.y), Spread(width.z)};
}

}

void SplineModelingShapeProvider::Reflect(TypeBuilder<SplineModelingShapeProvider>& type) {
    using Self = SplineModelingShapeProvider;
    type.Base<Component>().Field("ringSegments", &Self::ringSegments).Field("heightSegments", &Self::heightSegments);
    type.Field("splineSegmentCount", &Self::splineSegmentCount);
    type.Field("originalLeftSpline", &Self::originalLeftSpline).Required();
    type.Field("originalRightSpline", &Self::originalRightSpline).Required();
    type.Field("originalForwardSpline", &Self::originalForwardSpline).Required();
    type.Field("originalBackSpline", &Self::originalBackSpline).Required();
    type.Field("originalRingSpline", &Self::originalRingSpline).Required();
    type.Field("randomizeShape", &Self::randomizeShape).Field("pointsToRandomize", &Self::pointsToRandomize);
    type.Field("listedPointsToRandomize", &Self::listedPointsToRandomize);
    type.Field("randomPositionAdditive", &Self::randomPositionAdditive);
    type.Field("randomEulerAngleAdditive", &Self::randomEulerAngleAdditive);
}

void SplineModelingShapeProvider::OnValidate(Validation& validation) {
    validation.Expect(ringSegments >= 3 && heightSegments >= 2, "the mesh needs 3 columns and 2 rows at least");
    // FindFault demands the same minimum of 5 from stored splines.
    validation.Expect(splineSegmentCount >= 5, "each curve needs 5 points at least");
}

std::vector<Ref<BezierSpline>>
SplineModelingShapeProvider::GetSplinesByOrientation(SplineModelingOrientation orientation) const {
    // Opposite sides give the same two curves in reversed order: Left gives back then forward,
    // Right gives forward then back. Top and Bottom share the single ring.
    switch (orientation) {
    case SplineModelingOrientation::Left: return {originalBackSpline, originalForwardSpline};
    case SplineModelingOrientation::Right: return {originalForwardSpline, originalBackSpline};
    case SplineModelingOrientation::Forward: return {originalLeftSpline, originalRightSpline};
    case SplineModelingOrientation::Back: return {originalRightSpline, originalLeftSpline};
    case SplineModelingOrientation::Top:
    case SplineModelingOrientation::Bottom: return {originalRingSpline};
    }
    // Reached only by a value outside the enum, since each case returns.
    throw std::out_of_range("orientation");
}

void ListedBezierPoints::Reflect(TypeBuilder<ListedBezierPoints>& type) {
    type.Field("spline", &ListedBezierPoints::spline).Required().Field("indices", &ListedBezierPoints::indices);
}

// Adds offsets to the current positions, so a second call would shift the points further.
// GetNewInstance calls it once on a new instance, before any spline is made from it.
void SplineModelingShapeProvider::TryApplyBaseShapeNoise() {
    if (!randomizeShape) return;
    for (const Ref<BezierPoint>& point : pointsToRandomize) {
        // Empty entries in either list are skipped.
        if (!point) continue;
        SceneObject& object = *point->Owner();
        object.SetLocalPosition(object.LocalPosition() + Spread(randomPositionAdditive));
        object.SetLocalEuler(object.LocalEuler() + Spread(randomEulerAngleAdditive));
    }
    for (const ListedBezierPoints& listed : listedPointsToRandomize) {
        if (!listed.spline) continue;
        std::vector<Vector3>& through = listed.spline->through;
        // No indices means the whole spline: each of its points gets its own random offset.
        if (listed.indices.empty()) {
            for (Vector3& point : through) point += Spread(randomPositionAdditive);
            continue;
        }
        // Indices outside the spline are ignored, and an index listed twice is shifted twice. With
        // 4 points, the indices 1, 4 and -1 move only point 1.
        for (const int index : listed.indices)
            if (index >= 0 && index < int(through.size())) through[size_t(index)] += Spread(randomPositionAdditive);
    }
}

// The ring is seen from above, so it keeps x and z and drops the height.
std::shared_ptr<ISpline2D> SplineModelingShapeProvider::MakeRing() const {
    return std::make_shared<BezierSpline2D>(originalRingSpline, VectorAxis::x, VectorAxis::z, splineSegmentCount);
}

// Left and right lie in the x-y plane, with x as the first coordinate and height as the second.
std::shared_ptr<ISpline2D> SplineModelingShapeProvider::MakeLeft() const {
    return std::make_shared<BezierSpline2D>(originalLeftSpline, VectorAxis::x, VectorAxis::y, splineSegmentCount);
}

std::shared_ptr<ISpline2D> SplineModelingShapeProvider::MakeRight() const {
    return std::make_shared<BezierSpline2D>(originalRightSpline, VectorAxis::x, VectorAxis::y, splineSegmentCount);
}

// Forward and back are side views, so z takes the place of x as the first coordinate.
std::shared_ptr<ISpline2D> SplineModelingShapeProvider::MakeForward() const {
    return std::make_shared<BezierSpline2D>(originalForwardSpline, VectorAxis::z, VectorAxis::y, splineSegmentCount);
}

std::shared_ptr<ISpline2D> SplineModelingShapeProvider::MakeBack() const {
    return std::make_shared<BezierSpline2D>(originalBackSpline, VectorAxis::z, VectorAxis::y, splineSegmentCount);
}

void SplineModelingShape::Reflect(TypeBuilder<SplineModelingShape>& type) {
    using Self = SplineModelingShape;
    type.Base<EnumItem>().Field("minimumRadius", &Self::minimumRadius).Field("maximumRadius", &Self::maximumRadius);
    type.Field("scale", &Self::scale).Field("useFlattening2D", &Self::useFlattening2D);
    type.Field("minimumFlatteningHeightScale", &Self::minimumFlatteningHeightScale);
    type.Field("maximumFlatteningHeightScale", &Self::maximumFlatteningHeightScale);
    type.Field("shapeProviderTemplate", &Self::shapeProviderTemplate).Required();
    type.Field("shapeMaterials", &Self::shapeMaterials)
        .Field("remapUVForCookiePainting", &Self::remapUVForCookiePainting);
}

void SplineModelingShape::OnValidate(Validation& validation) {
    validation.Expect(shapeMaterials.size() >= 2, "a shape needs two materials: 0 for the result, 1 for moulding");
    validation.Expect(minimumRadius > 0 && minimumRadius < maximumRadius, "the radii must be 0 < minimum < maximum");
    validation.Expect(scale > 0, "the scale must be above 0");
}

// Returns the provider of a new scene instance, or null if the template has none. The caller owns
// the instance and has to destroy the provider's owner, not just the component.
Ref<SplineModelingShapeProvider> SplineModelingShape::GetNewInstance() const {
    const Ref<SceneObject> instance = Instantiate(shapeProviderTemplate.Get());
    const Ref<SplineModelingShapeProvider> provider = instance->GetComponent<SplineModelingShapeProvider>();
    if (!provider) {
        // Nobody else would hold the instance after a null return, so it is destroyed here.
        Destroy(instance);
        return nullptr;
    }
    provider->TryApplyBaseShapeNoise();
    return provider;
}

void SplineModelingResultTarget::Reflect(TypeBuilder<SplineModelingResultTarget>& type) {
    type.Base<Component>().Field("meshRenderer", &SplineModelingResultTarget::meshRenderer);
}

// Uses the children a prefab already has and creates those that are absent, so the component also
// works on a bare object, as in GenerateResultBasedOnData.
void SplineModelingResultTarget::OnCreate() {
    rootGameObject = Owner();
    visualsTransform = Owner()->Find("Visuals");
    if (!visualsTransform) visualsTransform = SceneObject::Create("Visuals", Owner());
    drawingPlaneTransform = Owner()->Find("DrawingPlane");
    if (!drawingPlaneTransform) drawingPlaneTransform = SceneObject::Create("DrawingPlane", Owner());
    // A renderer set in the field wins, then one found on the visuals, and only then is one added.
    if (!meshRenderer) meshRenderer = visualsTransform->GetComponent<MeshRenderer>();
    if (!meshRenderer) meshRenderer = visualsTransform->AddComponent<MeshRenderer>();
}

void SplineModelingResultTarget::OnDestroy() {
    if (appliedMesh) Destroy(std::exchange(appliedMesh, nullptr));
}

Ref<Mesh> SplineModelingResultTarget::GetMesh() const {
    return meshRenderer ? meshRenderer->mesh : nullptr;
}

// Takes ownership of the mesh: the one applied before is destroyed, and the last goes with this
// component.
void SplineModelingResultTarget::ApplyMesh(Ref<Mesh> mesh, Ref<Material> material) {
    // Applying the same mesh again must not destroy it, hence the comparison.
    if (appliedMesh && appliedMesh != mesh) Destroy(appliedMesh);
    appliedMesh = mesh;
    meshRenderer->mesh = std::move(mesh);
    ApplyMaterial(std::move(material));
}

void SplineModelingResultTarget::ApplyMaterial(Ref<Material> material) {
    // A null material keeps the one in use, so a mesh can be replaced alone.
    if (material) meshRenderer->SetSharedMaterial(std::move(material));
}

void SplineModelingResultTarget::SetMaterialProperties(const PropertyBlock& block) {
    meshRenderer->properties = block;
}

// Reads the mesh at the time of the call, so ApplyMesh has to come first. Each call adds another
// collider.
void SplineModelingResultTarget::SetupColliders() {
    visualsTransform->AddComponent<MeshCollider>([&](MeshCollider& collider) { collider.mesh = GetMesh(); });
}

void SplineModelingResultTarget::MovePivotToAnchor(Ref<BoundsAnchoredTransform> anchor) {
    const SceneObject& point = *anchor->Anchor();
    visualsTransform->SetLocalPosition(-point.LocalPosition());
    visualsTransform->SetLocalEuler(point.LocalEuler());
    // Comes last, because the position and angles above are read from the anchor's object.
    anchor->ResetAnchor();
}

// Turns the piece so that the chosen side is moulded, and sets the plane that the strokes are
// drawn on. For Top and Bottom the plane is tipped by 90 degrees, which makes its normal vertical
// and the plane itself horizontal.
void SplineModelingResultTarget::SetMoldingOrientation(SplineModelingOrientation orientation) {
    const auto up = [](float degrees) { return AngleAxis(degrees, Axis::Up); };
    Quaternion target, plane;
    switch (orientation) {
    case SplineModelingOrientation::Left: target = up(-90), plane = up(180); break;
    case SplineModelingOrientation::Right: target = up(90); break;
    case SplineModelingOrientation::Forward: break;
    case SplineModelingOrientation::Back: target = up(180), plane = up(180); break;
    case SplineModelingOrientation::Top: plane = AngleAxis(90, Axis::Right); break;
    case SplineModelingOrientation::Bottom:
        target = AngleAxis(180, Axis::Right), plane = AngleAxis(90, Axis::Right);
        break;
    // Throws before anything is changed, so the former orientation stays in force.
    default: throw std::out_of_range("orientation");
    }
    currentOrientation = orientation;
    Owner()->SetRotation(target);
    // Set after the owner's rotation, because the plane is a child of the owner and would be
    // turned along with it.
    drawingPlaneTransform->SetRotation(plane);
}

// The plane passes through the piece's position, with the drawing plane object's forward direction
// as its normal.
Plane SplineModelingResultTarget::GetDrawingPlane() const {
    return Plane::Through(Owner()->Position(), drawingPlaneTransform->Forward());
}

// Drops the local z, so a point off the plane lands on it along the plane's normal. For points on
// the plane, GetWorldPlanePosition is the inverse.
Vector2 SplineModelingResultTarget::GetLocalPlanePosition(Vector3 worldPoint) const {
    return Vector2(drawingPlaneTransform->InverseTransformPoint(worldPoint));
}

// The result follows the plane's rotation: when the plane is turned by 180 degrees about the up
// axis, as for Left and Back, a positive x in the plane runs towards negative world x.
Vector3 SplineModelingResultTarget::GetWorldPlanePosition(Vector2 planePoint) const {
    return drawingPlaneTransform->TransformPoint({planePoint.x, planePoint.y, 0});
}

std::shared_ptr<AkimaSpline2D> MakeEditableCopy(const ISpline2D& source) {
    return std::make_shared<AkimaSpline2D>(source);
}

void SplineModelingGenerationData::Reflect(TypeBuilder<SplineModelingGenerationData>& type) {
    using Self = SplineModelingGenerationData;
    type.Record().Field("modelingShape", &Self::modelingShape).Field("leftSpline", &Self::leftSpline);
    type.Field("rightSpline", &Self::rightSpline).Field("forwardSpline", &Self::forwardSpline);
    type.Field("backSpline", &Self::backSpline).Field("ringSpline", &Self::ringSpline);
}

// Returns an empty string when the data can be used, otherwise the first fault found.
// GenerateResultBasedOnData uses the shape without a check, so data naming none must be stopped
// here.
std::string SplineModelingGenerationData::FindFault() const {
    if (!modelingShape) return "it names no shape";
    for (const auto& spline : {leftSpline, rightSpline, forwardSpline, backSpline, ringSpline}) {
        // A missing spline is no fault, as the authored curve takes its place.
        if (!spline) continue;
        if (spline->SegmentCount() < 5 || spline->SegmentCount() > 4096)
            return "a spline has too few or too many points";
        for (const Vector2 point : spline->Points()) {
            // The finite test is needed beside the length, since a comparison with a NaN length is
            // false and would let the point through.
            if (!IsFinite(point) || Length(point) > 1000)
                return "a spline has a point that is not a number or far away";
        }
    }
    return {};
}

// Shares the modeller's splines rather than copying them, so later edits to them also show in this
// record.
void SplineModelingGenerationData::StoreResults(ISplineModeller& modeller) {
    modelingShape = modeller.ModelingShape();
    leftSpline = modeller.EditableLeftSpline();
    rightSpline = modeller.EditableRightSpline();
    forwardSpline = modeller.EditableForwardSpline();
    backSpline = modeller.EditableBackSpline();
    ringSpline = modeller.EditableRingSpline();
}

// Builds a new scene object with mesh, material and collider from the stored splines. The mirrored
// form is for a piece that needs its x axis reversed.
Ref<SplineModelingResultTarget> SplineModelingGenerationData::GenerateResultBasedOnData(bool flipped) const {
    const Ref<SceneObject> object = SceneObject::Create("Spline Modeling Result");
    const Ref<SplineModelingResultTarget> target = object->AddComponent<SplineModelingResultTarget>();
    const Ref<SplineModelingShapeProvider> provider = modelingShape->GetNewInstance();
    // The target is still returned, but without mesh, material or collider.
    if (!provider) return target;
    // Kept in local variables because pick returns bare pointers, which the generator is given.
    const auto ring = provider->MakeRing(), left = provider->MakeLeft(), right = provider->MakeRight();
    const auto forward = provider->MakeForward(), back = provider->MakeBack();
    const auto pick = [](const std::shared_ptr<AkimaSpline2D>& stored, const std::shared_ptr<ISpline2D>& authored) {
        return stored ? static_cast<const ISpline2D*>(stored.get()) : authored.get();
    };
    SplineModelingMeshGenerator generator(provider->RingSegments(), provider->HeightSegments(), modelingShape->Scale(),
                                          pick(ringSpline, ring), pick(leftSpline, left), pick(rightSpline, right),
                                          pick(forwardSpline, forward), pick(backSpline, back));
    const Ref<Mesh> mesh = generator.GenerateMesh();
    if (modelingShape->RemapUVForCookiePainting()) generator.MapUVsToUpPlane();
    if (flipped) {
        MeshData& data = mesh->Edit();
        for (Vector3& vertex : data.positions) vertex.x = -vertex.x;
        for (Vector3& normal : data.normals) normal.x = -normal.x;
        // Mirroring one axis turns each triangle inside out, so its first and third index are
        // swapped: 0, 1, 2 becomes 2, 1, 0 and the face points outward again.
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3) std::swap(data.indices[i], data.indices[i + 2]);
    }
    // The instance was needed only for its curves and segment counts, so it goes once the mesh has
    // been generated.
    Destroy(provider->Owner());
    target->ApplyMesh(mesh, modelingShape->ShapeMaterial().Get());
    // Follows ApplyMesh, so that the collider receives the finished mesh, mirrored if asked.
    target->SetupColliders();
    generator.Dispose();
    return target;
}

}
