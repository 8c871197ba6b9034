/*
 * Routes requests for the time scale to the registered controller, or to the engine's scale when
 * there is none. In the controller, changes end in `SetTimeScale`, which updates the scale, the
 * physics step and the listeners together. `changeRoutine` holds the one timed change; pausing,
 * freezing or starting another stops it first, so that no later step of it overwrites the new
 * scale.
 */
#include "framework/core/time/TimeScaleController.h"

#include "engine/core/Time.h"
#include "framework/core/services/ServiceLocator.h"
#include "framework/core/time/Timer.h"

namespace Corvane::Framework {
namespace {

Ref<ITimeScaleController> Registered() {
    return ServiceLocator::GetInstance<ITimeScaleController>();
}

}

float TimeControl::Current() {
    const auto controller = Registered();
    return controller ? controller->CurrentTimeScale() : Time::Scale();
}

void TimeControl::Set(float timeScale) {
    if (const auto controller = Registered()) return controller->SetTimeScale(timeScale);
    Time::SetScale(timeScale);
}

void TimeControl::Pause() {
    if (const auto controller = Registered()) return controller->PauseGame();
    Time::SetScale(0);
}

void TimeControl::Resume() {
    if (const auto controller = Registered()) return controller->ResumeGame();
    Time::SetScale(1);
}

void TimeControl::Reset() {
    if (const auto controller = Registered()) {
        // `ResumeGame` resets the scale only when paused, so the second call covers a scale
        // changed without a pause.
        controller->ResumeGame();
        return controller->ResetTimeScale();
    }
    Time::SetScale(1);
}

void TimeScaleController::OnCreate() {
    // Must be read before `SetTimeScale` first scales the step: a base of 0.02 at scale 0.5 gives
    // 0.01.
    fixedTimeStep = Time::FixedDelta();
    ServiceLocator::RegisterInstance<ITimeScaleController>(this);
}

void TimeScaleController::OnDisable() {
    StopChangeRoutine();
    ResetTimeScale();
}

void TimeScaleController::OnDestroy() {
    ServiceLocator::RemoveInstance<ITimeScaleController>(this);
}

void TimeScaleController::SetTimeScale(float newTimeScale) {
    // An unchanged scale raises no event. The comparison is with the controller's own record, not
    // with the engine's scale.
    if (Approximately(newTimeScale, currentTimeScale)) return;
    previousTimeScale = std::exchange(currentTimeScale, newTimeScale);
    Time::SetScale(newTimeScale);
    Time::SetFixedDelta(newTimeScale * fixedTimeStep);
    OnTimeScaleChangedEvent(this, currentTimeScale);
}

void TimeScaleController::PauseGame() {
    StopChangeRoutine();
    if (!std::exchange(isPaused, true)) SetTimeScale(0);
}

void TimeScaleController::ResumeGame() {
    // Goes to the normal scale, not to the one before the pause: paused at 0.5, time resumes at 1.
    if (std::exchange(isPaused, false)) ResetTimeScale();
}

void TimeScaleController::FreezeFrame() {
    constexpr float freezeSeconds = 0.75f;
    StopChangeRoutine();
    SetTimeScale(0);
    changeRoutine = Routine::WaitForSeconds(this, freezeSeconds, {this, &TimeScaleController::ResetTimeScale}, true);
}

void TimeScaleController::LerpTimeScale(float from, float to, float lerpDuration) {
    Routine::StopAndStart(changeRoutine, Blend(from, to, lerpDuration), this);
}

void TimeScaleController::LerpCurrentTimeScaleTo(float to, float lerpDuration) {
    LerpTimeScale(currentTimeScale, to, lerpDuration);
}

// From 1 to 0 in 1 s, frames of 0.4 s set 0.6, 0.2 and then exactly 0. With a duration of 0 or
// less the scale stays as it is.
Steps TimeScaleController::Blend(float from, float to, float lerpDuration) {
    for (float time = 0; time < lerpDuration;) {
        time += Time::UnscaledDelta();
        SetTimeScale(time < lerpDuration ? Lerp(from, to, time / lerpDuration) : to);
        co_yield NextFrame;
    }
}

void TimeScaleController::AnimateTimeScale(const AnimationCurve& animation) {
    StopChangeRoutine();
    if (animation.Keys().empty()) return;
    // Captures a copy of the curve, since the caller's may be gone before the routine ends.
    const auto follow = [this, animation](const Timer& timer) {
        SetTimeScale(animation.Evaluate(timer.CurrentTime()));
    };
    // In game time, a curve that reaches 0 would stop its own clock.
    changeRoutine = Routine::UpdateSeconds(this, animation.Keys().back().time, {this, follow}, nullptr, true);
}

}
