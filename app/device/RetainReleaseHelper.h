#pragma once

#include "engine/core/Delegate.h"

namespace Corvane::Project {

/// Holds at most one retain of something counted, however often it is asked.
class RetainReleaseHelper {
public:
    RetainReleaseHelper(Action<> retain, Action<> release) : retain(std::move(retain)), release(std::move(release)) {}

    void RetainIfNeeded() {
        if (!std::exchange(isRetaining, true)) retain();
    }
    void ReleaseIfNeeded() {
        if (std::exchange(isRetaining, false)) release();
    }

private:
    Action<> retain;
    Action<> release;
    bool isRetaining = false;
};

}
