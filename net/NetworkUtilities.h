#pragma once

#include "net/Region.h"

#include <cctype>
#include <string>
#include <string_view>

namespace Corvane::Project {

/// The names of the values a room keeps for all of its players.
struct RoomPropertyKeys {
    /// The network version of the build that made the room.
    static constexpr const char* NETWORK_VERSION = "nv";
    /// The GUID of the game mode that the host chose.
    static constexpr const char* GAME_MODE = "gm";
    /// The GUID of the challenge played last in the room.
    static constexpr const char* PREVIOUS_SEQUENCE = "ps";
};

struct NetworkUtilities {
    /// What begins the name of each of a player's step results.
    static constexpr std::string_view STEP_DATA_PREFIX = "StepData-";

    /// The name of a player's result of the step at `index`, counted from 0 and written without padding.
    static std::string GetStepDataKey(int index) { return std::string(STEP_DATA_PREFIX) + std::to_string(index); }

    /// The region whose letter begins the code, in either case, the first of the regions' order when two share it;
    /// none for an empty code or an unknown letter.
    static Ref<Region> GetRegionFromRoomCode(std::string_view roomCode) {
        if (roomCode.empty()) return nullptr;
        const auto upper = [](char letter) { return char(std::toupper(static_cast<unsigned char>(letter))); };
        for (const Ref<Region>& region : Region::Values()->Items()) {
            if (region->Character().size() == 1 && upper(region->Character()[0]) == upper(roomCode[0])) return region;
        }
        return nullptr;
    }
};

}
