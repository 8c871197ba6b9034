/*
 * Declares the one call that registers the UI animation types.
 */
#pragma once

namespace Corvane::Project {

void RegisterUiAnimationTypes();

}
