/*
 * Declares the one call that makes the physics types known.
 */
#pragma once

namespace Corvane::Engine {

void RegisterPhysicsTypes();

}
