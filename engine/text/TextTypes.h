/*
 * Declares the one call that registers the text types.
 */
#pragma once

namespace Corvane::Engine {

void RegisterTextTypes();

}
