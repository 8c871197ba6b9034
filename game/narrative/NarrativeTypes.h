/*
 * Declares the one call that registers the narrative component types.
 */
#pragma once

namespace Corvane::Project {

void RegisterNarrativeTypes();

}
