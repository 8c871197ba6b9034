#pragma once

#include "framework/ui/windows/Window.h"

namespace Corvane::Project {

/// Covers the screen while scenes change.
class LoadingWindow final : public WindowLoadable {};

}
