#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/minigames/painting/canvas/Brush.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class IPaintTarget;

/// Paints a splat wherever a particle of the emitter beside it hits something that takes paint.
class ParticleSplatOnCollision : public Component {
public:
    static void Reflect(TypeBuilder<ParticleSplatOnCollision>& type);

    Project::Brush& Brush() { return brush; }
    /// With the sound, if the object or one above it takes paint.
    void TriggerSplatManually(const Ref<SceneObject>& object, Vector3 position, Vector3 normal);
    void TriggerSplat(IPaintTarget& paintTarget, Vector3 position, Vector3 normal);

private:
    void OnCreate() override;
    void OnParticleCollision(Ref<SceneObject> object, std::span<const ParticleCollision> hits);

    bool useParticleColor = false;
    Project::Brush brush;
    AudioPlayableOneShot splatSound;

    Ref<ParticleSystem> particleSystem;
};

}
