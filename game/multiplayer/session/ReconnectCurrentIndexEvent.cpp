#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"

#include "game/minigames/core/configs/MiniGameSequenceConfig.h"

namespace Corvane::Project {

ReconnectCurrentIndexEvent::ReconnectCurrentIndexEvent(int currentStepIndex, const Ref<MiniGameSequenceConfig>& config)
    : config(config ? config->EnumItemGuid() : std::string()), CurrentStepIndex(currentStepIndex) {}

Ref<MiniGameSequenceConfig> ReconnectCurrentIndexEvent::Config() const {
    return config.empty() ? nullptr : MiniGameSequenceConfigs::GetEnumTypeByGuid(config);
}

}
