/*
 * Logs the first error of a failed result; success logs nothing.
 */
#include "engine/core/Result.h"

#include "engine/core/Log.h"

namespace Corvane::Engine {

void Result<void>::WarnIfFailed(std::string_view what) const {
    if (IsFailed()) Log::Warning("{} failed: {}", what, errors.front()->Message());
}

}
