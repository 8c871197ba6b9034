/*
 * Declares the one call that registers the application layer's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterAppTypes();

}
