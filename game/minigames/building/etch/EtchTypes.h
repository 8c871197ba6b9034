/*
 * Declares the call that registers the etch games' reflected types.
 */
#pragma once

namespace Corvane::Project {

void RegisterEtchTypes();

}
