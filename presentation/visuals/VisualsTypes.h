/*
 * Declares the call that registers the visual components for reflection.
 */
#pragma once

namespace Corvane::Project {

void RegisterVisualsTypes();

}
