#include "app/Modules.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {

void RegisterModules() {
    // Engine
    Types::Add<AssetBundleManifest>();

    // Framework

    // Game
}

}
