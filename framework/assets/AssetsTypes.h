#pragma once

namespace Corvane::Framework {

void RegisterAssetsTypes();
/// The engine's classes and the framework's below its interface, in the order they build on each other: all that the
/// baker reads, and all that the engine's own tests know.
void RegisterEngineAndFrameworkTypes();

}
