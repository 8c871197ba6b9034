/*
 * Declares the single call that registers the connecting game's reflected types.
 */
#pragma once

namespace Corvane::Project {

void RegisterConnectingTypes();

}
