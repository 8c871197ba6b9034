/*
 * Keeps a count of open rooms for each code, with the time the cloud last heard of it. Opened and
 * Closed maintain the counts, Due picks codes to announce, and Told stamps them afterwards. The
 * lock is released between Due and Told, so rooms may open or close in the meantime.
 */
#include "rooms/LiveCodes.h"

#include <algorithm>
#include <limits>

namespace Corvane::Rooms {

namespace {

using Server::RoomCodes;

/// The code in a room's name, or none.
std::optional<std::string_view> CodeOf(std::string_view roomName) {
    if (roomName.size() != 1 + RoomCodes::CodeLength) return std::nullopt;
    const std::string_view code = roomName.substr(1);
    if (!std::ranges::all_of(code, [](char c) { return RoomCodes::Letters.find(c) != std::string_view::npos; }))
        return std::nullopt;
    return code;
}

}

void LiveCodes::Opened(std::string_view roomName) {
    const auto code = CodeOf(roomName);
    if (!code) return;
    const std::scoped_lock lock(mutex);
    // A new code starts at zero rooms and untold, so it is due at once; a second room of the same
    // code keeps the time.
    ++codes[std::string(*code)].rooms;
}

void LiveCodes::Closed(std::string_view roomName) {
    const auto code = CodeOf(roomName);
    if (!code) return;
    const std::scoped_lock lock(mutex);
    const auto found = codes.find(std::string(*code));
    // The last room to close takes the told time with it, so a code that is reopened counts as
    // new.
    if (found != codes.end() && --found->second.rooms == 0) codes.erase(found);
}

std::vector<std::string> LiveCodes::Due(std::int64_t now, std::int64_t every, std::size_t most,
                                        RoomCodes::LetterSet letters) const {
    std::vector<std::pair<std::int64_t, std::string>> due;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& [code, entry] : codes) {
            // With every at 30, a code told at 100 is due again from 130.
            if (entry.told && now - *entry.told < every) continue;
            const auto first = RoomCodes::FirstLetterOf(code);
            // The set is a bit mask, with one bit for each first letter.
            if (!first || !(letters >> *first & 1)) continue;
            // The smallest time puts untold codes in front; equal times are ordered by code.
            due.emplace_back(entry.told.value_or(std::numeric_limits<std::int64_t>::min()), code);
        }
    }
    const auto kept = due.begin() + static_cast<std::ptrdiff_t>(std::min(most, due.size()));
    std::ranges::partial_sort(due, kept);
    std::vector<std::string> chosen;
    for (auto entry = due.begin(); entry != kept; ++entry) chosen.push_back(std::move(entry->second));
    return chosen;
}

void LiveCodes::Told(const std::vector<std::string>& told, std::int64_t now) {
    const std::scoped_lock lock(mutex);
    for (const std::string& code : told) {
        const auto found = codes.find(code);
        // A code whose room has closed since Due is not added back, as an entry without rooms
        // would stay and be announced.
        if (found != codes.end()) found->second.told = now;
    }
}

}
