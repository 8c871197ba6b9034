/*
 * Keeps the application's clocks: unscaled time, scaled game time and the time reached by fixed
 * steps. `BeginFrame` advances the first two; `BeginFixedStep` then opens one step per call until
 * it returns false, with `EndFixedStep` closing each. While a step is open, `Delta` and `Now`
 * answer from the fixed clock. A fixed frame time given to `Start` makes real and calendar time
 * follow the frames instead of the system's clocks.
 */
#include "engine/core/Time.h"

#include "engine/core/AppStatic.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Corvane::Engine {
namespace {

// Caps a frame's game time before scaling: after a stall of 2 seconds, game time moves on by a
// third of a second at scale 1.
constexpr float LongestDelta = 1.0f / 3;
constexpr float ShortestFixedDelta = 0.0001f;
constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t FixedClockStartTicks = UnixEpochTicks + 1'700'000'000 * TicksPerSecond;

struct Clocks {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    float fixedFrameTime = 0;
    double scaled = 0, unscaled = 0, stepped = 0, sceneLoad = 0;
    float delta = 0, unscaledDelta = 0, scale = 1, fixedDelta = 0.02f;
    int frameCount = 0;
    bool inFixedStep = false;

    double Real() const {
        if (fixedFrameTime > 0) return unscaled;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

AppStatic<Clocks> clocks;

}

float Time::Delta() {
    return clocks->inFixedStep ? clocks->fixedDelta : clocks->delta;
}

float Time::UnscaledDelta() {
    return clocks->unscaledDelta;
}

float Time::Now() {
    return float(PreciseNow());
}

double Time::PreciseNow() {
    return clocks->inFixedStep ? clocks->stepped : clocks->scaled;
}

float Time::UnscaledNow() {
    return float(clocks->unscaled);
}

float Time::RealSinceStartup() {
    return float(clocks->Real());
}

float Time::SinceSceneLoad() {
    return float(clocks->scaled - clocks->sceneLoad);
}

int Time::FrameCount() {
    return clocks->frameCount;
}

float Time::Scale() {
    return clocks->scale;
}

void Time::SetScale(float scale) {
    // Written so that NaN, like a negative scale, becomes 0.
    clocks->scale = scale > 0 ? scale : 0;
}

float Time::FixedDelta() {
    return clocks->fixedDelta;
}

void Time::SetFixedDelta(float seconds) {
    // Zero turns fixed steps off. Tiny values are raised, which bounds the steps a frame can need.
    clocks->fixedDelta = seconds > 0 ? std::max(seconds, ShortestFixedDelta) : 0;
}

bool Time::InFixedStep() {
    return clocks->inFixedStep;
}

float Time::FixedStepFraction() {
    if (clocks->fixedDelta <= 0) return 1;
    // With steps of 0.02, game time 1.05 and stepped time 1.04 give 0.5.
    return std::clamp(float(clocks->scaled - clocks->stepped) / clocks->fixedDelta, 0.0f, 1.0f);
}

int64_t Time::UtcTicks() {
    if (IsFixed()) return FixedClockStartTicks + int64_t(clocks->unscaled * TicksPerSecond);
    return UnixEpochTicks + std::chrono::nanoseconds(std::chrono::system_clock::now().time_since_epoch()).count() / 100;
}

int64_t Time::LocalOffsetTicks() {
    if (IsFixed()) return 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff * TicksPerSecond;
}

bool Time::IsFixed() {
    return clocks->fixedFrameTime > 0;
}

void Time::Start(float fixedFrameTime) {
    *clocks = {.fixedFrameTime = fixedFrameTime};
}

void Time::BeginFrame(float realSeconds) {
    Clocks& time = *clocks;
    // A negative argument asks for a measured frame: the real time that `unscaled` has not yet
    // covered.
    if (realSeconds < 0) realSeconds = IsFixed() ? time.fixedFrameTime : float(time.Real() - time.unscaled);
    time.unscaledDelta = std::max(realSeconds, 0.0f);
    time.unscaled += time.unscaledDelta;
    time.delta = std::min(time.unscaledDelta, LongestDelta) * time.scale;
    time.scaled += time.delta;
    ++time.frameCount;
}

bool Time::BeginFixedStep() {
    Clocks& time = *clocks;
    // With steps off, stepped time keeps up, so turning them on later brings no burst of overdue
    // steps.
    if (time.fixedDelta <= 0) time.stepped = time.scaled;
    // The margin keeps rounding from putting off a step that is exactly due. A frame of 0.05 with
    // steps of 0.02 runs two and leaves 0.01 for later frames.
    if (time.fixedDelta <= 0 || time.stepped + time.fixedDelta > time.scaled + 1e-7) return false;
    time.stepped += time.fixedDelta;
    return time.inFixedStep = true;
}

void Time::EndFixedStep() {
    clocks->inFixedStep = false;
}

void Time::MarkSceneLoad() {
    clocks->sceneLoad = clocks->scaled;
}

}
