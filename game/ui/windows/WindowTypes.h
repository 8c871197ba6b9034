#pragma once

namespace Corvane::Project {

/// The window service, the small general screens, messages, the language screen, selectors and lists.
void RegisterWindowTypes();

}
