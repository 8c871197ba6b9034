#pragma once

#include "engine/assets/BundleFile.h"
#include "engine/scene/Application.h"
#include "tools/bake/pictures/Studio.h"

namespace Corvane::Bake {

struct PreviewOptions {
    /// Of each picture. Zero chooses by the kind of asset and by how many there are.
    Vector2Int size;
    /// The seconds that a template or a scene runs first.
    float time = 0;
    Viewpoint viewpoint;
    /// The object that a scene is seen from, in place of its camera.
    std::string camera;
    /// Writes the asset's name under it.
    bool caption = false;
    /// Gives a sprite or texture its own pixels on a clear background, as for an icon, whatever `size` says.
    bool transparent = false;
};

bool CanPreview(const AssetEntry& entry);
/// It is shown on a whole portrait screen: a scene, or a template of the interface.
bool FillsScreen(const AssetEntry& entry);
/// Brings the asset to life in the current application, photographs it at `options.size` and takes it away again.
Image PreviewAsset(const AssetEntry& entry, const PreviewOptions& options, Application& application);

/// `cremio-bake preview`, given what follows that word. Returns the exit code.
int RunPreview(std::span<const std::string> arguments);

}
