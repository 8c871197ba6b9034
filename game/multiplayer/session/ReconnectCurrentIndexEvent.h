#pragma once

#include "engine/core/Reflection.h"

namespace Corvane::Project {

class MiniGameSequenceConfig;

/// From the host to a player who is rejoining a running game: the challenge, and the last step whose results that
/// player has to rebuild.
struct ReconnectCurrentIndexEvent {
    ReconnectCurrentIndexEvent() = default;
    ReconnectCurrentIndexEvent(int currentStepIndex, const Ref<MiniGameSequenceConfig>& config);
    /// Empty for a challenge that this build does not know.
    Ref<MiniGameSequenceConfig> Config() const;

    /// The challenge's GUID.
    std::string config;
    int CurrentStepIndex = 0;
    static void Reflect(TypeBuilder<ReconnectCurrentIndexEvent>& type) {
        type.Field("config", &ReconnectCurrentIndexEvent::config)
            .Field("CurrentStepIndex", &ReconnectCurrentIndexEvent::CurrentStepIndex);
    }
};

}
