/*
 * Declares the single call that registers the cake components.
 */
#pragma once

namespace Corvane::Project {

void RegisterCakeTypes();

}
