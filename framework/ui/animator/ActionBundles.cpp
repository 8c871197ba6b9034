#include "framework/ui/animator/ActionBundles.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void SceneObjectBundle::Reflect(TypeBuilder<SceneObjectBundle>& type) {
    type.Base<AnimationActionBundle>().Mark(ActionBundleAttribute("Game Object", "#7fd6fd"));
    type.Field("sceneObject", &SceneObjectBundle::sceneObject).Required();
}

void SceneObjectActivateAction::Reflect(TypeBuilder<SceneObjectActivateAction>& type) {
    type.Base<AnimatorAction>().Mark(ActionAttribute{"Activate"});
}

void SceneObjectDeactivateAction::Reflect(TypeBuilder<SceneObjectDeactivateAction>& type) {
    type.Base<AnimatorAction>().Mark(ActionAttribute{"Deactivate"});
}

}
