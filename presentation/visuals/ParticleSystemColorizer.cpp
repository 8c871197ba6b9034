/*
 * Recolours a list of particle systems through their start colour. The originals are recorded
 * once, on creation, so Colorize can be called repeatedly and RestoreInitialColors still finds the
 * first colours. Empty entries are skipped.
 */
#include "presentation/visuals/ParticleSystemColorizer.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void ParticleSystemColorizer::Reflect(TypeBuilder<ParticleSystemColorizer>& type) {
    type.Base<Component>().Field("particleSystems", &ParticleSystemColorizer::particleSystems).Shorthand();
}

void ParticleSystemColorizer::OnCreate() {
    for (const auto& system : particleSystems) {
        if (system) particleSystemToOriginalColors[system] = system->startColor;
    }
}

void ParticleSystemColorizer::Colorize(Color color) {
    for (const auto& system : particleSystems) {
        if (system) system->startColor = color;
    }
}

void ParticleSystemColorizer::RestoreInitialColors() {
    for (const auto& system : particleSystems) {
        const auto original = particleSystemToOriginalColors.find(system);
        // A system added to the list after creation has no recorded colour and keeps its present
        // one.
        if (system && original != particleSystemToOriginalColors.end()) system->startColor = original->second;
    }
}

}
