/*
 * Declares the one call that registers the fondant game's reflected types.
 */
#pragma once

namespace Corvane::Project {

void RegisterFondantTypes();

}
