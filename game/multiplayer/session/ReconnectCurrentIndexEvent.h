#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace Corvane::Project {

class MiniGameSequenceConfig;

/// From the host to a player who is rejoining a running game: the challenge, the last step whose results that
/// player has to rebuild, and who plays the game, so that the rejoiner can let them back in should it become host.
struct ReconnectCurrentIndexEvent {
    ReconnectCurrentIndexEvent() = default;
    ReconnectCurrentIndexEvent(int currentStepIndex, const Ref<MiniGameSequenceConfig>& config,
                               std::vector<std::string> sessionPlayers = {});
    /// Empty for a challenge that this build does not know.
    Ref<MiniGameSequenceConfig> Config() const;

    /// The challenge's GUID.
    std::string config;
    int CurrentStepIndex = 0;
    /// The GUIDs of the session's players as the host knows them, those away at the moment included. Empty from a
    /// host that does not send them.
    std::vector<std::string> sessionPlayers;
    static void Reflect(TypeBuilder<ReconnectCurrentIndexEvent>& type) {
        type.Field("config", &ReconnectCurrentIndexEvent::config)
            .Field("CurrentStepIndex", &ReconnectCurrentIndexEvent::CurrentStepIndex)
            .Field("sessionPlayers", &ReconnectCurrentIndexEvent::sessionPlayers);
    }
};

}
