#pragma once

namespace Corvane::Project {

/// Registers the types of every module with the current application. The game, the baker and the tests call it first.
void RegisterModules();

}
