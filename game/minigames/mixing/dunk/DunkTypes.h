#pragma once

namespace Corvane::Project {

/// The dunk game, in which the player bats flying ingredients into the tin.
void RegisterMixingDunkTypes();

}
