/*
 * Declares the one call that adds the camera types to the registry.
 */
#pragma once

namespace Corvane::Project {

void RegisterCameraTypes();

}
