#pragma once

#include "framework/assets/AssetReferenceScene.h"

namespace Corvane::Project {

/// Something that has a set to play in, such as a country.
class ISetSceneProvider {
public:
    virtual ~ISetSceneProvider() = default;
    virtual const AssetReferenceScene& SetScene() const = 0;
};

/// Loads scenes on top of the main scene, and decides which is the active one.
///
///     co_yield Svc::Scene()->LoadScene(SceneConfig::MainMenu()->Scene());
class SceneService : public Component {
public:
    static void Reflect(TypeBuilder<SceneService>& type);

    const std::vector<AssetReferenceScene>& ScenesInBuild();
    /// The open scenes that are kept in bundles.
    std::vector<AssetReferenceScene> ScenesLoaded() const;
    bool IsDefaultScene(const AssetReferenceScene& sceneReference) const;
    /// Also true while it is loading.
    static bool IsLoaded(const AssetReferenceScene& sceneReference) { return sceneReference.IsLoadedOrLoading(); }

    /// Makes the scene the active one, whatever the flag. One that is open already, or fails to load, changes nothing.
    Steps LoadScene(AssetReferenceScene sceneReference, bool setAsActiveScene = true);
    Steps LoadScene(const ISetSceneProvider& provider, bool setAsActiveScene = true) {
        return LoadScene(provider.SetScene(), setAsActiveScene);
    }
    /// Makes the main scene the active one. `unloadAssets` also gives up the hold on the scene's bundle, and gives back
    /// what was loaded since the scene began to load, or since an earlier scene unloaded so began, and is no longer
    /// used.
    Steps UnloadScene(AssetReferenceScene sceneReference, bool unloadAssets);
    Steps UnloadScene(const ISetSceneProvider& provider, bool unloadAssets) {
        return UnloadScene(provider.SetScene(), unloadAssets);
    }

    void Activate(const AssetReferenceScene& sceneReference);

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::optional<std::vector<AssetReferenceScene>> scenesInBuild;
    /// Where the loads had got to when each open scene began to load.
    std::unordered_map<std::string, uint64_t> loadMarks;
    /// The earliest of those of the scenes that have been unloaded with their assets.
    std::optional<uint64_t> givenBackSince;
};

}
