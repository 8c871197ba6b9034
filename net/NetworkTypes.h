/*
 * Declares the single entry point for registering the network's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterNetworkTypes();

}
