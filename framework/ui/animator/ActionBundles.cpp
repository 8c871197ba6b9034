/*
 * Describes to reflection the bundles and actions that switch scene objects and drive particle
 * systems. The bundles list their fields, while the actions add none of their own and take state,
 * timing and filter from AnimatorAction.
 */
#include "framework/ui/animator/ActionBundles.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void SceneObjectBundle::Reflect(TypeBuilder<SceneObjectBundle>& type) {
    type.Base<AnimationActionBundle>().Mark(ActionBundleAttribute("Game Object", "#7fd6fd"));
    // Required because both actions dereference it without a test.
    type.Field("sceneObject", &SceneObjectBundle::sceneObject).Required();
}

void SceneObjectActivateAction::Reflect(TypeBuilder<SceneObjectActivateAction>& type) {
    type.Base<AnimatorAction>().Mark(ActionAttribute{"Activate"});
}

void SceneObjectDeactivateAction::Reflect(TypeBuilder<SceneObjectDeactivateAction>& type) {
    type.Base<AnimatorAction>().Mark(ActionAttribute{"Deactivate"});
}

void ParticlesReferenceBundle::Reflect(TypeBuilder<ParticlesReferenceBundle>& type) {
    type.Base<AnimationActionBundle>().Mark(ActionBundleAttribute("Particles", "#cf5cff"));
    type.Field("particleSystem", &ParticlesReferenceBundle::particleSystem).Required();
    // Left optional, so data that omits it keeps the default, true.
    type.Field("includeChildren", &ParticlesReferenceBundle::includeChildren);
}

void ParticlesPlayAction::Reflect(TypeBuilder<ParticlesPlayAction>& type) {
    type.Base<AnimatorAction>().Mark(ActionAttribute{"Play"});
}

void ParticlesStopAction::Reflect(TypeBuilder<ParticlesStopAction>& type) {
    type.Base<AnimatorAction>().Mark(ActionAttribute{"Stop"});
}

}
