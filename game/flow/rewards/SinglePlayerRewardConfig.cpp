/*
 * Registers a reward's two fields for reflection, the visual object as required and the
 * description key as optional.
 */
#include "game/flow/rewards/SinglePlayerRewardConfig.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void SinglePlayerRewardConfig::Reflect(TypeBuilder<SinglePlayerRewardConfig>& type) {
    type.Base<EnumItem>()
        .Field("visualObject", &SinglePlayerRewardConfig::visualObject)
        .Required()
        .Field("descriptionKey", &SinglePlayerRewardConfig::descriptionKey);
}

}
