/*
 * Ends a wait once the frame counter reaches a target: built at frame 100 for 5 frames, it ends at
 * 105.
 */
#pragma once

#include "engine/core/Steps.h"
#include "engine/core/Time.h"

namespace Corvane::Project {

/// Counts from its construction.
class WaitForNumberOfFrames : public Wait {
public:
    explicit WaitForNumberOfFrames(int amountOfFrames) : targetFrame(Time::FrameCount() + amountOfFrames) {}

    bool KeepWaiting() override { return Time::FrameCount() < targetFrame; }

private:
    int targetFrame;
};

}
