#pragma once

namespace Corvane::Framework {

/// Also sets up what runs after the application's first scene has loaded.
void RegisterFrameworkCoreTypes();

}
