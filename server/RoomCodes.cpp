#include "server/RoomCodes.h"

#include <sodium.h>
#include <string_view>

namespace Corvane::Server {

namespace {

// No vowels, so that a code never spells a word.
constexpr std::string_view Letters = "BCDFGHJKLMNPQRSTVWXZ";
constexpr std::size_t CodeLength = 4;
constexpr std::size_t RememberedCodes = 20'000;
/// Beyond this many players, those not seen this minute are forgotten.
constexpr std::size_t RememberedPlayers = 10'000;

}

std::optional<std::string> RoomCodes::NextFor(const std::string& player, std::int64_t now) {
    {
        const std::scoped_lock lock(mutex);
        const std::int64_t minute = now / 60;
        if (shares.size() >= RememberedPlayers && !shares.contains(player)) {
            std::erase_if(shares, [minute](const auto& entry) { return entry.second.minute != minute; });
        }
        Share& share = shares[player];
        if (share.minute != minute) share = {minute, 0};
        if (share.given >= PerPlayerPerMinute) return std::nullopt;
        ++share.given;
    }
    return Next();
}

std::string RoomCodes::Next() {
    const std::scoped_lock lock(mutex);
    std::string code(CodeLength, ' ');
    do {
        for (char& letter : code) letter = Letters[randombytes_uniform(Letters.size())];
    } while (!recent.insert(code).second);

    oldestFirst.push_back(code);
    if (oldestFirst.size() > RememberedCodes) {
        recent.erase(oldestFirst.front());
        oldestFirst.pop_front();
    }
    return code;
}

}
