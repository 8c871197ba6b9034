#pragma once

#include "engine/core/Signal.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/particles/ParticleValues.h"
#include "engine/render/Renderer.h"

namespace Corvane::Engine {

class Sprite;

/// In its system's simulation space.
struct Particle {
    Vector3 position, velocity;
    /// In seconds. Set it to 0 to kill the particle.
    float remainingLifetime = 0;
    float lifetime = 0;
    float size = 0;
    Color color;
    /// In degrees, and degrees a second.
    float angle = 0, spin = 0;
    /// A unit vector of its own, which it tumbles about.
    Vector3 axis;
};

struct ParticleCollision {
    Vector3 point, normal;
};

/// The shapes that need no picture. Drops and sprinkles are lit.
enum class ParticleLook { Dot, Glow, Puff, Drop, Sprinkle, Confetti, Sparkle, Star, Heart, Ring };
/// Where particles start: inside a ball, on a disc or a ring across the direction, or inside a box.
enum class EmitterShape { Sphere, Disc, Ring, Box };
/// Whether a call reaches the particle systems below the object too.
enum class Children { Include, Skip };

/// Emits, moves and draws particles, after the late hooks of each frame. Disabling it stops it and drops them.
class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    static void Reflect(TypeBuilder<ParticleSystem>& type);

    /// Starts emitting. One that ends by itself starts over.
    void Play(Children children = Children::Include);
    /// Stops emitting; the live particles finish.
    void Stop(Children children = Children::Include);
    /// Drops the live particles.
    void Clear(Children children = Children::Include);
    /// Adds particles at once, whether or not it is playing.
    void Emit(int count);

    bool IsEmitting() const { return emitting; }
    /// It is emitting, or some of its particles still live.
    bool IsPlaying() const { return emitting || ParticleCount() > 0; }
    int ParticleCount() const;
    /// Oldest first, to read and to change. Good until the next emission or frame.
    std::span<Particle> Particles() { return particles; }

    Shape GetShape(const View& view) override;
    void AddProperties(PropertyBlock& block) const override;

    // When particles are made

    /// Particles a second, and a factor on that.
    float rate = 0, rateMultiplier = 1;
    /// Particles for each unit that the object travels.
    float rateOverDistance = 0;
    /// Particles at the start, and again with each loop.
    int burst = 0;
    /// The seconds it emits for. At 0 a mere burst ends at once, and anything else goes on until it is stopped.
    float duration = 0;
    float delay = 0;
    bool loop = false;
    bool playOnEnable = true;
    /// Destroys the object once it has played, and neither it nor a system below it is playing any more.
    bool destroyWhenDone = false;
    /// It runs on while the game is paused.
    bool unscaledTime = false;
    int maxParticles = 500;

    // How they start. Lengths are in the object's units.

    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0;
    Vector3 box{1};
    Vector3 direction{0, 1, 0};
    /// How far from `direction` they may fly, in degrees; 180 is everywhere.
    float spread = 25;
    ParticleValue startLifetime = 1, startSpeed = 1, startSize = 0.05f;
    /// In degrees a second. Particles that may spin also start at any angle.
    ParticleValue spin;
    ParticleColor startColor;

    // How they move

    /// The object that live particles move with: this one, or another. Empty for the world.
    Ref<SceneObject> simulationSpace;
    /// 1 is 9.81 units of that space a second squared, always towards the world's down.
    float gravity = 0;
    /// The share of its speed that a particle would lose in a second.
    float drag = 0;
    /// How fast they sway about, like falling paper.
    float flutter = 0;
    /// The world height of a plane that they bounce on.
    std::optional<float> floor;
    /// The layers whose colliders they bounce on.
    LayerMask collidesWith;
    /// The share of its speed that a bounce gives back.
    float bounce = 0.3f;
    bool dieOnCollision = false;
    /// Raised once a frame for each object that was hit, with all the hits on it.
    Signal<Ref<SceneObject>, std::span<const ParticleCollision>> onCollision;

    // How they look: like the mesh, else the sprite, else `look`.

    ParticleLook look = ParticleLook::Dot;
    Ref<Sprite> sprite;
    Ref<Mesh> mesh;
    /// Draws them longer along their way, by the distance of this many seconds.
    float stretch = 0;
    /// Without keys they pop up at the start of their life and shrink away at its end.
    AnimationCurve sizeOverLife;
    Gradient colorOverLife;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Ref<Material> DefaultMaterial() const override;

private:
    using Hits = std::vector<std::pair<Ref<SceneObject>, std::vector<ParticleCollision>>>;

    std::vector<Ref<ParticleSystem>> Family(Children children);
    bool IsEndless() const;
    void Step();
    void EmitDue(float seconds);
    /// `back` is how far back along this frame's way it starts, 0..1, and `age` how long ago.
    void Spawn(float back, float age);
    void Move(Particle& particle, float seconds, Vector3 acceleration) const;
    void Collide(Particle& particle, Vector3 from, Hits& hits) const;

    std::vector<Particle> particles;
    bool emitting = false, hasPlayed = false, burstDue = false;
    float clock = 0, owed = 0;
    std::optional<Vector3> lastPosition;
    /// Its own, so that how many sparks fly elsewhere never changes where a pour lands.
    Random random;
    Ref<Mesh> drawn;
};

}
