/*
 * Turns a held pointer into edits of the splines that a mesh is lofted from. While a press lasts,
 * the base class spans a capsule over the pointer's path and moves the spline points it crosses
 * along their line from the centre; the subclass then re-fits the curves and has the mesh
 * generator loft again. The 3D modeller edits the silhouette's two edges and stretches the other
 * two profiles after them, while the 2D one edits the ring and rescales the side heights. Spline
 * points are stored unscaled and multiplied by the shape's scale to get the plane units of the
 * capsule and the radius limits. Changed points need `UpdateSpline` before `GenerateMesh`.
 */
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/math/Noise.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/shaping/splinemodelling/SplineModelingMeshGenerator.h"

namespace Corvane::Project {
namespace {

/// The layer of the interface: a press that begins there never moulds.
constexpr int InterfaceLayer = 5;

// Positive degrees turn counter-clockwise: 90 takes (0, 1) to (-1, 0).
Vector2 Rotated(Vector2 v, float degrees) {
    const float radians = degrees * DegToRad, c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}

// `size.y` includes both round caps, so the radius comes off each half before the end centres are
// placed. A size of (0.03, 0.05) gives radius 0.015 and centres 0.01 either side of `position`.
// The clamp at 0 turns a capsule shorter than it is wide into a circle.
Capsule2D DrawingCapsule::Shape() const {
    const float radius = size.x * 0.5f;
    const Vector2 axis = Rotated({0, 1}, angle) * std::max(size.y * 0.5f - radius, 0.0f);
    return {position - axis, position + axis, radius};
}

std::optional<float> DrawingCapsule::Raycast(Vector2 origin, Vector2 direction, float length) const {
    return Shape().Raycast(origin, direction, length);
}

void SplineModellerBase::Reflect(TypeBuilder<SplineModellerBase>& type) {
    using Self = SplineModellerBase;
    type.Base<Component>().Field("drawingSize", &Self::drawingSize).Field("drawTransform3D", &Self::drawTransform3D);
    type.Field("outlineRenderer", &Self::outlineRenderer).Field("addLoopSound", &Self::addLoopSound);
    type.Field("subLoopSound", &Self::subLoopSound);
    type.Field("modelingLoopStopTimeTreshold", &Self::modelingLoopStopTimeTreshold);
}

// The order matters. The old generator goes before the provider and splines it was built on, the
// editable copies must exist before the new generator takes their addresses, and
// `SetupInitialRotation` picks the edited splines from those copies. When the shape has no
// provider, this returns with no generator, and `OnUpdate` then ignores presses.
void SplineModellerBase::InitializeWithShape(Ref<SplineModelingResultTarget> target, Ref<SplineModelingShape> newShape,
                                             int materialIndex) {
    shape = std::move(newShape);
    DisposeMeshGenerator();
    if (shapeProvider) Destroy(std::exchange(shapeProvider, nullptr)->Owner());
    resultTarget = std::move(target);
    resultMesh = nullptr;
    shapeProvider = shape->GetNewInstance();
    if (!shapeProvider) return Log::Error("The shape {} has no provider on its template", shape->Name());
    shapeProvider->Owner()->SetParent(Owner());
    editableLeftSpline = editableRightSpline = editableForwardSpline = editableBackSpline = editableRingSpline =
        nullptr;
    splinesBeingEdited.clear();
    CreateSplines();
    CreateEditableSplines();
    SetupMeshGenerator();
    SetupInitialRotation();
    const auto& materials = shape->ShapeMaterials();
    // An index past the end of the material list passes a null material on.
    resultTarget->ApplyMesh(resultMesh,
                            materialIndex < int(materials.size()) ? materials[size_t(materialIndex)].Get() : nullptr);
    resultTarget->SetMoldingOrientation(CurrentOrientation());
    UpdateOutline();
}

void SplineModellerBase::CreateSplines() {
    referenceLeftSpline = shapeProvider->MakeLeft();
    referenceRightSpline = shapeProvider->MakeRight();
    referenceForwardSpline = shapeProvider->MakeForward();
    referenceBackSpline = shapeProvider->MakeBack();
    referenceRingSpline = shapeProvider->MakeRing();
}

// The ring has no untouched copy because only the side profiles are ever recomputed from their
// authored heights, in `SplineModeler2D::UpdateFlattening`.
void SplineModellerBase::CopyReferenceSplines() {
    editableRingSpline = MakeEditableCopy(*referenceRingSpline);
    editableForwardSpline = MakeEditableCopy(*referenceForwardSpline);
    editableBackSpline = MakeEditableCopy(*referenceBackSpline);
    editableLeftSpline = MakeEditableCopy(*referenceLeftSpline);
    editableRightSpline = MakeEditableCopy(*referenceRightSpline);
    referenceAkimaForwardSpline = MakeEditableCopy(*referenceForwardSpline);
    referenceAkimaBackSpline = MakeEditableCopy(*referenceBackSpline);
    referenceAkimaLeftSpline = MakeEditableCopy(*referenceLeftSpline);
    referenceAkimaRightSpline = MakeEditableCopy(*referenceRightSpline);
}

// The generator gets bare pointers to the splines, the editable copies where they exist. Moving
// points in place therefore shows at the next `GenerateMesh`, but replacing a spline object needs
// a new generator.
void SplineModellerBase::SetupMeshGenerator() {
    DisposeMeshGenerator();
    splineModelingMeshGenerator = std::make_unique<SplineModelingMeshGenerator>(
        shapeProvider->RingSegments(), shapeProvider->HeightSegments(), shape->Scale(), &RingSpline(), &LeftSpline(),
        &RightSpline(), &ForwardSpline(), &BackSpline());
    resultMesh = splineModelingMeshGenerator->GenerateMesh();
}

// May be called repeatedly: `InitializeWithShape` disposes first, and `SetupMeshGenerator` does so
// again.
void SplineModellerBase::DisposeMeshGenerator() {
    if (splineModelingMeshGenerator) splineModelingMeshGenerator->Dispose();
    splineModelingMeshGenerator.reset();
}

void SplineModellerBase::OnDestroy() {
    DisposeMeshGenerator();
    StopModelingSounds();
}

// Can run before a shape is set; `UpdateOutline` then finds no target and draws nothing.
void SplineModellerBase::OnEnable() {
    if (outlineRenderer) outlineRenderer->Owner()->SetActive(true);
    UpdateOutline();
}

void SplineModellerBase::OnDisable() {
    if (outlineRenderer) outlineRenderer->Owner()->SetActive(false);
    SetDrawingActive(false);
    StopModelingSounds();
}

void SplineModellerBase::SetDrawingActive(bool active) {
    isDrawing = active;
    if (drawTransform3D) drawTransform3D->SetActive(active);
}

// The first frame of a press decides two things that hold until release: whether it began on the
// interface, and whether it pushes or pulls. Dragging onto the interface later doesn't interrupt
// moulding, and dragging off it doesn't start it.
void SplineModellerBase::OnUpdate() {
    if (Input::PointerHeld() && resultTarget && splineModelingMeshGenerator) {
        const Vector2 pointer = Input::PointerPosition();
        if (!previouslyHadInput) {
            const auto hit = RaycastHelper::RaycastUnderCursor(LayerMask::All(), pointer, false);
            hitUiElement = hit && hit->object && hit->object->Layer() == InterfaceLayer;
            // Without this the first capsule would stretch from where the previous press ended to
            // the new one.
            previousPosition = pointer;
        }
        if (!hitUiElement) {
            SetDrawingActive(true);
            // Must come before the inside test and the moulding, which both read the capsule set
            // here, and before `previousPosition` is advanced at the end of the frame.
            PositionDrawingCollider(pointer);
            // True means the press began outside and drives the points towards the centre, despite
            // the flag's name.
            if (!previouslyHadInput) shouldPushOutwards = !CheckIfCursorIsInsideShape();
            const float amount = ManipulateSplinesBasedOnInput();
            // Sent on every moulding frame, also when the amount is 0.
            DispatchOnSplineModifiedEvent(shouldPushOutwards, amount);
            if (amount >= 0.001f) {
                AudioPlayable& loop = shouldPushOutwards ? subLoopSound : addLoopSound;
                std::shared_ptr<AudioPlayer>& player = shouldPushOutwards ? subLoopSoundPlayer : addLoopSoundPlayer;
                if (!AudioPlayerExtensions::IsPlaying(player)) player = loop.Play(Owner());
                // Each effective frame refills the timer, so the loop survives short pauses. With
                // 0.1 s and frames of 0.03 s, the timer falls to 0.07, 0.04, 0.01 and -0.02, and
                // the fourth still frame stops the sound.
                modelingLoopStopTimer = modelingLoopStopTimeTreshold;
            } else if ((modelingLoopStopTimer -= Time::Delta()) <= 0) {
                StopModelingSounds();
            }
        }
        previouslyHadInput = true;
        previousPosition = pointer;
    } else {
        // This branch runs on every frame without a press, not just on release, so
        // `OnStopModifying` and its overrides must stand being called again and again.
        previouslyHadInput = false;
        OnStopModifying();
    }
}

void SplineModellerBase::OnStopModifying() {
    SetDrawingActive(false);
    StopModelingSounds();
}

// The exchange empties the members, so the next effective frame starts a fresh player.
void SplineModellerBase::StopModelingSounds() {
    AudioPlayerExtensions::Stop(std::exchange(addLoopSoundPlayer, nullptr));
    AudioPlayerExtensions::Stop(std::exchange(subLoopSoundPlayer, nullptr));
}

void SplineModellerBase::PositionDrawingCollider(Vector2 pointer) {
    if (drawTransform3D) drawTransform3D->SetPosition(GetWorldPlanePosition(pointer));
    const Vector2 previous = GetLocalDrawingPosition(previousPosition), current = GetLocalDrawingPosition(pointer);
    const Vector2 moved = current - previous;
    // A pointer that hasn't moved gives no direction to measure an angle from.
    capsule.angle = Length(moved) == 0 ? 0 : Engine::SignedAngle(Vector2(0, 1), moved);
    capsule.position = previous + moved * 0.5f;
    // Adding the path's length to the width puts the cap centres exactly on the previous and
    // current positions. A move of 0.04 at width 0.03 gives (0.03, 0.07), whose end centres lie
    // 0.04 apart.
    capsule.size = {drawingSize, drawingSize + Length(moved)};
}

Vector3 SplineModellerBase::GetWorldPlanePosition(Vector2 screenPosition) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !resultTarget) return {};
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    const auto along = resultTarget->GetDrawingPlane().Raycast(ray);
    return along ? ray.PointAt(*along) : Vector3();
}

// Reads `resultTarget` unchecked, so a target must be set.
Vector2 SplineModellerBase::GetLocalDrawingPosition(Vector2 screenPosition) const {
    return resultTarget->GetLocalPlanePosition(GetWorldPlanePosition(screenPosition));
}

// Points move only along their ray from the centre, so each keeps its direction and just its
// radius changes. The caller has to re-fit the spline afterwards, before the mesh is lofted.
float SplineModellerBase::ModifySpline(AkimaSpline2D& spline, bool push, Vector2& averageHitPosition) {
    averageHitPosition = {};
    int count = 0;
    float total = 0;
    const float scale = shape->Scale(), far = 2 * shape->MaximumRadius();
    for (int i = 0; i < spline.SegmentCount(); ++i) {
        Vector2 p = spline[i] * scale;
        if (FlipSplineModifyX()) p.x = -p.x;
        const float m = Length(p);
        // A point on the centre has no direction to move in.
        if (!(m > 0) || !std::isfinite(m)) continue;
        const Vector2 n = p / m;
        // Pushing casts from the centre out to the point and finds the capsule's near edge;
        // pulling casts inwards from `far` to the point and finds its outer edge. With a maximum
        // radius of 1, `far` is 2: for a point at 0.5 and an outer edge at 0.7 the pull hits after
        // 1.3, and the point moves to 2 - 1.3 = 0.7.
        const auto hit = push ? capsule.Raycast({}, n, m) : capsule.Raycast(n * far, -n, far - m);
        // A hit at 0 means the ray starts inside the capsule, so there is no edge to set the point
        // on. Without this check, a push with the finger over the centre would throw points onto
        // the minimum radius.
        if (!hit || Approximately(*hit, 0)) continue;
        Vector2 moved = push ? n * *hit : n * (far - *hit);
        const float length = Length(moved);
        if (length < shape->MinimumRadius())
            moved = n * shape->MinimumRadius();
        else
            moved = ClampLength(moved, shape->MaximumRadius());
        // Measured after the limits are applied, so a point already held at the minimum or maximum
        // radius adds nothing, and pressing on against a limit counts as no change.
        total += std::abs(Length(moved) - m);
        if (!Approximately(total, 0)) {
            averageHitPosition += moved;
            ++count;
        }
        // Undoes the mirroring done on reading, so that the spline stays in its own space.
        if (FlipSplineModifyX()) moved.x = -moved.x;
        spline.SetPoint(i, moved / scale);
    }
    if (count > 0) averageHitPosition /= float(count);
    return total;
}

bool SplineModellerBase::CheckIfCursorIsInsideShape() {
    return std::ranges::any_of(splinesBeingEdited,
                               [this](const auto& spline) { return RaycastCursorAgainstSpline(*spline); });
}

bool SplineModellerBase::RaycastCursorAgainstSpline(const AkimaSpline2D& spline) const {
    for (int i = 0; i < spline.SegmentCount(); ++i) {
        const Vector2 p = spline[i] * shape->Scale();
        const float m = Length(p);
        if (!(m > 0)) continue;
        const auto hit = capsule.Raycast({}, p / m, m);
        if (!hit) continue;
        if (Approximately(*hit, 0) || m - *hit > capsule.size.x * 0.5f) return true;
    }
    return false;
}

void SplineModellerBase::UpdateOutline() {
    if (!outlineRenderer || !resultTarget) return;
    std::vector<Vector3>& points = outlineRenderer->points;
    size_t count = 0;
    // The points are written by index below, so this relies on `SegmentCount` matching the number
    // of `Points`.
    for (const auto& spline : splinesBeingEdited) count += size_t(spline->SegmentCount());
    points.resize(count);
    size_t k = 0;
    for (const auto& spline : splinesBeingEdited) {
        for (const Vector2 p : spline->Points()) {
            // Shifts the line outwards by its own width, away from the shape's centre.
            points[k++] =
                resultTarget->GetWorldPlanePosition(p * shape->Scale() + Normalized(p) * outlineRenderer->width);
        }
    }
}

void SplineModeler3D::Reflect(TypeBuilder<SplineModeler3D>& type) {
    using Self = SplineModeler3D;
    type.Base<SplineModellerBase>().Field("startOrientation", &Self::startOrientation);
    type.Field("renderLine", &Self::renderLine).Field("simplificationTolerance", &Self::simplificationTolerance);
    type.Field("modelingParticleSystem", &Self::modelingParticleSystem);
    type.Field("particlesLoopSound", &Self::particlesLoopSound);
}

void SplineModeler3D::CreateEditableSplines() {
    CopyReferenceSplines();
}

// The list's order is a contract: left edge, right edge, then the two depth profiles, all as seen
// from `side`. From the left, for instance, the back profile is the left edge. The pointers are
// shared with the editable splines, so edits survive a change of side. An unsupported side leaves
// the list empty, and `ManipulateSplinesBasedOnInput` then returns 0.
void SplineModeler3D::SwapToOrientation(SplineModelingOrientation side) {
    splinesBeingEdited.clear();
    const auto& l = editableLeftSpline;
    const auto& r = editableRightSpline;
    const auto& f = editableForwardSpline;
    const auto& b = editableBackSpline;
    switch (side) {
    case SplineModelingOrientation::Left: splinesBeingEdited = {b, f, l, r}; break;
    case SplineModelingOrientation::Right: splinesBeingEdited = {f, b, r, l}; break;
    case SplineModelingOrientation::Forward: splinesBeingEdited = {l, r, f, b}; break;
    case SplineModelingOrientation::Back: splinesBeingEdited = {r, l, b, f}; break;
    default: return Log::Error("The orientation {} is not supported by the SplineModeler3D.", EnumName(side));
    }
    currentOrientation = side;
    if (resultTarget) resultTarget->SetMoldingOrientation(side);
    currentlyEditingLeftSpline = splinesBeingEdited[0];
    currentlyEditingRightSpline = splinesBeingEdited[1];
    currentlyEditingForwardSpline = splinesBeingEdited[2];
    currentlyEditingBackSpline = splinesBeingEdited[3];
    UpdateOutline();
}

float SplineModeler3D::ManipulateSplinesBasedOnInput() {
    if (splinesBeingEdited.size() < 4) return 0;
    Vector2 averageLeft, averageRight;
    const float a = ModifySpline(*currentlyEditingLeftSpline, shouldPushOutwards, averageLeft);
    const float b = ModifySpline(*currentlyEditingRightSpline, shouldPushOutwards, averageRight);
    // Nothing moved, so the costly re-fit and loft are skipped and the particles stop even though
    // the press goes on.
    if (Approximately(a + b, 0)) {
        StopParticles();
        return a + b;
    }
    Vector2 effect;
    // An average of zero stands for an edge where no point moved. The effect sits on the one edge
    // that moved, or midway between both: (-0.4, 0.2) and (0.4, 0.2) give (0, 0.2).
    const bool hasLeft = !Approximately(Length(averageLeft), 0), hasRight = !Approximately(Length(averageRight), 0);
    if (hasLeft) effect += averageLeft;
    if (hasRight) effect += averageRight;
    if (hasLeft && hasRight) effect *= 0.5f;
    if (modelingParticleSystem) {
        modelingParticleSystem->Owner()->SetPosition(resultTarget->GetWorldPlanePosition(effect));
        if (!modelingParticleSystem->IsEmitting()) modelingParticleSystem->Play();
    }
    if (!AudioPlayerExtensions::IsPlaying(particlesLoopSoundPlayer))
        particlesLoopSoundPlayer = particlesLoopSound.Play(Owner());
    ScaleSplineRanges(*currentlyEditingLeftSpline, *currentlyEditingRightSpline, *currentlyEditingForwardSpline,
                      *currentlyEditingBackSpline);
    // All four are re-fitted, since the scaling above has moved points of the depth profiles as
    // well.
    for (const auto& spline : splinesBeingEdited) spline->UpdateSpline();
    splineModelingMeshGenerator->GenerateMesh();
    UpdateOutline();
    return a + b;
}

void SplineModeler3D::ScaleSplineRanges(AkimaSpline2D& left, AkimaSpline2D& right, AkimaSpline2D& forward,
                                        AkimaSpline2D& back) {
    // All extents are taken before any scaling, so the bottom pass isn't affected by what the top
    // pass changed.
    const Bounds l = left.Bounds(), r = right.Bounds(), f = forward.Bounds(), b = back.Bounds();
    const float top = std::max(l.Max().y, r.Max().y), bottom = std::min(l.Min().y, r.Min().y);
    const float depthTop = std::max(f.Max().y, b.Max().y), depthBottom = std::min(f.Min().y, b.Min().y);
    // A depth profile that ends on the centre line has no ratio to scale by, and is left as it is.
    if (depthTop != 0 && top != 0) {
        ScaleSplineRange(forward, top / depthTop, top);
        ScaleSplineRange(back, top / depthTop, top);
    }
    if (depthBottom != 0 && bottom != 0) {
        ScaleSplineRange(forward, bottom / depthBottom, bottom);
        ScaleSplineRange(back, bottom / depthBottom, bottom);
    }
}

// The factor grows from 1 at height 0 to `scale` at height `max`, and applies to x as well as y.
// With both at 1.2, a point at y = 0.6 is multiplied by 1.1 and lands at 0.66. A negative `max`
// works on the lower half in the same way, because the ratio is positive there, and points on the
// other side of 0 clamp to a factor of 1. `max` must not be 0.
void SplineModeler3D::ScaleSplineRange(AkimaSpline2D& spline, float scale, float max) {
    for (Vector2& point : spline.Points()) {
        const float f = LerpUnclamped(1.0f, scale, Clamp01(point.y / max));
        point *= f;
    }
}

void SplineModeler3D::RemapSplineRange(AkimaSpline2D& spline, float fromMin, float fromMax, float toMin, float toMax) {
    if (fromMax == fromMin) return;
    for (Vector2& point : spline.Points())
        point.y = (toMax - toMin) * ((point.y - fromMin) / (fromMax - fromMin)) + toMin;
}

// Tests just the two silhouette edges, since the edited list also holds the depth profiles, which
// the finger doesn't mould. Before a side is set, a press counts as outside.
bool SplineModeler3D::CheckIfCursorIsInsideShape() {
    if (!currentlyEditingLeftSpline) return false;
    return RaycastCursorAgainstSpline(*currentlyEditingLeftSpline) ||
           RaycastCursorAgainstSpline(*currentlyEditingRightSpline);
}

void SplineModeler3D::UpdateOutline() {
    if (!outlineRenderer) return;
    std::vector<Vector3>& points = outlineRenderer->points;
    if (!currentlyEditingLeftSpline || !currentlyEditingRightSpline || !renderLine || !resultTarget) {
        // Clearing removes a line drawn earlier, for example when the target is gone.
        points.clear();
        return;
    }
    points.clear();
    for (const Vector2 p : currentlyEditingLeftSpline->Points())
        points.push_back(resultTarget->GetWorldPlanePosition(p * shape->Scale()));
    const auto& right = currentlyEditingRightSpline->Points();
    // The right edge is walked backwards so that the line continues from the end of the left edge
    // and returns along the other side, instead of jumping back to the start.
    for (auto p = right.rbegin(); p != right.rend(); ++p)
        points.push_back(resultTarget->GetWorldPlanePosition(*p * shape->Scale()));
    outlineRenderer->Simplify(simplificationTolerance);
}

// Moves points along their direction from the centre, in unscaled spline units: a point at radius
// 0.5 with noise 0.6 and an amount of 0.1 goes to 0.56. The depth profiles are in the list too, so
// all four are roughened. The radius limits aren't applied here.
void SplineModeler3D::AddNoise(float noiseAmount, float noiseScale) {
    for (const auto& spline : splinesBeingEdited) {
        for (Vector2& p : spline->Points()) {
            const float length = Length(p);
            if (!(length > 0)) continue;
            const float noise = PerlinNoise(p.x * noiseScale + 10000, p.y * noiseScale + 10000);
            p += p / length * noise * noiseAmount;
        }
        spline->UpdateSpline();
    }
    if (splineModelingMeshGenerator) splineModelingMeshGenerator->GenerateMesh();
}

void SplineModeler3D::StopParticles() {
    if (modelingParticleSystem && modelingParticleSystem->IsEmitting()) modelingParticleSystem->Stop();
    AudioPlayerExtensions::Stop(std::exchange(particlesLoopSoundPlayer, nullptr));
}

void SplineModeler3D::OnStopModifying() {
    SplineModellerBase::OnStopModifying();
    StopParticles();
}

// The base class stops its own sounds directly rather than through `OnStopModifying`, so the
// particles and their loop have to be stopped here.
void SplineModeler3D::OnDisable() {
    SplineModellerBase::OnDisable();
    StopParticles();
}

// Flattening needs both the editable and the untouched side profiles, so the copies come first.
// Doing it here, before the generator is set up, gives the very first loft the right heights.
void SplineModeler2D::CreateEditableSplines() {
    CopyReferenceSplines();
    UpdateFlattening(*editableRingSpline);
}

float SplineModeler2D::ManipulateSplinesBasedOnInput() {
    float total = 0;
    Vector2 average;
    for (const auto& spline : splinesBeingEdited) {
        total += ModifySpline(*spline, shouldPushOutwards, average);
        // `ModifySpline` has re-fitted the side profiles through the flattening, but not the ring
        // itself, which the loft below reads.
        spline->UpdateSpline();
    }
    if (!Approximately(total, 0)) {
        splineModelingMeshGenerator->GenerateMesh();
        UpdateOutline();
    }
    return total;
}

float SplineModeler2D::ModifySpline(AkimaSpline2D& spline, bool push, Vector2& averageHitPosition) {
    const float total = SplineModellerBase::ModifySpline(spline, push, averageHitPosition);
    UpdateFlattening(spline);
    return total;
}

// Averages each point's place between the radius limits, so the maximum radius must differ from
// the minimum. With limits 0.5 and 1.5, radii of 0.5 and 1.5 give 0 and 1, hence 0.5. The result
// isn't clamped: an outline beyond the limits can fall outside 0 to 1.
float SplineModeler2D::NormalizedRadius(const AkimaSpline2D& spline) const {
    if (spline.SegmentCount() == 0) return 0;
    const float span = shape->MaximumRadius() - shape->MinimumRadius();
    float sum = 0;
    for (int i = 0; i < spline.SegmentCount(); ++i)
        sum += (Length(spline[i] * shape->Scale()) - shape->MinimumRadius()) / span;
    return sum / float(spline.SegmentCount());
}

float SplineModeler2D::GetNormalizedArea() const {
    return editableRingSpline ? NormalizedRadius(*editableRingSpline) : 0;
}

// The maximum height scale belongs to the narrowest outline and the minimum to the widest. With
// 1.2 and 0.4, a normalized radius of 0.5 gives 0.8.
void SplineModeler2D::UpdateFlattening(const AkimaSpline2D& spline) {
    if (!shape->UseFlattening2D()) return;
    const float flattening = NormalizedRadius(spline);
    const float start = shape->MaximumFlatteningHeightScale(), end = shape->MinimumFlatteningHeightScale();
    ScaleSideSplineHeight(flattening, *editableLeftSpline, *referenceAkimaLeftSpline, start, end);
    ScaleSideSplineHeight(flattening, *editableRightSpline, *referenceAkimaRightSpline, start, end);
    ScaleSideSplineHeight(flattening, *editableBackSpline, *referenceAkimaBackSpline, start, end);
    ScaleSideSplineHeight(flattening, *editableForwardSpline, *referenceAkimaForwardSpline, start, end);
}

// Heights are computed from the reference and not from the current points, so repeated calls don't
// compound: a reference height of 0.5 at factor 0.8 is 0.4 however often this runs. It also puts x
// back to the reference. Should the point counts differ, the extra points are left alone.
void SplineModeler2D::ScaleSideSplineHeight(float normalizedFlattening, AkimaSpline2D& sideSpline,
                                            const ISpline2D& referenceSideSpline, float startScale, float endScale) {
    const float factor = LerpUnclamped(startScale, endScale, Clamp01(normalizedFlattening));
    const int count = std::min(sideSpline.SegmentCount(), referenceSideSpline.SegmentCount());
    for (int i = 0; i < count; ++i) {
        const Vector2 reference = referenceSideSpline[i];
        sideSpline.SetPoint(i, {reference.x, reference.y * factor});
    }
    sideSpline.UpdateSpline();
}

void SplineModeler2D::AddNoise(float noiseAmount, float noiseScale) {
    for (const auto& spline : splinesBeingEdited) SplineUtilities::AddNoise(*spline, noiseAmount, noiseScale);
    // The check lets this be called before a shape is set, when there is no generator yet.
    if (splineModelingMeshGenerator) splineModelingMeshGenerator->GenerateMesh();
}

}
