/*
 * Lists what content and tools can set or call on a `ParticleSystem` by name, and adds that class
 * to the type registry. `RegisterParticleTypes` is the entry point. The names are plain strings
 * paired with member pointers, so renaming a member in the class does not rename it for content.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace Corvane::Engine {

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    using P = ParticleSystem;
    type.Base<Renderer>();
    type.Field("rate", &P::rate).Field("rateMultiplier", &P::rateMultiplier);
    type.Field("rateOverDistance", &P::rateOverDistance).Field("burst", &P::burst);
    type.Field("duration", &P::duration).Field("delay", &P::delay).Field("loop", &P::loop);
    type.Field("playOnEnable", &P::playOnEnable).Field("destroyWhenDone", &P::destroyWhenDone);
    type.Field("unscaledTime", &P::unscaledTime).Field("maxParticles", &P::maxParticles);

    type.Field("shape", &P::shape).Field("radius", &P::radius).Field("box", &P::box);
    type.Field("direction", &P::direction).Field("spread", &P::spread);
    type.Field("startLifetime", &P::startLifetime).Field("startSpeed", &P::startSpeed);
    type.Field("startSize", &P::startSize).Field("startColor", &P::startColor).Field("spin", &P::spin);

    // The public settings are all listed, but the `onCollision` signal is not.
    type.Field("simulationSpace", &P::simulationSpace).Field("gravity", &P::gravity).Field("drag", &P::drag);
    type.Field("flutter", &P::flutter).Field("floor", &P::floor).Field("collidesWith", &P::collidesWith);
    type.Field("bounce", &P::bounce).Field("dieOnCollision", &P::dieOnCollision);

    type.Field("look", &P::look).Field("sprite", &P::sprite).Field("mesh", &P::mesh).Field("stretch", &P::stretch);
    type.Field("sizeOverLife", &P::sizeOverLife).Field("colorOverLife", &P::colorOverLife);

    // The lambdas take the default argument, which a member pointer would not carry, so a call by
    // name reaches the systems below the object too.
    type.Method("Play", [](P& system) { system.Play(); }).Method("Stop", [](P& system) { system.Stop(); });
}

void RegisterParticleTypes() {
    Types::Add<ParticleSystem>();
}

}
