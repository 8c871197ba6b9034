/*
 * Declares the one call that registers the render module's types.
 */
#pragma once

namespace Corvane::Engine {

void RegisterRenderTypes();

}
