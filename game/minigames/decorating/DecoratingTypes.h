/*
 * Declares the one call that adds the decorating types to `Types`.
 */
#pragma once

namespace Corvane::Project {

void RegisterDecoratingTypes();

}
