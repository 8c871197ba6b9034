#pragma once

#include "engine/core/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Framework {

/// The service that owns the time scale. The latest request wins, and one timed change runs at a time, in real time.
class ITimeScaleController {
public:
    virtual ~ITimeScaleController() = default;

    virtual float CurrentTimeScale() const = 0;
    virtual float NormalTimeScale() const = 0;
    virtual float PreviousTimeScale() const = 0;
    /// A flag beside the scale: only `PauseGame` and `ResumeGame` change it.
    virtual bool IsPaused() const = 0;

    /// Scales the physics step too. A running timed change overwrites it at its next step.
    virtual void SetTimeScale(float newTimeScale) = 0;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
    virtual void ResetTimeScale() = 0;
    /// Stops time for three quarters of a second.
    virtual void FreezeFrame() = 0;
    virtual void LerpTimeScale(float from, float to, float lerpDuration) = 0;
    virtual void LerpCurrentTimeScaleTo(float to, float lerpDuration) = 0;
    /// Follows the curve up to its last key.
    virtual void AnimateTimeScale(const AnimationCurve& animation) = 0;

    Signal<Ref<ITimeScaleController>, float> OnTimeScaleChangedEvent;
};

/// How the game stops and restarts its own time: through the registered `ITimeScaleController`, or straight on the
/// engine's scale where no scene holds one (the baker, unit tests).
namespace TimeControl {

float Current();
void Set(float timeScale);
void Pause();
/// Does nothing unless `Pause` came first.
void Resume();
/// Clears the pause and sets the normal scale.
void Reset();

}

/// Registers itself as `ITimeScaleController`.
class TimeScaleController final : public Component, public ITimeScaleController {
public:
    float CurrentTimeScale() const override { return currentTimeScale; }
    float NormalTimeScale() const override { return 1; }
    float PreviousTimeScale() const override { return previousTimeScale; }
    bool IsPaused() const override { return isPaused; }

    void SetTimeScale(float newTimeScale) override;
    void PauseGame() override;
    void ResumeGame() override;
    void ResetTimeScale() override { SetTimeScale(NormalTimeScale()); }
    void FreezeFrame() override;
    void LerpTimeScale(float from, float to, float lerpDuration) override;
    void LerpCurrentTimeScaleTo(float to, float lerpDuration) override;
    void AnimateTimeScale(const AnimationCurve& animation) override;
    void StopChangeRoutine() { Routine::StopAndClear(changeRoutine); }

private:
    void OnCreate() override;
    void OnEnable() override { ResetTimeScale(); }
    void OnDisable() override;
    void OnDestroy() override;
    Steps Blend(float from, float to, float lerpDuration);

    /// 0 at first, so that the first request applies.
    float currentTimeScale = 0;
    float previousTimeScale = 1;
    float fixedTimeStep = 0;
    bool isPaused = false;
    Routine changeRoutine;
};

}
