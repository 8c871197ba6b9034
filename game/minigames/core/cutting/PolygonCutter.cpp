/*
 * Lets the player draw a lasso on a slab and turns the enclosed area, trimmed to the box, into
 * pieces. Each frame the pointer is projected onto the drawing plane and extends
 * currentlyDrawingLine, from which the outlines are drawn. When the stroke ends, the line is
 * clipped, accepted regions get a piece, and a routine waits for the meshes before it swaps the
 * slab for the pieces and raises the events. The uncut slab takes the same path with the box's
 * rectangle as its line. Setup has to come first, since it hands over the prefab for slab and
 * pieces.
 */
#include "game/minigames/core/cutting/PolygonCutter.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/geometry/PathClipping.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/minigames/core/cutting/PolyPathUtil.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "presentation/visuals/ParticleSystemColorizer.h"

namespace Corvane::Project {
namespace {

using Self = PolygonCutter;

constexpr int UiLayer = 5;
/// How far the drawn lines float before the slab.
constexpr float LineLift = 0.015f;

std::string MessageOf(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "cancelled";
}

}

void EtchStackingGuideline::Reflect(TypeBuilder<EtchStackingGuideline>& type) {
    using G = EtchStackingGuideline;
    type.Base<Component>().Field("spriteRenderer", &G::spriteRenderer).Required();
    type.Field("fadeDuration", &G::fadeDuration).Field("zPositionPadding", &G::zPositionPadding);
}

void EtchStackingGuideline::Initialize() {
    spriteRenderer->SetEnabled(false);
    spriteRenderer->color = Color::Clear;
    // A unit square, which the object's scale sizes.
    spriteRenderer->size = Vector2(1);
}

// Show and Hide add their steps to one shared sequence while it is active, so a fade asked for
// during another follows it instead of fighting over the colour.
Sequence& EtchStackingGuideline::FadeSequence() {
    if (!fadeSequence.IsActive()) fadeSequence = Tweens::Sequence();
    return fadeSequence;
}

void EtchStackingGuideline::Show(Ref<Sprite> sprite, float size, Vector3 localPosition) {
    const Ref<SpriteRenderer> renderer = spriteRenderer;
    // Sprite, scale and place change in a callback rather than at once, so a fade-out queued ahead
    // still finishes with the old sprite.
    FadeSequence().AppendCallback({this, [this, renderer, sprite, size, localPosition] {
                                       renderer->SetEnabled(true);
                                       Owner()->SetLocalScale(Vector3(size));
                                       Owner()->SetLocalPosition(localPosition + Vector3(0, 0, zPositionPadding));
                                       renderer->sprite = sprite;
                                   }});
    FadeSequence().Append(Tweens::To(
        this, [renderer] { return renderer->color; }, [renderer](Color color) { renderer->color = color; },
        Color::White, fadeDuration));
}

void EtchStackingGuideline::Hide() {
    if (!spriteRenderer->Enabled()) return;
    const Ref<SpriteRenderer> renderer = spriteRenderer;
    FadeSequence().Append(Tweens::To(
        this, [renderer] { return renderer->color; }, [renderer](Color color) { renderer->color = color; },
        Color::Clear, fadeDuration));
    // Comes after the fade, or the sprite would vanish at once.
    FadeSequence().AppendCallback({this, [renderer] { renderer->SetEnabled(false); }});
}

void PolygonCutter::Reflect(TypeBuilder<PolygonCutter>& type) {
    type.Base<Component>().Field("segmentLength", &Self::segmentLength);
    type.Field("desiredPathRenderer", &Self::desiredPathRenderer).Required();
    type.Field("unfinishedPathRenderer", &Self::unfinishedPathRenderer).Required();
    type.Field("allowedPathRendererPrefab", &Self::allowedPathRendererPrefab).Required();
    type.Field("finishedCuttingParticlePrefab", &Self::finishedCuttingParticlePrefab);
    type.Field("progressCuttingParticlePrefab", &Self::progressCuttingParticlePrefab);
    type.Field("guideline", &Self::guideline).Field("onlyAllowSingleShape", &Self::onlyAllowSingleShape);
    type.Field("boxSize", &Self::boxSize).Field("matchThicknessToShape", &Self::matchThicknessToShape);
    type.Field("minimumCutArea", &Self::minimumCutArea).Field("tweenHeightOffset", &Self::tweenHeightOffset);
    type.Field("tweenDuration", &Self::tweenDuration).Field("thickness", &Self::thickness);
    type.Field("cuttingLoopSound", &Self::cuttingLoopSound).Field("shapeCompleteSound", &Self::shapeCompleteSound);
}

void PolygonCutter::Setup(Ref<SceneObject> effectsRoot, AssetReferenceGameObject resultTemplate) {
    polygonResultPrefab = std::move(resultTemplate);
    if (finishedCuttingParticlePrefab) {
        finishedCuttingParticleInstance = Instantiate(finishedCuttingParticlePrefab.Get(), effectsRoot);
        finishedCuttingParticleColorizer = finishedCuttingParticleInstance->GetComponent<ParticleSystemColorizer>();
        // The sparkles of a finished cut stay with the effects' root as it moves.
        for (const Ref<ParticleSystem>& system :
             finishedCuttingParticleInstance->GetComponentsInChildren<ParticleSystem>(Inactive::Include))
            system->simulationSpace = effectsRoot;
        finishedCuttingParticleInstance->SetLocalPosition({});
        finishedCuttingParticleInstance->SetLocalRotation(Quaternion(1, 0, 0, 0));
        finishedCuttingParticleInstance->SetLocalScale(Vector3(1));
    }
    if (progressCuttingParticlePrefab) {
        progressCuttingParticleInstance = Instantiate(progressCuttingParticlePrefab.Get(), effectsRoot);
        progressCuttingParticleColorizer = progressCuttingParticleInstance->GetComponent<ParticleSystemColorizer>();
        progressCuttingParticleInstance->SetLocalPosition({});
        progressCuttingParticleInstance->SetLocalRotation(Quaternion(1, 0, 0, 0));
        progressCuttingParticleInstance->SetLocalScale(Vector3(1));
    }
    if (guideline) guideline->Initialize();
}

void PolygonCutter::SetPropertyBlockMaterialPair(int materialIndex, PropertyBlockMaterialPair pair) {
    currentMaterialIndex = materialIndex;
    propertyBlockMaterialPair = std::move(pair);
}

void PolygonCutter::SetParticleColors(Color color) {
    for (const Ref<ParticleSystemColorizer>& colorizer :
         {finishedCuttingParticleColorizer, progressCuttingParticleColorizer}) {
        if (!colorizer) continue;
        if (color == Color::Clear)
            colorizer->RestoreInitialColors();
        else
            colorizer->Colorize(color);
    }
}

// The sign picks the mode: -1 makes the depth follow the shape, 0.1 is a fixed depth.
void PolygonCutter::SetCuttingThickness(float value) {
    thickness = value;
    matchThicknessToShape = value < 0;
}

// The slab is spawned once and kept, but its mesh is made anew on each call. ResetShape must come
// before GenerateMesh, which takes its outline from currentlyDrawingLine and empties it.
// EnableCuttingShape then brings the slab in.
void PolygonCutter::PrepareCuttingShape(bool async) {
    if (!cutTarget) cutTarget = SpawnPolygonTarget();
    ResetShape();
    GenerateMesh(false, false, async);
    DisableCuttingShape(true);
}

// A side of zero or less becomes 0.1, so the rectangle keeps an area. A box of 0.4 by 0.2 gives
// corners 0.2 and 0.1 away from the centre. A stroke under way is overwritten.
void PolygonCutter::ResetShape() {
    if (boxSize.x <= 0) boxSize.x = 0.1f;
    if (boxSize.y <= 0) boxSize.y = 0.1f;
    const float w = boxSize.x / 2, h = boxSize.y / 2;
    currentlyDrawingLine = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
}

// Cuts the whole box without a stroke. The corners take the normal path, but the check on the
// number of stroke points is waived; the checks on each region still apply.
void PolygonCutter::CreateShapeFromEntireCutArea() {
    const float w = boxSize.x / 2, h = boxSize.y / 2;
    currentlyDrawingLine = {{w, h}, {-w, h}, {-w, -h}, {w, -h}};
    FinalizeShape(true);
}

void PolygonCutter::EnableCuttingShape(bool instant) {
    if (!cutTarget) return;
    // Only one tween may drive the slab's height; a lift still running would pull against the
    // drop.
    if (IsMoving()) movementTween.Kill();
    const Ref<SceneObject> shape = cutTarget->Owner();
    if (instant) {
        shape->SetLocalPosition({});
        shape->SetActive(true);
        return;
    }
    shape->SetLocalPosition(Axis::Up * tweenHeightOffset);
    shape->SetActive(true);
    movementTween = Tweens::LocalMoveY(shape, 0, tweenDuration);
}

void PolygonCutter::DisableCuttingShape(bool instant) {
    if (!cutTarget) return;
    if (IsMoving()) movementTween.Kill();
    const Ref<SceneObject> shape = cutTarget->Owner();
    if (instant) {
        shape->SetLocalPosition(Axis::Up * tweenHeightOffset);
        shape->SetActive(false);
        return;
    }
    shape->SetLocalPosition({});
    // The slab has to stay active while it rises, so it is switched off on completion. The
    // callback holds the slab itself, not the cutter.
    movementTween = Tweens::LocalMoveY(shape, tweenHeightOffset, tweenDuration).OnComplete({shape, [shape] {
                                                                                                shape->SetActive(false);
                                                                                            }});
}

void PolygonCutter::ShowGuideline(Ref<Sprite> sprite, float size, Vector2 positionOffset) {
    if (!guideline) return;
    const float depth = matchThicknessToShape ? -0.5f * boxSize.x : -thickness;
    guideline->Show(std::move(sprite), size, {positionOffset.x, positionOffset.y, depth});
}

void PolygonCutter::HideGuideline() {
    if (guideline) guideline->Hide();
}

void PolygonCutter::OnEnable() {
    desiredPathRenderer->SetEnabled(true);
    // Settles what really shows: without a line everything is hidden again, otherwise the line is
    // redrawn, as OnDisable does not clear it.
    UpdateOutline();
}

void PolygonCutter::OnDisable() {
    HideAllRenderers();
    StopLoopSound();
}

void PolygonCutter::HideAllRenderers() {
    desiredPathRenderer->SetEnabled(false);
    unfinishedPathRenderer->SetEnabled(false);
    for (const Ref<LineRenderer>& renderer : allowedPathRenderers)
        if (renderer) renderer->SetEnabled(false);
}

void PolygonCutter::StopLoopSound() {
    AudioPlayerExtensions::Stop(cuttingLoopSoundPlayer);
    // HandleInput takes an empty player as the sign that no loop is running; without the reset the
    // sound would not start again.
    cuttingLoopSoundPlayer.reset();
}

void PolygonCutter::OnUpdate() {
    HandleInput();
}

Vector2 PolygonCutter::GetLocalDrawingPosition(Vector2 screen) const {
    const Ref<SceneObject> plane = cutTarget ? cutTarget->DrawingPlane() : Owner();
    // Stays the world's origin when there is no camera, the ray runs along the plane or the plane
    // lies behind the ray's start. The result is then that origin in the plane's frame.
    Vector3 world{};
    if (const Ref<Camera> camera = Camera::Main()) {
        const Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 normal = plane->Forward();
        const float facing = Dot(ray.direction, normal);
        if (std::abs(facing) > 1e-6f) {
            // A ray from z = -5 along +z meets a plane at 0 with its normal along z at 5 / 1 = 5.
            // A flipped normal changes both signs, so its side does not matter.
            const float distance = Dot(plane->Position() - ray.origin, normal) / facing;
            if (distance >= 0) world = ray.origin + ray.direction * distance;
        }
    }
    const Vector3 local = plane->InverseTransformPoint(world);
    return {local.x, local.y};
}

void PolygonCutter::HandleInput() {
    // Letting go, blocked input, a moving slab and a running generation all end a stroke the same
    // way. previouslyHadInput limits this to the first such frame; later ones just keep the line
    // empty and the renderers hidden.
    if (!Input::PointerHeld() || IsGenerating() || IsMoving() || isInputBlocked) {
        if (previouslyHadInput) {
            FinalizeShape(false);
            SliceFinishedEvent.Dispatch();
            StopLoopSound();
        }
        previouslyHadInput = false;
        currentlyDrawingLine.clear();
        UpdateOutline();
        return;
    }
    const Vector2 screen = Input::PointerPosition();
    // Looked up on the first frame of a press and kept until it ends, so a drag that starts on the
    // UI does not begin to cut when it leaves it, and a stroke may pass over the UI.
    if (!previouslyHadInput) {
        const auto under = RaycastHelper::RaycastUnderCursor(LayerMask::All(), screen, false);
        hitUiElement = under && under->object && under->object->Layer() == UiLayer;
    }
    if (hitUiElement) {
        StopLoopSound();
        // Needed here too, or the next frame would count as a new press.
        previouslyHadInput = true;
        return;
    }
    const Vector2 point = GetLocalDrawingPosition(screen);
    // Decides only about the sound. Points outside the box still join the line, as ClipShape trims
    // the overhang.
    const bool inside = std::abs(point.x) <= boxSize.x / 2 && std::abs(point.y) <= boxSize.y / 2;
    if (inside && !cuttingLoopSoundPlayer) cuttingLoopSoundPlayer = cuttingLoopSound.Play(Owner());
    if (!inside) StopLoopSound();
    AddPointToLine(point);
    // Goes out on each frame of the stroke, not just the first.
    SliceStartedEvent.Dispatch();
    previouslyHadInput = true;
}

void PolygonCutter::AddPointToLine(Vector2 point) {
    // A loop that closed on itself is left as it is until the next point.
    if (PolyPathUtil::AddPointToLine(currentlyDrawingLine, point, segmentLength) == PolyPathUtil::LineChange::Extended)
        UpdateOutline();
}

bool PolygonCutter::IsClosingEdgeBlocked() const {
    return PolyPathUtil::IsClosingEdgeBlocked(currentlyDrawingLine);
}

void PolygonCutter::SetLine(const Ref<LineRenderer>& renderer, const std::vector<Vector2>& points, bool closed) const {
    renderer->points.clear();
    const Ref<SceneObject> plane = cutTarget ? cutTarget->DrawingPlane() : Owner();
    // In front of the slab's face that the camera sees, which lies at half its depth.
    const float depth = -(matchThicknessToShape ? boxSize.x : thickness) / 2 - LineLift;
    // A fixed thickness of 0.1 puts the lines at z = -0.05 - 0.015 = -0.065. A matched depth uses
    // boxSize.x, since no region is wider than the box.
    for (const Vector2 p : points) renderer->points.push_back(plane->TransformPoint({p.x, p.y, depth}));
    if (closed && !points.empty()) renderer->points.push_back(renderer->points.front());
}

void PolygonCutter::UpdateOutline() {
    if (currentlyDrawingLine.empty()) return HideAllRenderers();
    const bool blocked = IsClosingEdgeBlocked();
    desiredPathRenderer->SetEnabled(true);
    // A copy, because turning the drawn line itself round would make the next point continue from
    // its start.
    std::vector<Vector2> shown = currentlyDrawingLine;
    PolyPathUtil::SetWindingOrder(shown, false);
    if (!blocked) {
        unfinishedPathRenderer->SetEnabled(false);
        SetLine(desiredPathRenderer, shown, true);
    } else {
        // The closing edge would cross the line, so the line stays open and that edge gets its own
        // renderer. Turning the copy round swaps front and back but leaves the edge the same.
        SetLine(desiredPathRenderer, shown, false);
        unfinishedPathRenderer->SetEnabled(true);
        SetLine(unfinishedPathRenderer, {shown.front(), shown.back()}, false);
        // Its pattern repeats once for each line width along it.
        unfinishedPathRenderer->OwnMaterial()->SetTextureScale({1 / std::max(unfinishedPathRenderer->width, 1e-4f), 1});
    }
    const auto clipped = ClipShape(shown);
    if (!clipped.empty())
        DrawAllowedShapeOutlines(clipped);
    else
        for (const Ref<LineRenderer>& renderer : allowedPathRenderers)
            if (renderer) renderer->SetEnabled(false);
}

// The pool only grows; DrawAllowedShapeOutlines switches off the spare ones.
void PolygonCutter::EnsureLineRendererCount(int count) {
    while (int(allowedPathRenderers.size()) < count) {
        const Ref<SceneObject> made = Instantiate(allowedPathRendererPrefab.Get(), Owner());
        const Ref<LineRenderer> renderer = made->GetComponent<LineRenderer>();
        renderer->SetEnabled(false);
        allowedPathRenderers.push_back(renderer);
    }
}

void PolygonCutter::DrawAllowedShapeOutlines(const std::vector<std::vector<Vector2>>& paths) {
    EnsureLineRendererCount(int(paths.size()));
    int drawn = 0;
    for (int i = 0; i < int(allowedPathRenderers.size()); ++i) {
        const Ref<LineRenderer>& renderer = allowedPathRenderers[i];
        if (!renderer) continue;
        // Counts what was drawn rather than i, so a region with too few points does not use up the
        // single place. minimumCutArea plays no part here; GenerateMesh applies it.
        const bool show = i < int(paths.size()) && (drawn == 0 || !onlyAllowSingleShape) &&
                          int(paths[i].size()) > MinimumRegionPoints - 1;
        renderer->SetEnabled(show);
        if (!show) continue;
        SetLine(renderer, paths[i], true);
        ++drawn;
    }
}

std::vector<std::vector<Vector2>> PolygonCutter::ClipShape(const std::vector<Vector2>& path) const {
    const Vector2 half = boxSize / 2.0f;
    // With even-odd filling the direction of the stroke does not matter, and an area the line goes
    // round twice, like the middle of a five-pointed star, drops out. One stroke can give several
    // regions.
    return ClipToRectangle(path, -half, half, FillRule::EvenOdd, INT_SCALE_MODIFIER);
}

// True means that generation has started, not that the pieces are ready; OnCutFinishedEvent tells
// that.
bool PolygonCutter::FinalizeShape(bool ignoreLineCount) {
    if (!ignoreLineCount && int(currentlyDrawingLine.size()) < MinimumStrokePoints) return false;
    const bool generating = GenerateMesh(true, true, true);
    if (generating) shapeCompleteSound.Play(Owner());
    return generating;
}

bool PolygonCutter::GenerateMesh(bool isCut, bool generateColliders, bool async) {
    const auto paths = ClipShape(currentlyDrawingLine);
    // The line is used up even when nothing comes of it, so the same stroke is not tried twice.
    currentlyDrawingLine.clear();
    if (paths.empty()) return false;
    const float handed = HandedThickness();
    std::vector<Ref<PolygonTarget>> targets;
    if (isCut) {
        std::vector<const std::vector<Vector2>*> accepted;
        for (const auto& path : paths) {
            if (int(path.size()) < MinimumRegionPoints) continue;
            if (!accepted.empty() && onlyAllowSingleShape) break;
            // The first region that is large enough wins, not the largest. With a limit of 0.01, a
            // single shape and areas of 0.004, 0.05 and 0.2, the second is cut and the third is
            // never looked at.
            if (PolyPathUtil::UnsignedArea(path) > double(minimumCutArea)) accepted.push_back(&path);
        }
        // Up to here nothing has been spawned or announced, so a stroke without a usable region
        // leaves the slab as it was.
        if (accepted.empty()) return false;
        Log::Info(fmt::format("Starting shape generation with {} paths.", accepted.size()));
        OnCutStarted(true);
        for (const auto* path : accepted) {
            const Ref<PolygonTarget> piece = SpawnPolygonTarget();
            piece->SetThickness(handed);
            piece->SetMaterialIndex(currentMaterialIndex);
            piece->SetGenerationTask(piece->GenerateMeshInternal(*path, propertyBlockMaterialPair, generateColliders,
                                                                 async, handed, true, false));
            targets.push_back(piece);
        }
    } else {
        Log::Info("Generating new cutting shape.");
        cutTarget->SetMaterialIndex(currentMaterialIndex);
        cutTarget->SetThickness(handed);
        cutTarget->SetGenerationTask(cutTarget->GenerateMeshInternal(paths.front(), propertyBlockMaterialPair,
                                                                     generateColliders, async, handed, false, false));
        targets.push_back(cutTarget);
    }
    // Not on this component: the routine goes on while the driver has switched it off.
    Routine::StopAndStart(generationRoutine, MeshGenerationEnumerator(std::move(targets), isCut));
    return true;
}

// Takes the list by value, since the coroutine outlives the call that made it. Waiting for the
// targets in turn takes as long as the slowest one. A failure is logged, and that target goes
// through the later steps like the others.
Steps PolygonCutter::MeshGenerationEnumerator(std::vector<Ref<PolygonTarget>> targets, bool isCut) {
    for (const Ref<PolygonTarget>& target : targets) {
        while (target && target->IsGeneratingMesh()) co_yield nullptr;
        if (target && target->GenerationTask() && !target->GenerationTask().IsSuccess())
            Log::Error("A cut piece could not be made: " + MessageOf(target->GenerationTask().Exception()));
    }
    // Nothing yields from here on, so slab and pieces change places in one step. Without a cut the
    // only target is the slab, which is left inactive until EnableCuttingShape.
    if (isCut && cutTarget) cutTarget->Owner()->SetActive(false);
    for (const Ref<PolygonTarget>& target : targets)
        if (target) target->Owner()->SetActive(isCut);
    OnCutFinished(targets, isCut);
    OnSpawnPolygonTarget.Dispatch(cutTarget ? cutTarget->Owner() : nullptr);
}

void PolygonCutter::OnCutStarted(bool isCut) {
    if (!isCut) return;
    OnCutStartedEvent.Dispatch(cutTarget);
    if (!progressCuttingParticleInstance) return;
    // The effect hangs under the effects' root, not the cutter, so it is brought here for each
    // cut. The box has no depth of its own; its width serves for z.
    progressCuttingParticleInstance->SetPosition(Owner()->Position());
    progressCuttingParticleInstance->SetLocalScale({boxSize.x, boxSize.y, boxSize.x});
    if (const auto system = progressCuttingParticleInstance->GetComponent<ParticleSystem>()) system->Play();
}

void PolygonCutter::OnCutFinished(const std::vector<Ref<PolygonTarget>>& targets, bool isCut) {
    if (!isCut) return;
    if (progressCuttingParticleInstance)
        if (const auto system = progressCuttingParticleInstance->GetComponent<ParticleSystem>()) system->Stop();
    if (finishedCuttingParticleInstance) {
        finishedCuttingParticleInstance->SetPosition(Owner()->Position());
        finishedCuttingParticleInstance->SetLocalScale({boxSize.x, boxSize.y, boxSize.x});
        if (const auto system = finishedCuttingParticleInstance->GetComponent<ParticleSystem>()) system->Play();
    }
    OnCutFinishedEvent.Dispatch(targets);
}

// Makes the slab as well as the pieces. The reset transform starts a piece at the slab's resting
// place, and it stays inactive so that it is not seen before its mesh is done.
Ref<PolygonTarget> PolygonCutter::SpawnPolygonTarget() {
    const Ref<SceneObject> made = Instantiate(polygonResultPrefab.Get(), Owner());
    made->SetName(fmt::format("Cut Etch Shape {}", nameCounter++));
    const Ref<PolygonTarget> target = made->GetComponent<PolygonTarget>();
    made->SetLocalPosition({});
    made->SetLocalRotation(Quaternion(1, 0, 0, 0));
    made->SetLocalScale(Vector3(1));
    made->SetActive(false);
    return target;
}

}
