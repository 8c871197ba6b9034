/*
 * Declares the one call that registers the animation types.
 */
#pragma once

namespace Corvane::Engine {

void RegisterAnimationTypes();

}
