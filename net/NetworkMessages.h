#pragma once

#include "net/NetworkEvents.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Corvane::Project {

/// Puts the network's own classes of message on the wire's list: the room's kick, the envelope of a player's event, and
/// a player's values and challenge. The game adds its rows after these; together they are the one table of game
/// messages, which docs/online.md shows.
void RegisterNetworkMessages();

/// The bounds of what the game ever sends, with room to spare, which the rows of the table check.
namespace MessageBounds {

inline constexpr std::size_t MaxIdBytes = 256;
inline constexpr std::size_t MaxPlayers = 16;
inline constexpr int MaxSteps = 1000;
inline constexpr std::size_t MaxValues = 1024;
inline constexpr std::size_t MaxKeyBytes = 256;

inline bool Id(const std::string& id) {
    return id.size() <= MaxIdBytes;
}

inline bool Ids(const std::vector<std::string>& ids) {
    return ids.size() <= MaxPlayers && std::ranges::all_of(ids, Id);
}

/// The field that names the owner.
template <class T> auto Field(std::string T::* field) {
    return [field](const T& message, const MessageOrigin&, const IMessageRoom&) { return message.*field; };
}

/// A player's event changes the values of the player it is addressed to.
template <class T> std::string Addressee(const T&, const MessageOrigin& origin, const IMessageRoom&) {
    return origin.subject;
}

}
}
