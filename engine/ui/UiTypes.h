/*
 * Declares the call that adds the UI's classes to the type registry.
 */
#pragma once

namespace Corvane::Engine {

void RegisterUiTypes();

}
