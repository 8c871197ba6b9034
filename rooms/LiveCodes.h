#pragma once

#include "server/RoomCodes.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvane::Rooms {

/// The codes of the rooms that live in this process, for the cloud, which hands none of them out while it hears that
/// its room lives. A room's name is its region's letter and then its code. Safe to use from any thread: the room
/// service opens and closes, the announcer takes what is due. Times are seconds, on the announcer's clock.
class LiveCodes {
public:
    /// A room of that name lives here from now on, or no longer does; a name that holds no code is passed over.
    void Opened(std::string_view roomName);
    void Closed(std::string_view roomName);
    /// Up to `most` of the codes that begin with one of `letters` and that the cloud has not been told of in the last
    /// `every` seconds: those never told first, then those told longest ago.
    std::vector<std::string> Due(std::int64_t now, std::int64_t every, std::size_t most,
                                 Server::RoomCodes::LetterSet letters) const;
    /// The cloud was told of `codes` at `now`.
    void Told(const std::vector<std::string>& codes, std::int64_t now);

private:
    struct Code {
        /// Two regions may each have a room of the code.
        std::size_t rooms = 0;
        std::optional<std::int64_t> told;
    };

    mutable std::mutex mutex;
    std::unordered_map<std::string, Code> codes;
};

}
