/*
 * Declares the one call that registers the stencil game's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterStencilTypes();

}
