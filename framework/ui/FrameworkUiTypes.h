/*
 * Declares the call that registers the UI classes with reflection.
 */
#pragma once

namespace Corvane::Framework {

void RegisterFrameworkUiTypes();

}
