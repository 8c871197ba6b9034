#include "app/Modules.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Reflection.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/FrameworkCoreTypes.h"

namespace Corvane::Project {

void RegisterModules() {
    // Engine
    Types::Add<AssetBundleManifest>();
    RegisterRenderTypes();

    // Framework
    RegisterFrameworkCoreTypes();

    // Game
}

}
