#include "framework/assets/AssetsTypes.h"

#include "engine/core/Reflection.h"
#include "framework/assets/AssetBundleTagDatabase.h"
#include "framework/assets/EnumRegistryAssetBundles.h"
#include "framework/assets/TextureBundleCache.h"

namespace Corvane::Framework {

void RegisterAssetsTypes() {
    Types::Add<AssetBundleTagDatabase, EnumRegistryAssetBundles, TextureBundleCache>();
}

}
