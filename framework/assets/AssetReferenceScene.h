#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AssetReference.h"

namespace Corvane::Framework {

/// A field that names a scene. The game loads scenes through `SceneService`, which also keeps the active one right.
class AssetReferenceScene : public AssetReferenceBase {
public:
    using AssetReferenceBase::AssetReferenceBase;

    static void Reflect(TypeBuilder<AssetReferenceScene>& type);

    static AssetReferenceScene FromGUID(std::string guid) { return AssetReferenceScene(std::move(guid)); }
    /// Both give a reference that is not valid for a scene that is not kept in a bundle.
    static AssetReferenceScene FromPath(std::string_view path);
    static AssetReferenceScene FromScene(const Ref<Engine::Scene>& scene) { return FromPath(scene->Path()); }

    std::string ScenePath() const { return AssetPath(); }
    /// Empty unless it is open.
    Ref<Engine::Scene> Scene() const;
    bool IsLoaded() const;
    /// It is in the list of open scenes, loaded or not.
    bool IsLoading() const { return bool(Scene()); }
    bool IsLoadedOrLoading() const { return IsLoading(); }

    void LoadScene(LoadSceneMode loadSceneMode) const;
    Request<std::shared_ptr<LoadOperation<Engine::Scene>>> LoadSceneAsync(LoadSceneMode loadSceneMode,
                                                                          bool allowActivation = true) const;
    /// Also ends when the load fails: ask `IsLoaded` afterwards.
    Steps LoadSceneAsyncAndWait(LoadSceneMode loadSceneMode, bool allowActivation = true) const;
};

}
