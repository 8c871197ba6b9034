/*
 * Adds the environment, lightmap, shadow caster, particle colour and trail components to the
 * reflection registry, in a single call.
 */
#include "presentation/visuals/VisualsTypes.h"

#include "engine/core/Reflection.h"
#include "presentation/visuals/DynamicLightmap.h"
#include "presentation/visuals/EnvironmentSettings.h"
#include "presentation/visuals/ParticleSystemColorizer.h"
#include "presentation/visuals/TrailDisplay.h"

namespace Corvane::Project {

void RegisterVisualsTypes() {
    Types::Add<EnvironmentSettings, DynamicLightmap, StaticShadowCaster, ParticleSystemColorizer, TrailDisplay>();
}

}
