#pragma once

namespace Corvane::Project {

/// The framework, and the configs of other modules that challenges name.
void RegisterMiniGameCoreTypes();

}
