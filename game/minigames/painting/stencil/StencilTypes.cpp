/*
 * Adds the stencil game's types to the type registry, the configs in one call and the components,
 * game and window in another.
 */
#include "game/minigames/painting/stencil/StencilTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/stencil/StencilPaintingMiniGame.h"

namespace Corvane::Project {

void RegisterStencilTypes() {
    Types::Add<StencilPaintingStepConfig, StencilPaintingMiniGameConfig, StencilPaintingConfigOverride>();
    Types::Add<StencilPaintingStencilSlotAnimation, StencilPaintingStencilSlot, StencilPaintingPainter,
               StencilPaintingMiniGame, StencilPaintingMiniGameWindow>();
}

}
