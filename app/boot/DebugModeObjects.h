#pragma once

#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"

namespace Corvane::Project {

/// Makes a copy of a template below itself in debug mode, and goes away in any other.
class SpawnInDebugMode final : public Component {
public:
    static void Reflect(TypeBuilder<SpawnInDebugMode>& type);

private:
    void OnCreate() override;

    AssetReference<SceneObject> prefab;
    /// Keeps its object, with the copy, across scene loads.
    bool dontDestroyOnLoad = false;
};

/// Hides its object in builds for play tests.
class DisableInPlayTest final : public Component {
    void OnCreate() override;
};

}
