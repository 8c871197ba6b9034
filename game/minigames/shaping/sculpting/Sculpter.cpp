/*
 * Runs the sculpting stroke frame by frame. OnUpdate turns the pointer's travel into a smoothed
 * speed, casts a ray at the triangles of the registered pieces, and gives the world hit point to
 * the push brush and then the smooth brush of each piece. The brushes change per-vertex factors;
 * the piece is asked to update its mesh and search tree afterwards. Particles and looping sounds
 * follow the same hit and stop while the finger is off the pieces. InitializeWithConfigs has to
 * come first, since without brush configs a frame does nothing.
 */
#include "game/minigames/shaping/sculpting/Sculpter.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "game/Svc.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"
#include "presentation/audio/data/AudioPlayableModifier.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualizedCamera.h"

namespace Corvane::Project {
namespace {

bool IsAboutZero(float value) {
    return std::abs(value) < 1e-6f;
}

// Empty when there is no main camera, which the callers treat as a miss.
std::optional<Ray> PointerRay(Vector2 screenPoint) {
    const Ref<VirtualizedCamera> camera = Svc::Camera()->MainCamera();
    if (!camera || !camera->GetCamera()) return std::nullopt;
    return camera->GetCamera()->ScreenPointToRay(screenPoint);
}

/// How far a fingertip reaches round the point that the screen reports, in inches.
constexpr float FingertipReach = 0.12f;

// The direction is normalised after the transform because a scaled piece changes its length; a hit
// distance is then in the piece's own units, and PointAt on the same local ray gives the hit point
// back.
Ray ToLocal(const Ray& ray, const SceneObject& piece) {
    return {piece.InverseTransformPoint(ray.origin), Normalized(piece.InverseTransformDirection(ray.direction))};
}

}

// The brushes are left out because they belong to the step and arrive through
// InitializeWithConfigs.
void Sculpter::Reflect(TypeBuilder<Sculpter>& type) {
    using Self = Sculpter;
    type.Base<Component>()
        .Field("particleStartEmissionCount", &Self::particleStartEmissionCount)
        .Field("sculptingLoopSound", &Self::sculptingLoopSound)
        .Field("sculptingParticlesLoopSound", &Self::sculptingParticlesLoopSound)
        .Field("sculptingParticlesImpactLoopSound", &Self::sculptingParticlesImpactLoopSound);
}

// Mixes the same two fields that operator== compares, so equal ids hash alike. Two submeshes of
// one piece get different hashes, since the XOR changes with the submesh. The default id, with no
// target, hashes to its submesh alone.
size_t Sculpter::ParticleIdHash::operator()(const SculptParticleId& id) const {
    if (!id.sculptingTarget) return size_t(id.subMesh);
    return (std::hash<const void*>()(id.sculptingTarget.Get()) * 397) ^ size_t(id.subMesh);
}

// Keeps copies of both configs, so a later change to the step's config has no effect until this is
// called again. The old curves are disposed of before the new ones are built, which lets a later
// step reuse the same sculpter.
void Sculpter::InitializeWithConfigs(const SculptingBrushConfig& pushBrush, const SculptingBrushConfig& smoothBrush) {
    pushBrushConfig = pushBrush;
    smoothBrushConfig = smoothBrush;
    smoothBrushCurve.Dispose();
    pushBrushCurve.Dispose();
    smoothBrushCurve.Update(&smoothBrush.brush);
    pushBrushCurve.Update(&pushBrush.brush);
}

void Sculpter::OnUpdate() {
    if (!pushBrushConfig || !smoothBrushConfig) return;
    const bool held = Input::PointerHeld();
    const bool pressed = Input::PointerPressed();
    // Asked only in the frame of the press: UI keeps a stroke from starting, but a stroke begun on
    // a piece may slide across UI without ending.
    const bool blockedByUi =
        pressed && RaycastHelper::RaycastIsBlockedByUI(LayerMask::Of(Layers::UI), Input::PointerPosition(), false);
    // A held finger whose press began no stroke is turned away here, so dragging onto a piece from
    // outside doesn't sculpt. A paused game, with a time scale of 0, ends the stroke too.
    if (!held || IsAboutZero(Time::Scale()) || (!pressed && !isSculpting) || blockedByUi) return StopStroke();

    const Vector2 position = Input::PointerPosition();
    // The first frame of a stroke has no previous position and counts as no movement, so a press
    // far from the last one causes no burst of speed.
    const Vector2 movement = previousMousePosition ? position - *previousMousePosition : Vector2(0);
    if (IsAboutZero(Time::Delta()) || IsAboutZero(Time::UnscaledDelta())) {
        speedMultiplier = speedMultiplierVelocity = 0;
    } else {
        // Travel is measured in inches so that screens of different density feel alike: 48 pixels
        // at 320 dpi are 0.15 inches. The floor of 1 keeps a reported density of 0 from dividing
        // by zero.
        const float inches = Length(movement) / std::max(Screen::Dpi(), 1.0f);
        speedMultiplier = SmoothDamp(speedMultiplier, inches, speedMultiplierVelocity, 0.1f, 20, Time::UnscaledDelta());
        // A NaN would feed itself back through the next smoothing, so it is dropped at once.
        if (std::isnan(speedMultiplier)) speedMultiplier = 0;
    }
    previousMousePosition = position;

    RaycastMeshResult result = RaycastSculptingMeshes(position);
    // A press at the dough's edge lands on it, as far as the finger's pad reaches.
    if (pressed && !result.sculptingTarget) result = RaycastAround(position);
    // The stroke itself goes on: isSculpting keeps its value, so a finger that slides off the edge
    // and back resumes without a new press. A press that misses leaves it false, and the next
    // frame ends in StopStroke.
    if (!result.sculptingTarget) {
        StopSounds();
        UpdateParticles(nullptr, pressed);
        return;
    }
    if (pressed) isSculpting = true;
    if (!isSculpting) return;
    StartSounds();
    for (const auto& player :
         {sculptingLoopSoundPlayer, sculptingParticlesLoopSoundPlayer, sculptingParticlesImpactLoopSoundPlayer}) {
        if (player) player->SetModifier(AudioPlayableModifier::Velocity(), speedMultiplierVelocity);
    }
    UpdateParticles(&result, pressed);

    // The loop walks a copy, so a handler of OnSculptEvent may register or deregister pieces
    // without upsetting it.
    const std::vector<Ref<SculptingTarget>> pieces = sculptingTargets;
    for (const Ref<SculptingTarget>& piece : pieces) {
        if (!piece || !piece->IsInitialized()) continue;
        // The tree rebuild asked for after the last change has to be complete before the brushes
        // look up points.
        piece->CompleteRebuildTree();
        // The one world point is converted for each piece, so a brush that overlaps a seam shapes
        // the pieces on both sides, not just the one that was hit.
        const Vector3 local = piece->Owner()->InverseTransformPoint(*result.hit);
        const bool pushed = PushBrush(*piece, local, speedMultiplier);
        // Both brushes run before either result is tested: a smooth brush wider than the push
        // brush can reach vertices where pushing touched none.
        const bool smoothed = SmoothBrush(*piece, local, speedMultiplier);
        if (!pushed && !smoothed) continue;
        piece->UpdateMesh(false);
        piece->RebuildTree();
        OnSculptEvent.Dispatch();
    }
}

// Runs in each idle frame as well, so every step here must be harmless when no stroke is under
// way.
void Sculpter::StopStroke() {
    speedMultiplier = 0;
    previousMousePosition.reset();
    UpdateParticles(nullptr, false);
    StopSounds();
    isSculpting = false;
}

void Sculpter::OnDisable() {
    for (auto& [id, particles] : sculptingToParticles) {
        if (particles) particles->Stop();
    }
    StopSounds();
    isSculpting = false;
}

void Sculpter::OnDestroy() {
    smoothBrushCurve.Dispose();
    pushBrushCurve.Dispose();
    StopSounds();
}

// Tries sixteen rays, eight on a ring at half the reach and then eight on the full one, and takes
// the first that hits, so a closer ring wins. At 320 dpi the reach is 38.4 pixels and the rings
// lie at 19.2 and 38.4.
Sculpter::RaycastMeshResult Sculpter::RaycastAround(Vector2 screenPoint) const {
    const float reach = FingertipReach * std::max(Screen::Dpi(), 1.0f);
    for (const float distance : {reach / 2, reach}) {
        for (int i = 0; i < 8; ++i) {
            const float angle = 45.0f * float(i) * DegToRad;
            const RaycastMeshResult result =
                RaycastSculptingMeshes(screenPoint + distance * Vector2(std::cos(angle), std::sin(angle)));
            if (result.sculptingTarget) return result;
        }
    }
    return {};
}

// Tests the triangles themselves instead of colliders, so the hit follows the sculpted surface.
// Each submesh of each active, initialised piece gets a job in that piece's space, and the
// smallest distance over all of them wins. The hit comes back in world space, the normal in the
// piece's.
Sculpter::RaycastMeshResult Sculpter::RaycastSculptingMeshes(Vector2 screenPoint) const {
    const std::optional<Ray> ray = PointerRay(screenPoint);
    if (!ray) return {};
    struct Candidate {
        int piece, subMesh;
        RaycastSculptingMeshJob job;
        std::vector<JobRayResult> results;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < std::ssize(sculptingTargets); ++i) {
        const Ref<SculptingTarget>& piece = sculptingTargets[i];
        if (!piece || !piece->IsInitialized() || !piece->Owner()->ActiveInHierarchy()) continue;
        const Ray local = ToLocal(*ray, *piece->Owner());
        const auto& subMeshes = piece->NativeSubmeshTriangles();
        for (int subMesh = 0; subMesh < std::ssize(subMeshes); ++subMesh) {
            Candidate& candidate = candidates.emplace_back();
            candidate.piece = i;
            candidate.subMesh = subMesh;
            // One slot for each triangle: 300 indices make 100 results, and a slot's place is the
            // triangle's number.
            candidate.results.assign(subMeshes[subMesh].size() / 3, JobRayResult());
            candidate.job = {local, subMesh, i, piece->NativeInVertices(), subMeshes[subMesh], candidate.results};
        }
    }
    for (const Candidate& candidate : candidates) candidate.job.Run();

    float best = Infinity;
    const Candidate* hitCandidate = nullptr;
    int hitTriangle = -1;
    for (const Candidate& candidate : candidates) {
        for (int t = 0; t < std::ssize(candidate.results); ++t) {
            const JobRayResult& hit = candidate.results[t];
            if (!hit.hit || hit.distance > best) continue;
            best = hit.distance;
            hitCandidate = &candidate;
            hitTriangle = t;
        }
    }
    if (!hitCandidate) return {};

    const Ref<SculptingTarget>& piece = sculptingTargets[hitCandidate->piece];
    const Ray local = ToLocal(*ray, *piece->Owner());
    const auto& indices = piece->NativeSubmeshTriangles()[hitCandidate->subMesh];
    const auto& vertices = piece->NativeInVertices();
    // Three indices make a triangle, so triangle 5 reads indices 15, 16 and 17.
    const Vector3 a = vertices[indices[hitTriangle * 3]], b = vertices[indices[hitTriangle * 3 + 1]],
                  c = vertices[indices[hitTriangle * 3 + 2]];
    return {piece, piece->Owner()->TransformPoint(local.PointAt(best)), Normalized(Cross(b - a, c - a)),
            hitCandidate->subMesh};
}

// Adds to each vertex factor by strength, falloff and frame time, so the push builds up at a rate
// per second. With the default brush at speed 0.5 the strength is 1.25; a vertex 0.15 from the
// centre of the 0.3 radius has falloff 0.5, and a frame of 0.02 seconds adds 0.0125.
bool Sculpter::PushBrush(SculptingTarget& target, Vector3 point, float speed) {
    const SculptingBrushConfig& brush = *pushBrushConfig;
    const float strength = Lerp(brush.brushStrength, brush.brushMaxStrength, std::clamp(speed, 0.0f, 1.0f));
    target.GetPointsInRadius(point, brush.brushSize, touching);
    for (const int i : touching) {
        const float falloff = pushBrushCurve.Evaluate(Distance(target.GetVertex(i), point) / brush.brushSize);
        target.AddVertexFactor(i, strength * falloff * Time::Delta());
    }
    return !touching.empty();
}

// Works out the brush-weighted mean of the factors, then lets the job compute new ones from it.
// Factors 0.2 at weight 1 and 0.8 at weight 0.5 have the mean 0.6 / 1.5 = 0.4, nearer the centre's
// value than the plain 0.5.
bool Sculpter::SmoothBrush(SculptingTarget& target, Vector3 point, float speed) {
    const SculptingBrushConfig& brush = *smoothBrushConfig;
    const float strength = Lerp(brush.brushStrength, brush.brushMaxStrength, std::clamp(speed, 0.0f, 1.0f));
    target.GetPointsInRadius(point, brush.brushSize, touching);
    if (touching.empty()) return false;
    float weighted = 0, weights = 0;
    factorsBefore.resize(touching.size());
    for (size_t k = 0; k < touching.size(); ++k) {
        const int i = touching[k];
        const float weight =
            strength * smoothBrushCurve.Evaluate(Distance(target.GetVertex(i), point) / brush.brushSize);
        // The old factors are gathered first and written back only after the job, so no vertex is
        // smoothed against a neighbour's new value.
        factorsBefore[k] = target.GetVertexFactor(i);
        weighted += weight * factorsBefore[k];
        weights += weight;
    }
    // Where no vertex has any weight there is no mean to pull towards, and the factors stay.
    if (!(weights > 0)) return true;
    const float mean = std::clamp(weighted / weights, 0.0f, 1.0f);
    // Entry k of touching, factorsBefore and factorsAfter belongs to the same vertex, so all three
    // need the same length before the job runs.
    factorsAfter.resize(touching.size());
    const SmoothBrushJob job{
        point,         mean,     strength,          brush.brushSize, Time::Delta(), target.NativeInVertices(),
        factorsBefore, touching, &smoothBrushCurve, factorsAfter};
    job.Run();
    for (size_t k = 0; k < touching.size(); ++k) target.SetVertexFactor(touching[k], factorsAfter[k]);
    return true;
}

// Keeps one particle system for each piece and submesh, created at the first touch and moved along
// afterwards. A null result stops them all.
void Sculpter::UpdateParticles(const RaycastMeshResult* result, bool pressed) {
    const SculptParticleId current =
        result ? SculptParticleId{result->sculptingTarget, result->submeshIndex} : SculptParticleId{};
    // Comes before the early returns, so that crossing to another submesh silences the old one
    // even if the new one has no particles.
    for (auto& [id, particles] : sculptingToParticles) {
        if (particles && (!result || !(id == current)) && particles->IsEmitting()) particles->Stop();
    }
    if (!result || !result->hit || !result->normal) return;
    const SceneObject& pieceObject = *result->sculptingTarget->Owner();
    const Vector3 worldNormal = Normalized(pieceObject.TransformDirection(*result->normal));
    const auto found = sculptingToParticles.find(current);
    // An entry whose system no longer exists falls through and is replaced below.
    if (found != sculptingToParticles.end() && found->second) {
        const Ref<ParticleSystem>& particles = found->second;
        particles->Owner()->SetPose(*result->hit, LookRotation(worldNormal, Axis::Up));
        if (!particles->IsEmitting()) particles->Play();
        if (pressed) particles->Emit(particleStartEmissionCount);
        return;
    }
    const SculptingShape& shape = *result->sculptingTarget->Shape();
    const AssetReferenceGameObject* particleTemplate = shape.GetSculptingParticleTemplate(result->submeshIndex);
    if (!particleTemplate || !particleTemplate->IsValid()) return;
    const Ref<SceneObject> instance = Instantiate(particleTemplate->Get(), Owner());
    const Ref<ParticleSystem> particles = instance->GetComponentInChildren<ParticleSystem>(Inactive::Include);
    if (!particles) return;
    sculptingToParticles[current] = particles;
    instance->SetPose(*result->hit, LookRotation(worldNormal, Axis::Up));
    const Ref<MeshRenderer>& renderer = result->sculptingTarget->GetMeshRenderer();
    // The colour is read once, at creation. With two material configs, submeshes 0 and 1 pass;
    // with none the bound is -1 and the template keeps its own colour.
    if (result->submeshIndex <= std::ssize(shape.MaterialConfigs()) - 1 && renderer)
        particles->startColor = ParticleColor(renderer->OwnMaterial(result->submeshIndex)->GetColor("_BaseColor"));
    particles->Play();
    if (pressed) particles->Emit(particleStartEmissionCount);
}

// Called in each frame on a piece; the first player stands for all three, so the loops aren't
// started over.
void Sculpter::StartSounds() {
    if (sculptingLoopSoundPlayer) return;
    sculptingLoopSoundPlayer = sculptingLoopSound.Play(Owner());
    sculptingParticlesLoopSoundPlayer = sculptingParticlesLoopSound.Play(Owner());
    sculptingParticlesImpactLoopSoundPlayer = sculptingParticlesImpactLoopSound.Play(Owner());
}

void Sculpter::StopSounds() {
    if (!sculptingLoopSoundPlayer) return;
    // The member is emptied as the player is handed over, which lets the next StartSounds begin
    // afresh.
    AudioPlayerExtensions::Stop(std::exchange(sculptingLoopSoundPlayer, nullptr));
    AudioPlayerExtensions::Stop(std::exchange(sculptingParticlesLoopSoundPlayer, nullptr));
    AudioPlayerExtensions::Stop(std::exchange(sculptingParticlesImpactLoopSoundPlayer, nullptr));
}

}
