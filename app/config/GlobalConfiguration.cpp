/*
 * Lists the multiplayer settings for reflection, each under its field's name; the header holds
 * their defaults.
 */
#include "app/config/GlobalConfiguration.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void GlobalConfiguration::Reflect(TypeBuilder<GlobalConfiguration>& type) {
    // `RoomCodeLength` is a compile-time constant and has no entry. The player counts are stored
    // in eight bits, so 255 is the highest they can hold.
    type.Base<Asset>()
        .Field("minimumPlayerCount", &GlobalConfiguration::minimumPlayerCount)
        .Field("maximumPlayerCount", &GlobalConfiguration::maximumPlayerCount)
        .Field("maximumReconnectThreshold", &GlobalConfiguration::maximumReconnectThreshold)
        .Field("lobbyToRevealTimeout", &GlobalConfiguration::lobbyToRevealTimeout)
        .Field("intermissionTimeout", &GlobalConfiguration::intermissionTimeout)
        .Field("startMiniGameTimeout", &GlobalConfiguration::startMiniGameTimeout)
        .Field("waitingRoomTimeout", &GlobalConfiguration::waitingRoomTimeout)
        .Field("votingTimeout", &GlobalConfiguration::votingTimeout)
        .Field("votingDuration", &GlobalConfiguration::votingDuration);
    type.Field("allowReconnectTimeout", &GlobalConfiguration::allowReconnectTimeout)
        .Field("reconnectTimeout", &GlobalConfiguration::reconnectTimeout);
}

}
