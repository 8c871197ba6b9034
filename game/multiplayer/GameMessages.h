#pragma once

namespace Corvane::Project {

/// Puts the game's classes of message on the wire's list, each with its name there and who may send it, after the
/// network's own (`RegisterNetworkMessages`): together the one table of game messages, which docs/online.md shows.
void RegisterGameMessages();

}
