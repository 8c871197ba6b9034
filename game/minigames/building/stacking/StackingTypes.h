/*
 * Declares the single call that registers the stacking game's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterStackingTypes();

}
