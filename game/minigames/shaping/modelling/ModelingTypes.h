/*
 * Declares the one call that registers the modelling minigame's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterModelingTypes();

}
