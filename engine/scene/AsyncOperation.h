#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Steps.h"

namespace Corvane::Engine {

/// A load or unload that ends in a later frame. Yield it to wait for it.
class AsyncOperation : public Object, public Wait {
public:
    bool IsDone() const { return done; }
    /// 0..1. A scene whose activation is held stays at 0.9.
    float Progress() const { return progress; }
    bool KeepWaiting() override { return !done; }

    /// While false, a scene that is being loaded is not brought to life.
    bool allowActivation = true;
    Signal<> completed;

    // For whoever does the work.
    void SetProgress(float value) { progress = value; }
    void Complete() {
        progress = 1;
        done = true;
        std::exchange(completed, {})();
    }

private:
    float progress = 0;
    bool done = false;
};

}
