#pragma once

namespace Corvane::Project {

/// What the mixing games share, and the shelf game.
void RegisterMixingTypes();

}
