/*
 * Registers the types of three layers in one call, from the lowest up: engine, then framework,
 * then the game's application layer.
 */
#include "app/Modules.h"

#include "app/AppTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Reflection.h"
#include "engine/render/RenderTypes.h"
#include "framework/assets/AssetsTypes.h"
#include "framework/core/FrameworkCoreTypes.h"

namespace Corvane::Project {

void RegisterModules() {
    // Engine
    Types::Add<AssetBundleManifest>();
    RegisterRenderTypes();

    // Framework
    RegisterAssetsTypes();
    RegisterFrameworkCoreTypes();

    // Game
    RegisterAppTypes();
}

}
