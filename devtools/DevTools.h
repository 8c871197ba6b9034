#pragma once

namespace Corvane::Project {

/// Adds the developer tools' classes. Only debug builds of the game link them; tests and the baker always do.
void RegisterDevTools();
/// Every module's classes with the developer tools'.
void RegisterModulesWithDevTools();

}
