/*
 * Declares the single call that registers the assembly game's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterAssemblyTypes();

}
