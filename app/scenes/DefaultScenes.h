#pragma once

#include "framework/assets/AssetReferenceScene.h"
#include "framework/core/app/SingletonAsset.h"

namespace Corvane::Project {

/// The two scenes that the game's clean-ups leave alone.
class DefaultScenes : public SingletonAsset<DefaultScenes> {
public:
    static void Reflect(TypeBuilder<DefaultScenes>& type);

    /// A built-in resource, since it shows before any bundle can be had.
    static const AssetReferenceScene& SplashScreenScene() { return Instance()->splashScreenScene; }
    static const AssetReferenceScene& MainScene() { return Instance()->mainScene; }

    static bool IsDefaultScene(std::string_view path);
    static bool IsDefaultScene(const AssetReferenceScene& scene) { return IsDefaultScene(scene.ScenePath()); }

private:
    AssetReferenceScene splashScreenScene;
    AssetReferenceScene mainScene;
};

}
