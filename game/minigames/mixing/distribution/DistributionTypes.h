#pragma once

namespace Corvane::Project {

/// The ingredient-distribution game.
void RegisterDistributionTypes();

}
