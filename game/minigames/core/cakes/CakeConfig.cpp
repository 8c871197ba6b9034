/*
 * Describes a cake's fields to the reflection system and hands out its two reward configs as
 * reward interfaces.
 */
#include "game/minigames/core/cakes/CakeConfig.h"

#include "engine/core/Reflection.h"
#include "game/flow/rewards/SinglePlayerRewardConfig.h"
#include "game/narrative/DialogueConfig.h"

namespace Corvane::Project {

void CakeConfig::Reflect(TypeBuilder<CakeConfig>& type) {
    type.Base<EnumItem>()
        .Field("cakeNameLocalizationKey", &CakeConfig::cakeNameLocalizationKey)
        .Field("cakePrefab", &CakeConfig::cakePrefab)
        .Field("intro", &CakeConfig::intro)
        .Field("outro", &CakeConfig::outro)
        .Field("reward", &CakeConfig::reward)
        .Field("share", &CakeConfig::share)
        .Field("completionRewardConfig", &CakeConfig::completionRewardConfig)
        .Field("shareRewardConfig", &CakeConfig::shareRewardConfig);
}

// Defined here because turning the config into an ISinglePlayerReward needs its full type, which
// the header only declares. The result is empty if no reward is set.
Ref<ISinglePlayerReward> CakeConfig::CompletionReward() const {
    return completionRewardConfig;
}

Ref<ISinglePlayerReward> CakeConfig::ShareReward() const {
    return shareRewardConfig;
}

}
