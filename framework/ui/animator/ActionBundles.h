#pragma once

#include "framework/ui/animator/AnimatorAction.h"

namespace Corvane::Framework {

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

}
