/*
 * Resolves scene references against the scenes that `Scenes` knows, and loads scenes by name when
 * they are not there yet. The lookup goes by path alone; the GUID serves for comparing references.
 */
#include "framework/core/scenes/SceneReference.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"

namespace Corvane::Framework {
namespace {

bool NeedsLoading(std::string_view sceneName) {
    // A scene that is still loading counts as loaded here, so asking again does not start a second
    // load.
    if (SceneManagerUtility::IsSceneLoaded(sceneName)) return false;
    Log::Info("{} scene not found... Loading", sceneName);
    return true;
}

}

void SceneReference::Reflect(TypeBuilder<SceneReference>& type) {
    type.Field("guid", &SceneReference::guid).Field("path", &SceneReference::path);
    type.Parser([](ValueReader&, const Value& value, SceneReference& reference) {
        if (!value.IsText()) return false;
        if (const AssetEntry* entry = Assets::Find(value, TypeOf<Engine::Scene>())) {
            // Both fields come from the asset entry, so a name in content yields a GUID as well as
            // a path.
            reference = {entry->guid, entry->path};
        }
        return true;
    });
}

Ref<Scene> SceneReference::Scene() const {
    return path.empty() ? nullptr : Scenes::Find(path);
}

bool SceneReference::IsLoaded() const {
    return Scene() && Scene()->IsLoaded();
}

bool SceneReference::IsLoading() const {
    return Scene() && !Scene()->IsLoaded();
}

bool SceneReference::operator==(const SceneReference& other) const {
    if (IsDefined() && guid == other.guid) return true;
    // Without a shared GUID the paths decide. When both paths are empty the GUIDs must match too:
    // two cleared references are equal, but GUIDs `a` and `b` without paths are not.
    return path == other.path && (!path.empty() || guid == other.guid);
}

bool SceneManagerUtility::IsSceneLoaded(std::string_view sceneName) {
    return bool(Scenes::Find(sceneName));
}

void SceneManagerUtility::LoadSceneIfNotLoaded(std::string_view sceneName, LoadSceneMode loadSceneMode) {
    if (NeedsLoading(sceneName)) LoadScene(sceneName, loadSceneMode);
}

std::shared_ptr<AsyncOperation> SceneManagerUtility::LoadSceneAsyncIfNotLoaded(std::string_view sceneName,
                                                                               LoadSceneMode loadSceneMode) {
    // Null is also the answer while an earlier load is under way, so it does not mean that the
    // scene can be used yet.
    return NeedsLoading(sceneName) ? LoadSceneAsync(sceneName, loadSceneMode) : nullptr;
}

}
