#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/scene/Scene.h"

namespace Corvane::Engine {

/// Loads a scene by name or path. Every field is filled before any hook runs, and the creation and enable hooks run
/// inside the call. Empty, with an error in the log and the other scenes untouched, if it can't be loaded.
Ref<Scene> LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Additive);

/// Lists the scene as loading at once, and loads it in the next frame in which `allowActivation` is set.
std::shared_ptr<LoadOperation<Scene>> LoadSceneAsync(std::string_view nameOrPath,
                                                     LoadSceneMode mode = LoadSceneMode::Additive);

}
