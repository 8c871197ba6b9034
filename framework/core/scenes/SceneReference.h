#pragma once

#include "engine/assets/SceneLoading.h"

namespace Corvane::Framework {

/// Names a scene without loading it. Content writes the scene's name.
struct SceneReference {
    static void Reflect(TypeBuilder<SceneReference>& type);
    static SceneReference FromPath(std::string path) { return {.path = std::move(path)}; }
    static SceneReference FromScene(const Ref<Engine::Scene>& scene) { return FromPath(scene->Path()); }

    const std::string& GUID() const { return guid; }
    const std::string& Path() const { return path; }
    const std::string& ToString() const { return path; }
    bool IsDefined() const { return !guid.empty(); }
    void Clear() { *this = {}; }

    /// Empty unless it is loaded or loading.
    Ref<Engine::Scene> Scene() const;
    bool IsLoaded() const;
    bool IsLoading() const;
    bool IsLoadedOrLoading() const { return bool(Scene()); }

    /// The same GUID or the same path.
    bool operator==(const SceneReference& other) const;
    /// The same GUID; the same path when neither has one.
    bool Equals(const SceneReference& other) const { return guid == other.guid && *this == other; }
    size_t Hash() const { return std::hash<std::string>()(IsDefined() ? guid : path); }

    std::string guid;
    std::string path;
};

namespace SceneManagerUtility {

/// Also true while it is loading.
bool IsSceneLoaded(std::string_view sceneName);
void LoadSceneIfNotLoaded(std::string_view sceneName, LoadSceneMode loadSceneMode);
/// Null when it is loaded already.
std::shared_ptr<AsyncOperation> LoadSceneAsyncIfNotLoaded(std::string_view sceneName, LoadSceneMode loadSceneMode);

}
}
