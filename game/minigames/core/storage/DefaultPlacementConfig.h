/*
 * Plain data that names the thing by its id and can carry a transform for it. The flag and the
 * transform are stored separately, so a transform can be kept while the flag is off.
 */
#pragma once

#include "game/minigames/core/references/ReferenceId.h"
#include "game/minigames/core/storage/SerializedTransform.h"

namespace Corvane::Project {

/// Something from an earlier step that a mini-game shows in its scene.
struct DefaultPlacementConfig {
    static void Reflect(TypeBuilder<DefaultPlacementConfig>& type) {
        type.Field("referenceId", &DefaultPlacementConfig::referenceId)
            .Shorthand()
            .Field("overrideTransform", &DefaultPlacementConfig::overrideTransform)
            .Field("transformOverride", &DefaultPlacementConfig::transformOverride);
    }

    Ref<ReferenceId> referenceId;
    bool overrideTransform = false;
    SerializedTransform transformOverride;
};

}
