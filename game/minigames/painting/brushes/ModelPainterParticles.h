/*
 * Turns the painter's stroke events into particles; the three subscriptions last from OnCreate to
 * OnDestroy.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane::Project {

class ModelPainter;

/// Throws drops of paint from the tip of a stroke.
class ModelPainterParticles : public Component {
public:
    static void Reflect(TypeBuilder<ModelPainterParticles>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPaintStarted(Vector3 position, Vector3 direction, Color color);
    void OnPaintContinued(Vector3 position, Vector3 direction);
    void OnPaintStopped();

    Ref<ModelPainter> modelPainter;
    Ref<ParticleSystem> particleSystem;
    // The size of the burst at the start of each stroke, on top of what the system emits while it
    // plays.
    int startPaintingParticleAmount = 5;
    Subscription paintStarted;
    Subscription paintContinued;
    Subscription paintStopped;
};

}
