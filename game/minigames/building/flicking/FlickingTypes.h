/*
 * Declares the one call that registers the flicking game's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterFlickingTypes();

}
