/*
 * Two components that look at the build environment once, when they are created, and then remove,
 * fill or hide their owner.
 */
#include "app/boot/DebugModeObjects.h"

#include "engine/core/Reflection.h"
#include "framework/core/app/BuildEnvironment.h"

namespace Corvane::Project {

void SpawnInDebugMode::Reflect(TypeBuilder<SpawnInDebugMode>& type) {
    type.Base<Component>().Field("prefab", &SpawnInDebugMode::prefab).Required();
    type.Field("dontDestroyOnLoad", &SpawnInDebugMode::dontDestroyOnLoad);
}

void SpawnInDebugMode::OnCreate() {
    // The return keeps the lines below from copying the template into an object that is going
    // away.
    if (!BuildEnvironment::Instance()->DebugModeEnabled()) return Destroy(Owner());
    if (const Ref<SceneObject> prefabObject = prefab.Get()) Instantiate(prefabObject, Owner());
    if (dontDestroyOnLoad) Owner()->KeepAcrossLoads();
}

void DisableInPlayTest::OnCreate() {
    if (BuildEnvironment::Instance()->PlayTestMode()) Owner()->SetActive(false);
}

}
