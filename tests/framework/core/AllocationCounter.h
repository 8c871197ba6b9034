#pragma once

#include "engine/core/FunctionRef.h"

namespace Corvane::Framework::Fixtures {

/// How often `work` asked for memory on this thread.
int CountAllocations(Engine::FunctionRef<void()> work);

}
