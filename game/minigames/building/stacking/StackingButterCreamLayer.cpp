/*
 * Sizes the collider on top of a stackable, shows the cream mask and keeps particles running under
 * a stroking finger. Initialize brings the config, whose limit sets the surface width, and sizes
 * the collider, which stays disabled until it is asked for. The drawing point and the mask's
 * matrix divide by that same width, so cream shows up where it was stroked.
 */
#include "game/minigames/building/stacking/StackingButterCreamLayer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "game/minigames/core/targets/StackableObject.h"

namespace Corvane::Project {

void StackingButterCreamLayer::Reflect(TypeBuilder<StackingButterCreamLayer>& type) {
    type.Base<Component>()
        .Field("collider", &StackingButterCreamLayer::collider)
        .Required()
        .Field("colliderHeight", &StackingButterCreamLayer::colliderHeight)
        .Field("buttercreamParticleTemplate", &StackingButterCreamLayer::buttercreamParticleTemplate)
        .Field("dropParticleTemplate", &StackingButterCreamLayer::dropParticleTemplate)
        .Field("textureRenderer", &StackingButterCreamLayer::textureRenderer)
        .Required();
}

void StackingButterCreamLayer::OnCreate() {
    if (buttercreamParticleTemplate) {
        const Ref<SceneObject> effect = Instantiate(buttercreamParticleTemplate.Get(), Owner());
        SerializedTransform().ApplyToLocalTransform(effect);
        buttercreamParticles = effect->GetComponent<ParticleSystem>();
        // The colour is copied once, so a later change to the renderer's colour does not reach the
        // particles.
        buttercreamParticles->startColor = textureRenderer->color;
        buttercreamParticles->Stop();
    }
    DisableCollider();
}

void StackingButterCreamLayer::OnEnable() {
    // Before Initialize there is no config to size by. Each later enable sizes again, as the
    // parent's scale may have changed.
    if (config) InitializeCollider();
}

void StackingButterCreamLayer::OnUpdate() {
    // A gap of one frame is allowed: after a call in frame 10, frame 11 still emits and frame 12
    // stops.
    if (buttercreamParticles && Time::FrameCount() - lastParticleFrame > 1) buttercreamParticles->Stop();
}

void StackingButterCreamLayer::Initialize(Ref<IStackingCakesConfig> stackingConfig) {
    config = std::move(stackingConfig);
    InitializeCollider();
}

float StackingButterCreamLayer::SurfaceWidth() const {
    // Inactive parents count too, because the game keeps layers switched off until their turn.
    return GetComponentInParent<IStackableObject>(Inactive::Include)->ButterCreamWidth() *
           (config ? config->ButterCreamApplicationLimit() : IStackingCakesConfig::DefaultApplicationLimit);
}

void StackingButterCreamLayer::InitializeCollider() {
    // A layer that waits to scale in has no scale to undo yet.
    const Vector3 parentScale = Owner()->Parent()->WorldScale();
    // Undoes the parent's scale so that the collider's size is in world units: under a parent of
    // scale 2 this becomes 0.5.
    if (parentScale.x * parentScale.y * parentScale.z != 0) Owner()->SetLocalScale(1.0f / parentScale);
    collider->size = {SurfaceWidth(), colliderHeight, SurfaceWidth()};
}

void StackingButterCreamLayer::EnableCollider() {
    if (collider) collider->SetEnabled(true);
}

void StackingButterCreamLayer::DisableCollider() {
    if (collider) collider->SetEnabled(false);
}

void StackingButterCreamLayer::SetTexture(Ref<Texture> texture) {
    appliedTexture = texture;
    textureRenderer->properties.SetTexture("_CreamMask", texture);
    // The shader finds its place in the mask just as the finger does.
    const Matrix4 normalise = ComposeMatrix({0.5f, 0, 0.5f}, {}, DivideSafely(Vector3(1), Vector3(SurfaceWidth())));
    // Read from right to left: from the renderer's space to the world, into this object's space,
    // then to 0 to 1. It is worked out once, and holds while the two keep their pose to each
    // other.
    textureRenderer->properties.SetMatrix("_CreamFrame", normalise * Owner()->WorldToLocal() *
                                                             textureRenderer->Owner()->LocalToWorld());
    textureRenderer->SetEnabled(true);
}

Vector2 StackingButterCreamLayer::GetNormalizedDrawPoint(Vector3 worldPoint) const {
    // With a width of 2, a local x of 0.5 becomes 0.25 and then 0.75. Nothing is clamped, so
    // points off the surface fall outside 0 to 1.
    const Vector3 local = DivideSafely(Owner()->InverseTransformPoint(worldPoint), Vector3(SurfaceWidth()));
    return Vector2(local.x, local.z) + 0.5f;
}

void StackingButterCreamLayer::EnableParticles(Vector3 worldPoint) {
    lastParticleFrame = Time::FrameCount();
    if (!buttercreamParticles) return;
    buttercreamParticles->Owner()->SetPosition(worldPoint);
    if (!buttercreamParticles->IsEmitting()) buttercreamParticles->Play();
}

}
