#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/shaping/sculpting/SculptingConfig.h"
#include "game/minigames/shaping/sculpting/SculptingJobs.h"
#include "presentation/audio/AudioPlayable.h"

#include <unordered_map>

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Project {

class SculptingTarget;

/// Turns the finger into sculpting: a press on a piece starts a stroke, and while it lasts the push brush raises the
/// factors round the point under the finger and the smooth brush evens them out, on every registered piece. A faster
/// finger sculpts harder. While a stroke lasts the turntable can't be grabbed.
class Sculpter : public InteractionBlocker {
public:
    static void Reflect(TypeBuilder<Sculpter>& type);

    struct RaycastMeshResult {
        Ref<SculptingTarget> sculptingTarget;
        std::optional<Vector3> hit;
        /// In the hit piece's space.
        std::optional<Vector3> normal;
        int submeshIndex = 0;
    };

    struct SculptParticleId {
        Ref<SculptingTarget> sculptingTarget;
        int subMesh = 0;
        bool operator==(const SculptParticleId&) const = default;
    };

    bool BlockInteractions() const override { return isSculpting; }
    void InitializeWithConfigs(const SculptingBrushConfig& pushBrush, const SculptingBrushConfig& smoothBrush);
    void RegisterSculptingTarget(Ref<SculptingTarget> target) { sculptingTargets.push_back(std::move(target)); }
    void DeregisterSculptingTarget(const Ref<SculptingTarget>& target) { std::erase(sculptingTargets, target); }
    const std::vector<Ref<SculptingTarget>>& SculptingTargets() const { return sculptingTargets; }
    bool IsSculpting() const { return isSculpting; }
    float SpeedMultiplier() const { return speedMultiplier; }

    /// `point` is in the target's space. Whether any vertex lay under the brush.
    bool PushBrush(SculptingTarget& target, Vector3 point, float speed);
    bool SmoothBrush(SculptingTarget& target, Vector3 point, float speed);
    RaycastMeshResult RaycastSculptingMeshes(Vector2 screenPoint) const;
    /// The nearest hit within a fingertip of the point, or none.
    RaycastMeshResult RaycastAround(Vector2 screenPoint) const;

    /// A piece changed in this frame, once for each.
    SafeEvent<> OnSculptEvent;

private:
    struct ParticleIdHash {
        size_t operator()(const SculptParticleId& id) const;
    };

    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StopStroke();
    void UpdateParticles(const RaycastMeshResult* result, bool pressed);
    void StartSounds();
    void StopSounds();

    int particleStartEmissionCount = 4;
    AudioPlayable sculptingLoopSound, sculptingParticlesLoopSound, sculptingParticlesImpactLoopSound;
    float speedMultiplier = 0;
    float speedMultiplierVelocity = 0;
    std::optional<Vector2> previousMousePosition;
    std::optional<SculptingBrushConfig> pushBrushConfig, smoothBrushConfig;
    NativeCurve smoothBrushCurve, pushBrushCurve;
    std::vector<Ref<SculptingTarget>> sculptingTargets;
    std::unordered_map<SculptParticleId, Ref<ParticleSystem>, ParticleIdHash> sculptingToParticles;
    std::shared_ptr<AudioPlayer> sculptingLoopSoundPlayer, sculptingParticlesLoopSoundPlayer,
        sculptingParticlesImpactLoopSoundPlayer;
    bool isSculpting = false;
    /// Kept from frame to frame, so that a stroke allocates nothing.
    mutable std::vector<int> touching;
    std::vector<float> factorsBefore, factorsAfter;
};

}
