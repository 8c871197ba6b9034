/*
 * Lets a particle system follow the painter's stroke through its three events. The start sets
 * colour and pose and fires a burst, each continued frame moves the emitter, and the stop ends
 * emission.
 */
#include "game/minigames/painting/brushes/ModelPainterParticles.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/brushes/ModelPainter.h"

namespace Corvane::Project {

void ModelPainterParticles::Reflect(TypeBuilder<ModelPainterParticles>& type) {
    type.Base<Component>()
        .Field("modelPainter", &ModelPainterParticles::modelPainter)
        .Required()
        .Field("particleSystem", &ModelPainterParticles::particleSystem)
        .Required()
        .Field("startPaintingParticleAmount", &ModelPainterParticles::startPaintingParticleAmount);
}

void ModelPainterParticles::OnCreate() {
    paintStarted = modelPainter->PaintStartedEvent += {this, &ModelPainterParticles::OnPaintStarted};
    paintContinued = modelPainter->PaintContinuedEvent += {this, &ModelPainterParticles::OnPaintContinued};
    paintStopped = modelPainter->PaintStoppedEvent += {this, &ModelPainterParticles::OnPaintStopped};
    // Keeps the system still until a stroke starts, even if it was set to play by itself.
    particleSystem->playOnEnable = false;
    particleSystem->Stop();
}

// The subscriptions call into this object, so they must not outlive it.
void ModelPainterParticles::OnDestroy() {
    paintStarted.Reset();
    paintContinued.Reset();
    paintStopped.Reset();
}

// Colour and pose are set before the burst, or its drops would appear with the last stroke's
// colour and place.
void ModelPainterParticles::OnPaintStarted(Vector3 position, Vector3 direction, Color color) {
    particleSystem->startColor = color;
    OnPaintContinued(position, direction);
    particleSystem->Play();
    particleSystem->Emit(startPaintingParticleAmount);
}

void ModelPainterParticles::OnPaintContinued(Vector3 position, Vector3 direction) {
    particleSystem->Owner()->SetPose(position, LookRotation(direction));
}

void ModelPainterParticles::OnPaintStopped() {
    // The painter also ends a stroke when it is disabled, and the particle system may be gone by
    // then.
    if (particleSystem) particleSystem->Stop();
}

}
