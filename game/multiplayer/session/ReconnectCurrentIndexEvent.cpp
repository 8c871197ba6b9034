/*
 * Carries the challenge as its GUID, which the receiver looks up among its own configs, so no
 * pointer travels between devices.
 */
#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"

#include "game/minigames/core/configs/MiniGameSequenceConfig.h"

namespace Corvane::Project {

ReconnectCurrentIndexEvent::ReconnectCurrentIndexEvent(int currentStepIndex, const Ref<MiniGameSequenceConfig>& config,
                                                       std::vector<std::string> sessionPlayers)
    : config(config ? config->EnumItemGuid() : std::string()), CurrentStepIndex(currentStepIndex),
      sessionPlayers(std::move(sessionPlayers)) {}

// A null config was stored as an empty GUID and comes back as null.
Ref<MiniGameSequenceConfig> ReconnectCurrentIndexEvent::Config() const {
    return config.empty() ? nullptr : MiniGameSequenceConfigs::GetEnumTypeByGuid(config);
}

}
