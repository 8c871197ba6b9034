#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Corvane::Server {

/// Hands out four-letter room codes that differ from the last several thousand.
class RoomCodes {
public:
    /// A player may have this many codes in a minute.
    static constexpr int PerPlayerPerMinute = 10;

    std::string Next();
    /// Empty when `player` has had its share this minute; `now` is in seconds.
    std::optional<std::string> NextFor(const std::string& player, std::int64_t now);

private:
    struct Share {
        std::int64_t minute = 0;
        int given = 0;
    };

    std::mutex mutex;
    std::unordered_map<std::string, Share> shares;
    std::deque<std::string> oldestFirst;
    std::unordered_set<std::string> recent;
};

}
