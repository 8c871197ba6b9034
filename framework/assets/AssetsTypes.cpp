/*
 * Adds the reflected classes to the type registry, either those of the asset layer alone or those
 * of the engine and framework together.
 */
#include "framework/assets/AssetsTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Reflection.h"
#include "engine/geometry/BezierSpline.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/assets/AssetBundleTagDatabase.h"
#include "framework/assets/EnumRegistryAssetBundles.h"
#include "framework/assets/TextureBundleCache.h"
#include "framework/core/FrameworkCoreTypes.h"

namespace Corvane::Framework {

void RegisterAssetsTypes() {
    Types::Add<AssetBundleTagDatabase, EnumRegistryAssetBundles, TextureBundleCache>();
}

// A new class must be added here or in one of the functions called, or the baker will not know it
// when content names it. Put a new group after the groups it builds on.
void RegisterEngineAndFrameworkTypes() {
    Types::Add<AssetBundleManifest>();
    RegisterRenderTypes();
    RegisterParticleTypes();
    RegisterAnimationTypes();
    Types::Add<BezierSpline, BezierPoint>();
    RegisterTextTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterAssetsTypes();
    RegisterFrameworkCoreTypes();
}

}
