/*
 * Loads scenes in two steps that the immediate and the delayed call share. The first finds the
 * asset and lists its scene as loading; the second fills the scene and has it finished from inside
 * the fill, through a callback. A null scene passes through both steps as a null result.
 */
#include "engine/assets/SceneLoading.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Assets.h"

namespace Corvane::Engine {
namespace {

constexpr float ProgressWhileHeld = 0.9f;

Ref<Scene> BeginLoad(std::string_view nameOrPath) {
    const AssetEntry* entry = Assets::Find(Value::Of(nameOrPath), TypeOf<Scene>());
    return entry ? Scenes::BeginLoad(std::string(entry->Name()), entry->path) : nullptr;
}

Ref<Scene> FinishLoad(Ref<Scene> scene, LoadSceneMode mode) {
    if (!scene || !scene->IsLoading()) return nullptr;
    const auto finish = [&](FunctionRef<void()> awaken) { Scenes::FinishLoad(*scene, mode, awaken); };
    if (AssetLibrary::Get().FillScene(*Assets::FindByPath(scene->Path()), *scene, finish)) return scene;
    // The scene is already listed as loading, so a failed fill must take it off again.
    Scenes::Unload(scene);
    return nullptr;
}

Steps LoadLater(std::shared_ptr<LoadOperation<Scene>> operation, Ref<Scene> scene, LoadSceneMode mode) {
    co_yield NextFrame;
    operation->SetProgress(ProgressWhileHeld);
    // A scene that is gone ends the wait too, so that the operation still completes, with a null
    // result.
    co_yield WaitUntil([&] { return operation->allowActivation || !scene; });
    operation->result = FinishLoad(scene, mode);
    operation->Complete();
}

}

Ref<Scene> LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    return FinishLoad(BeginLoad(nameOrPath), mode);
}

std::shared_ptr<LoadOperation<Scene>> LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
    auto operation = std::make_shared<LoadOperation<Scene>>();
    Scheduler::Start(LoadLater(operation, BeginLoad(nameOrPath), mode));
    return operation;
}

}
