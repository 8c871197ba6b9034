#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/minigames/building/stacking/StackingConfig.h"

namespace Corvane::Project {

/// The top of a stackable: the collider that the finger strokes, and the cream that it leaves.
class StackingButterCreamLayer : public Component {
public:
    static void Reflect(TypeBuilder<StackingButterCreamLayer>& type);

    void Initialize(Ref<IStackingCakesConfig> stackingConfig);
    void InitializeCollider();
    void EnableCollider();
    void DisableCollider();
    /// Its red is the cover.
    void SetTexture(Ref<Texture> texture);
    /// From 0 to 1 across the surface.
    Vector2 GetNormalizedDrawPoint(Vector3 worldPoint) const;
    /// They stop by themselves once this is no longer called in every frame.
    void EnableParticles(Vector3 worldPoint);

    const Ref<BoxCollider>& GetCollider() const { return collider; }
    float ColliderHeight() const { return colliderHeight; }
    const AssetReferenceGameObject& DropParticleTemplate() const { return dropParticleTemplate; }
    const Ref<Texture>& AppliedTexture() const { return appliedTexture; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    float SurfaceWidth() const;

    Ref<BoxCollider> collider;
    float colliderHeight = 0.02f;
    AssetReferenceGameObject buttercreamParticleTemplate, dropParticleTemplate;
    Ref<Renderer> textureRenderer;

    Ref<IStackingCakesConfig> config;
    Ref<ParticleSystem> buttercreamParticles;
    int lastParticleFrame = -1;
    Ref<Texture> appliedTexture;
};

}
