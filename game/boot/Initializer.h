#pragma once

#include "framework/assets/AssetReference.h"
#include "framework/core/app/SingletonAsset.h"

namespace Corvane::Framework {
class WindowID;
}

namespace Corvane::Project {

enum class BootState { NotStarted, Running, Finished, Failed };

/// The boot: from the splash scene to a running main scene with every service registered.
class Initializer : public SingletonAsset<Initializer> {
public:
    /// The object of the main scene that receives the early services.
    static constexpr std::string_view SERVICES_OBJECT_NAME = "Services";

    static void Reflect(TypeBuilder<Initializer>& type);

    /// Starts the boot, the first time it is called.
    static void Activate();
    /// A failed boot stays on the splash screen, showing its error.
    static BootState State();

    /// Of the download of all bundles, 0..1; stays 0 when they are local.
    float PreloadProgress() const { return preloadProgress; }

    /// Set by tools that start in a mini-game, so that the game does not go to its menu.
    static bool IsLoadingEditorMiniGame();
    static void SetIsLoadingEditorMiniGame(bool value);

private:
    Steps InitializeEnumerator();
    void CreateEarlyServices(Ref<SceneObject> container) const;
    /// None when the bundles are local.
    std::optional<Request<>> StartPreload(bool isLocal);
    Steps PreloadListedAssets();
    Steps UploadListedTextures();
    Steps InstantiateListedWindows();

    std::vector<AssetReference<>> preloadedAssets;
    /// Made ahead of their first use, one in each frame.
    std::vector<AssetReference<WindowID>> windowsToInstantiate;
    /// Put on the graphics card behind the splash screen, one in each frame, so that the menus that show them first
    /// don't stall on it. They stay loaded.
    std::vector<AssetReference<Texture>> texturesToUpload;
    Ref<SceneObject> debugConsoleTemplate;
    Ref<SceneObject> vistaraHostTemplate;
    Ref<SceneObject> analyticsServiceTemplate;
    float preloadProgress = 0;
};

/// Loads the splash scene, which sets the boot off. The types must be registered.
void StartGame();

}
