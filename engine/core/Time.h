#pragma once

#include <cstdint>

namespace Corvane::Engine {

/// The application's clocks, in seconds. `Application` advances them; with a fixed frame time, all of them, the date
/// included, depend on nothing but the frame count.
class Time {
public:
    /// Game time since the last frame: scaled, at most a third of a second before scaling, and 0 while paused. Inside a
    /// physics step it is the step's length.
    static float Delta();
    /// Real time since the last frame, without any limit.
    static float UnscaledDelta();
    /// Game time at the start of this frame, or of this physics step.
    static float Now();
    /// `Now` without the rounding of a long session.
    static double PreciseNow();
    /// Real time at the start of this frame.
    static float UnscaledNow();
    /// Real time at this moment.
    static float RealSinceStartup();
    /// Game time since a scene was last loaded in place of all others.
    static float SinceSceneLoad();
    static int FrameCount();

    static float Scale();
    /// Takes effect from the next frame. Negative values count as 0.
    static void SetScale(float scale);
    /// The length of a physics step in game time, 0.02 at first. While it is 0 no steps are taken.
    static float FixedDelta();
    static void SetFixedDelta(float seconds);
    static bool InFixedStep();
    /// How far game time is into the next physics step, 0..1.
    static float FixedStepFraction();

    /// The date, in ticks of 100 ns since the year 1.
    static int64_t UtcTicks();
    /// What the local time zone adds to it.
    static int64_t LocalOffsetTicks();
    /// Whether every frame is given the same length, as in tests.
    static bool IsFixed();

private:
    friend class Application;
    friend class Scenes;

    static void Start(float fixedFrameTime);
    /// `realSeconds` below 0 asks the clock.
    static void BeginFrame(float realSeconds);
    static bool BeginFixedStep();
    static void EndFixedStep();
    static void MarkSceneLoad();
};

}
