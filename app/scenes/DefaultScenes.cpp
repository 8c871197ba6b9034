/*
 * Tells by exact path whether a scene is the splash screen or the main scene, both of which the
 * asset has to name.
 */
#include "app/scenes/DefaultScenes.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void DefaultScenes::Reflect(TypeBuilder<DefaultScenes>& type) {
    type.Base<Asset>()
        .Field("splashScreenScene", &DefaultScenes::splashScreenScene)
        .Required()
        .Field("mainScene", &DefaultScenes::mainScene)
        .Required();
}

bool DefaultScenes::IsDefaultScene(std::string_view path) {
    return path == SplashScreenScene().ScenePath() || path == MainScene().ScenePath();
}

}
