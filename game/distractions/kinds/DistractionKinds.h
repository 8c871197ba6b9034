#pragma once

namespace Corvane::Project {

/// The kinds of distraction that need no particular mini-game, only a capability; the others register with their games.
void RegisterDistractionKindTypes();

}
