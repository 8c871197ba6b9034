/*
 * Declares the one call that registers the sculpting types for reflection.
 */
#pragma once

namespace Corvane::Project {

void RegisterSculptingTypes();

}
