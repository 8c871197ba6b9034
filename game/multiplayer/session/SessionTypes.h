#pragma once

namespace Corvane::Project {

/// The game's side of a room: admission, the states the players are in, the synchronised data, and the simulated
/// network of developers. Also installs the rebuilding of the other players' challenges.
void RegisterMultiplayerSessionTypes();

}
