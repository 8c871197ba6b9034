/*
 * Registers the components of generated and displayed cakes, the snapshotter, and the parts that
 * deform layers. The configs are not among them: CakeConfig and CakeConfigs are added by
 * RegisterMiniGameCoreTypes, so both calls are needed for the full set.
 */
#include "game/minigames/core/cakes/CakeTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/cakes/CakeSnapshotter.h"
#include "game/minigames/core/cakes/deformation/DeformationComponents.h"
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"
#include "game/minigames/core/targets/PaintableAssemblyTarget.h"

namespace Corvane::Project {

void RegisterCakeTypes() {
    Types::Add<CakeSnapshotter>();
    Types::Add<GeneratedCake, CakePhysics, BuiltCake, VisibleAsResultToggle, PaintableAssemblyTarget>();
    Types::Add<DeformationGeneratedCakeLayer, DeformationRoot, DeformationRenderer, DeformationTransform>();
    Types::Add<DeformationRepeatingPatternScaler, DeformationCollider>();
}

}
