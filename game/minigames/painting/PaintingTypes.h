/*
 * Exposes painting registration as one call, without the painting headers.
 */
#pragma once

namespace Corvane::Project {

void RegisterPaintingTypes();

}
