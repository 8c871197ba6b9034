/*
 * Actions that switch a scene object on or off, or play and stop a particle system. The target
 * sits in the bundle, so several actions can share one. The bundle's Initialize must run before
 * Execute, which reaches the target through the reference set there.
 */
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "framework/ui/animator/AnimatorAction.h"

namespace Corvane::Framework {

// Naming itself as the template argument makes Initialize accept just the actions written for this
// bundle.
struct SceneObjectBundle : AnimatorActionBundle<SceneObjectBundle> {
    static void Reflect(TypeBuilder<SceneObjectBundle>& type);

    Ref<SceneObject> sceneObject;
};

struct SceneObjectActivateAction : AnimatorActionOf<SceneObjectBundle> {
    static void Reflect(TypeBuilder<SceneObjectActivateAction>& type);
    void Execute() override { bundle->sceneObject->SetActive(true); }
};

struct SceneObjectDeactivateAction : AnimatorActionOf<SceneObjectBundle> {
    static void Reflect(TypeBuilder<SceneObjectDeactivateAction>& type);
    void Execute() override { bundle->sceneObject->SetActive(false); }
};

struct ParticlesReferenceBundle : AnimatorActionBundle<ParticlesReferenceBundle> {
    static void Reflect(TypeBuilder<ParticlesReferenceBundle>& type);

    // Play and Stop both go through this, so they reach the same particle systems.
    Children Reach() const { return includeChildren ? Children::Include : Children::Skip; }

    Ref<ParticleSystem> particleSystem;
    bool includeChildren = true;
};

struct ParticlesPlayAction : AnimatorActionOf<ParticlesReferenceBundle> {
    static void Reflect(TypeBuilder<ParticlesPlayAction>& type);
    void Execute() override { bundle->particleSystem->Play(bundle->Reach()); }
};

/// The particles that were emitted live on.
struct ParticlesStopAction : AnimatorActionOf<ParticlesReferenceBundle> {
    static void Reflect(TypeBuilder<ParticlesStopAction>& type);
    void Execute() override { bundle->particleSystem->Stop(bundle->Reach()); }
};

}
