/*
 * Opens scenes on top of the main one and closes them again, as steps that a routine waits on.
 * LoadScene notes how far the asset loads had got, under the scene's GUID, and UnloadScene uses
 * that mark to give back what was loaded since. The component is registered as a service from its
 * creation to its destruction.
 */
#include "app/scenes/SceneService.h"

#include "app/scenes/DefaultScenes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "framework/assets/AssetBundleDatabase.h"
#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Project {

void SceneService::Reflect(TypeBuilder<SceneService>& type) {
    type.Base<Component>();
}

const std::vector<AssetReferenceScene>& SceneService::ScenesInBuild() {
    // Read from the database once; an empty list counts as read too, since the optional is then
    // filled.
    if (!scenesInBuild) scenesInBuild = AssetBundleDatabase::Scenes();
    return *scenesInBuild;
}

std::vector<AssetReferenceScene> SceneService::ScenesLoaded() const {
    std::vector<AssetReferenceScene> loaded;
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (const auto reference = AssetReferenceScene::FromScene(scene)) loaded.push_back(reference);
    }
    return loaded;
}

bool SceneService::IsDefaultScene(const AssetReferenceScene& sceneReference) const {
    return DefaultScenes::IsDefaultScene(sceneReference);
}

Steps SceneService::LoadScene(AssetReferenceScene sceneReference, bool) {
    if (IsLoaded(sceneReference)) co_return;
    // Taken before the load begins, so that the scene's own assets fall after the mark. A mark
    // left from an earlier attempt is overwritten.
    loadMarks.insert_or_assign(sceneReference.Guid(), Assets::LoadMark());
    co_yield sceneReference.LoadSceneAsyncAndWait(LoadSceneMode::Additive);
    Activate(sceneReference);
}

Steps SceneService::UnloadScene(AssetReferenceScene sceneReference, bool unloadAssets) {
    if (!IsLoaded(sceneReference)) co_return;
    co_yield Scenes::Unload(sceneReference.Scene());
    Activate(DefaultScenes::MainScene());
    const auto mark = loadMarks.find(sceneReference.Guid());
    if (unloadAssets) {
        sceneReference.Unload();
        // What an earlier scene loaded may have been in use when it went, as a cake outlives the step that made it.
        if (mark != loadMarks.end()) givenBackSince = std::min(mark->second, givenBackSince.value_or(mark->second));
        // The mark can move down but not up. If a scene with mark 25 goes first and one with mark
        // 40 later, min(40, 25) keeps 25, so assets from the first that were still in use then get
        // another chance now.
        if (givenBackSince) Assets::UnloadUnusedSince(*givenBackSince);
        Platform::ReturnFreedMemory();
    }
    // Erased last, because the iterator is read above.
    if (mark != loadMarks.end()) loadMarks.erase(mark);
}

void SceneService::Activate(const AssetReferenceScene& sceneReference) {
    // After a failed load the scene is not loaded, and the active scene stays as it was.
    if (sceneReference.IsLoaded()) Scenes::SetActive(sceneReference.Scene());
}

void SceneService::OnCreate() {
    ServiceLocator::RegisterInstance<SceneService>(this);
}

void SceneService::OnDestroy() {
    ServiceLocator::RemoveInstance<SceneService>(this);
}

}
