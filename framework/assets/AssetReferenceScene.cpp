/*
 * Finds, loads and waits for the scene that a reference names. Loads go to `AssetBundleDatabase`
 * by GUID, while questions about its state go to the list of open scenes by path.
 */
#include "framework/assets/AssetReferenceScene.h"

#include "engine/core/Reflection.h"
#include "framework/assets/AssetBundleDatabase.h"

namespace Corvane::Framework {
namespace {

// Takes the GUID by value, because the steps run on after the call and may outlive the reference.
Steps LoadAndWait(std::string guid, LoadSceneMode mode, bool allowActivation) {
    const Request<SceneOperation> request = AssetBundleDatabase::LoadSceneAsync(guid, mode, allowActivation);
    co_yield request;
    // The first wait ends once the operation exists, and this one ends with the scene's load. A
    // failed request carries no operation, so the steps stop here.
    if (request.Value()) co_yield request.Value();
}

}

void AssetReferenceScene::Reflect(TypeBuilder<AssetReferenceScene>& type) {
    type.Base<AssetReferenceBase>().Parser([](ValueReader&, const Value& name, AssetReferenceScene& into) {
        return into.ReadName(name, TypeOf<Engine::Scene>());
    });
}

AssetReferenceScene AssetReferenceScene::FromPath(std::string_view path) {
    return AssetBundleDatabase::FindScene(path);
}

Ref<Scene> AssetReferenceScene::Scene() const {
    const std::string path = ScenePath();
    return path.empty() ? nullptr : Scenes::Find(path);
}

bool AssetReferenceScene::IsLoaded() const {
    // The type needs its namespace here, since the member function `Scene` hides the plain name.
    const Ref<Engine::Scene> scene = Scene();
    return scene && scene->IsLoaded();
}

void AssetReferenceScene::LoadScene(LoadSceneMode loadSceneMode) const {
    AssetBundleDatabase::LoadScene(Guid(), loadSceneMode);
}

Request<SceneOperation> AssetReferenceScene::LoadSceneAsync(LoadSceneMode loadSceneMode, bool allowActivation) const {
    return AssetBundleDatabase::LoadSceneAsync(Guid(), loadSceneMode, allowActivation);
}

Steps AssetReferenceScene::LoadSceneAsyncAndWait(LoadSceneMode loadSceneMode, bool allowActivation) const {
    return LoadAndWait(Guid(), loadSceneMode, allowActivation);
}

}
