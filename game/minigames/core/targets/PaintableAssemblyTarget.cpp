/*
 * Tells reflection about this target's reference id and paintable object, in addition to what its
 * placement base describes.
 */
#include "game/minigames/core/targets/PaintableAssemblyTarget.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void PaintableAssemblyTarget::Reflect(TypeBuilder<PaintableAssemblyTarget>& type) {
    type.Base<PlacementObject>()
        .Field("referenceId", &PaintableAssemblyTarget::referenceId)
        .Field("paintableGameObject", &PaintableAssemblyTarget::paintableGameObject);
}

}
