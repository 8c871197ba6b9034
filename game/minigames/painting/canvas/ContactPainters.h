#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Contacts.h"
#include "game/minigames/painting/canvas/Brush.h"

namespace Corvane::Project {

/// Paints wherever its collider touches a `PaintTarget`, in every physics step.
class CollisionPainter : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<CollisionPainter>& type);
    void OnCollisionEnter(const Collision& collision) override { OnCollisionStay(collision); }
    void OnCollisionStay(const Collision& collision) override;

    Brush brush;
    bool randomChannel = false;
};

/// Paints wherever the particles of its object hit a `PaintTarget`.
class ParticlePainter : public Component {
public:
    static void Reflect(TypeBuilder<ParticlePainter>& type);

    Brush brush;
    bool randomChannel = false;

private:
    void OnStart() override;
    void OnParticleCollision(Ref<SceneObject> other, std::span<const ParticleCollision> collisionEvents);
};

}
