/*
 * Simulates the particles of one emitter. `Step` runs in the effects phase of the frame loop: it
 * moves the living particles, lets them collide, removes the dead, emits new ones, and only then
 * reports collisions and considers destroying the owner. `Play` and `Stop` merely set the state
 * that `EmitDue` reads in the next step, while `Emit` spawns at once. Positions and velocities are
 * in `simulationSpace`, or in the world if there is none.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace Corvane::Engine {
namespace {

constexpr float Gravity = 9.81f;
// Caps the step in unscaled time only: after a stall of two seconds the particles move on by 0.1.
constexpr float LongestStep = 0.1f;

bool IsAlive(const Particle& particle) {
    return particle.remainingLifetime > 0;
}

}

ParticleSystem::ParticleSystem() {
    castShadows = ShadowCasting::Off;
    receiveShadows = false;
}

void ParticleSystem::OnCreate() {
    random = Random(Random::Cosmetic().Next());
    FrameLoop::Add(Phase::Effects, {this, &ParticleSystem::Step});
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // A child system has its own `playOnEnable` and decides for itself.
    if (playOnEnable) Play(Children::Skip);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // With `hasPlayed` cleared, `destroyWhenDone` waits until the system has played again.
    emitting = hasPlayed = false;
    particles.clear();
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(Children children) {
    if (children == Children::Skip) return {this};
    return GetComponentsInChildren<ParticleSystem>();
}

// A duration of 0 means emitting until `Stop`, except for a system that has nothing but a burst,
// which is over once that is out.
bool ParticleSystem::IsEndless() const {
    return duration > 0 ? loop : burst == 0 || rate > 0 || rateOverDistance > 0;
}

void ParticleSystem::Play(Children children) {
    for (const auto& system : Family(children)) {
        // A running stream is left as it is, while a system that ends by itself starts over.
        // Particles already in flight stay in both cases.
        if (system->emitting && system->IsEndless()) continue;
        system->emitting = system->hasPlayed = system->burstDue = true;
        // The delay is counted as negative time; `EmitDue` emits nothing before 0.
        system->clock = -system->delay;
        system->owed = 0;
        // Otherwise the way moved before this call would count for `rateOverDistance`.
        system->lastPosition.reset();
    }
}

void ParticleSystem::Stop(Children children) {
    for (const auto& system : Family(children)) system->emitting = false;
}

void ParticleSystem::Clear(Children children) {
    for (const auto& system : Family(children)) system->particles.clear();
}

void ParticleSystem::Emit(int count) {
    // `Spawn` measures the list against `maxParticles`, dead ones included, so they are removed to
    // make room.
    std::erase_if(particles, std::not_fn(IsAlive));
    for (int i = 0; i < std::min(count, maxParticles); ++i) Spawn(0, 0);
    hasPlayed = true;
}

int ParticleSystem::ParticleCount() const {
    return int(std::ranges::count_if(particles, IsAlive));
}

// `back` says how far the birthplace lies from the owner's present position towards that of the
// last step, from 0 to 1; `age` is the time in seconds that the particle has already lived.
void ParticleSystem::Spawn(float back, float age) {
    if (int(particles.size()) >= maxParticles) return;
    const Quaternion aim = LookRotation(direction);
    const float around = random.Range(0.0f, 2 * Pi);
    const Vector2 outward(std::cos(around), std::sin(around));
    // An evenly drawn cosine spreads the headings evenly over the cone's cap; an evenly drawn
    // angle would crowd them around the middle. 180 degrees gives the whole sphere.
    const float along = random.Range(std::cos(spread * DegToRad), 1.0f);
    const Vector3 heading = aim * Vector3(outward * std::sqrt(std::max(1 - along * along, 0.0f)), along);

    Vector3 place;
    switch (shape) {
    case EmitterShape::Sphere: place = random.InsideUnitSphere() * radius; break;
    // The root spreads the places evenly over the area: a quarter of them fall within half the
    // radius. `outward` is shared with the heading, so particles leave a disc or ring on the side
    // they start from.
    case EmitterShape::Disc: place = aim * Vector3(outward * (radius * std::sqrt(random.Value())), 0); break;
    case EmitterShape::Ring: place = aim * Vector3(outward * radius, 0); break;
    case EmitterShape::Box: place = (Vector3{random.Value(), random.Value(), random.Value()} - 0.5f) * box; break;
    }

    Matrix4 toSpace = Owner()->LocalToWorld();
    // Only the position is taken back in time; rotation and scale are those of now.
    if (lastPosition) toSpace[3] = Vector4(Lerp(Owner()->Position(), *lastPosition, back), 1);
    if (simulationSpace) toSpace = simulationSpace->WorldToLocal() * toSpace;
    // The owner's scale enters both speed and size. Without spin the angle stays 0, so such
    // sprites stand upright.
    Particle particle{.position = TransformPoint(toSpace, place),
                      .velocity = TransformVector(toSpace, heading) * startSpeed.Draw(random),
                      .lifetime = startLifetime.Draw(random),
                      .size = startSize.Draw(random) * Length(Vector3(toSpace[0])),
                      .color = startColor.Draw(random),
                      .angle = spin == ParticleValue() ? 0 : random.Range(0.0f, 360.0f),
                      .spin = spin.Draw(random),
                      .axis = random.OnUnitSphere()};
    // The time already lived is made up in a straight line, without gravity or drag.
    particle.remainingLifetime = particle.lifetime - age;
    particle.position += particle.velocity * age;
    particles.push_back(particle);
}

void ParticleSystem::EmitDue(float seconds) {
    const float before = std::exchange(clock, clock + seconds);
    if (clock < 0) return;
    if (std::exchange(burstDue, false)) Emit(burst);

    const bool ends = !IsEndless() && clock >= duration;
    // The part of the frame in which emission was on. With a duration of 1 and a clock going from
    // 0.98 to 1.02 it is 0.02; the time before the delay is over does not count either.
    const float active = std::max((ends ? duration : clock) - std::max(before, 0.0f), 0.0f);
    const float travelled = lastPosition ? Distance(*lastPosition, Owner()->Position()) : 0;
    // Fractions carry over in `owed`. At 25 a second, a frame of 0.1 owes 2.5: two are born, 0.06
    // and 0.02 seconds old, and 0.5 waits. The cap keeps a jump of the owner from owing endless
    // particles. If nothing is due, `owed` is below 1 and the division is not reached.
    const float due = std::min(rate * rateMultiplier * active + rateOverDistance * travelled, float(maxParticles));
    // Each is born when its turn came within the frame, so that a stream has no gaps.
    for (owed += due > 0 ? due : 0; owed >= 1; --owed) Spawn((owed - 1) / due, (owed - 1) / due * active);

    if (ends) emitting = false;
    if (loop && duration > 0 && clock >= duration) {
        // Keeps the time beyond the end, so that loops do not drift. The next burst comes with the
        // next step, and the delay is not repeated.
        clock = std::fmod(clock, duration);
        burstDue = true;
    }
}

void ParticleSystem::Move(Particle& particle, float seconds, Vector3 acceleration) const {
    const Vector3 before = particle.velocity;
    // Exponential drag slows by the same factor over a second at any frame rate.
    particle.velocity = (before + acceleration * seconds) * std::exp(-drag * seconds);
    particle.position += (before + particle.velocity) * (seconds / 2);
    // Sways the position and leaves the velocity alone, so it does not build up. The random axis
    // puts each particle at a different phase.
    if (flutter != 0) {
        const float phase = particle.remainingLifetime * 5 + particle.axis.y * 20;
        particle.position += Vector3(std::sin(phase), 0, std::cos(phase * 0.7f)) * (flutter * seconds);
    }
    particle.angle += particle.spin * seconds;
    particle.remainingLifetime -= seconds;
}

void ParticleSystem::Collide(Particle& particle, Vector3 from, Hits& hits) const {
    const auto toWorld = [this](Vector3 point) {
        return simulationSpace ? simulationSpace->TransformPoint(point) : point;
    };
    const Vector3 start = toWorld(from), end = toWorld(particle.position);
    std::optional<ParticleCollision> hit;
    // Counts only on the way down, so a particle rising from below the floor passes. A collider
    // found by the ray replaces this hit, and the floor itself is not reported to `onCollision`.
    if (floor && end.y < *floor && end.y < start.y) hit = {{end.x, *floor, end.z}, Axis::Up};
    const Ray way{start, Normalized(end - start)};
    if (collidesWith.value != 0 && way.direction != Vector3()) {
        if (const auto found = Physics::Raycast(way, Distance(start, end), {collidesWith, false})) {
            hit = {found->point, found->normal};
            const Ref<SceneObject> object = found->collider->Owner();
            // Groups the hits by object, so that `onCollision` is called once for each object in a
            // step.
            auto entry = std::ranges::find(hits, object, &Hits::value_type::first);
            if (entry == hits.end()) entry = hits.insert(entry, {object, {}});
            entry->second.push_back(*hit);
        }
    }
    if (!hit) return;

    // Just clear of the surface, so that the next ray starts outside it.
    const Vector3 rest = hit->point + hit->normal * 0.001f;
    const Vector3 normal = simulationSpace ? simulationSpace->InverseTransformDirection(hit->normal) : hit->normal;
    particle.position = simulationSpace ? simulationSpace->InverseTransformPoint(rest) : rest;
    const Vector3 into = Project(particle.velocity, normal);
    constexpr float Slide = 0.6f;
    // With `bounce` 0.5, a velocity of (2, -4, 0) on level ground becomes (1.2, 2, 0): the part
    // along the surface is slowed, the part into it reversed.
    particle.velocity = (particle.velocity - into) * Slide - into * bounce;
    particle.spin *= Slide;
    if (dieOnCollision) particle.remainingLifetime = 0;
}

void ParticleSystem::Step() {
    if (!IsActiveAndEnabled()) return;
    const float seconds = unscaledTime ? std::min(Time::UnscaledDelta(), LongestStep) : Time::Delta();
    const Vector3 down = simulationSpace ? simulationSpace->InverseTransformDirection(Axis::Down) : Axis::Down;
    Hits hits;
    for (Particle& particle : particles) {
        if (!IsAlive(particle)) continue;
        const Vector3 from = particle.position;
        Move(particle, seconds, down * (gravity * Gravity));
        if (floor || collidesWith.value != 0) Collide(particle, from, hits);
    }
    // Before emitting, so that the dead do not take up places under `maxParticles`. New particles
    // are first moved in the next step, since `Spawn` has already aged them.
    std::erase_if(particles, std::not_fn(IsAlive));
    if (emitting) EmitDue(seconds);
    // After `EmitDue`, which needs the position of the step before.
    lastPosition = Owner()->Position();

    // Called outside the loop over `particles`, because a handler that emits or clears would
    // change the list under it.
    for (const auto& [object, collisions] : hits) onCollision(object, collisions);
    // The owner goes as a whole, so the systems below it must have finished too. `hasPlayed`
    // spares a system that has not started yet.
    if (destroyWhenDone && hasPlayed && !IsPlaying() &&
        std::ranges::none_of(Family(Children::Include), [](const auto& system) { return system->IsPlaying(); }))
        Destroy(Owner());
}

}
