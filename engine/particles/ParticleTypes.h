/*
 * Declares the one call that registers the particle system's type.
 */
#pragma once

namespace Corvane::Engine {

void RegisterParticleTypes();

}
