/*
 * Stops and eases the engine's time scale. One saved scale serves as the pause flag too: a value
 * other than 0 means paused. Both coroutines count unscaled time, since scaled time stands still
 * at scale 0.
 */
#include "framework/core/time/GameTime.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace Corvane::Framework {
namespace {

AppStatic<float> timeScaleBeforePause;

}

bool GameTime::IsPaused() {
    return *timeScaleBeforePause != 0;
}

void GameTime::Pause() {
    // A second call must not save the 0 set by the first, or `Resume` would have nothing to
    // restore.
    if (!IsPaused()) *timeScaleBeforePause = Time::Scale();
    Time::SetScale(0);
}

void GameTime::Resume() {
    if (IsPaused()) Time::SetScale(std::exchange(*timeScaleBeforePause, 0.0f));
}

void GameTime::Reset() {
    *timeScaleBeforePause = 0;
    Time::SetScale(1);
}

Steps GameTime::WaitForRealSeconds(float duration) {
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::UnscaledDelta();
        co_yield NextFrame;
    }
}

void TweenGameTime::Reflect(TypeBuilder<TweenGameTime>& type) {
    type.Base<Component>().Field("targetTimeScale", &TweenGameTime::targetTimeScale);
    type.Field("duration", &TweenGameTime::duration).Field("action", &TweenGameTime::action);
}

void TweenGameTime::OnStart() {
    if (duration > 0) StartCoroutine(Ease());
}

Steps TweenGameTime::Ease() {
    const float start = Time::Scale();
    for (float time = 0; time < duration;) {
        Time::SetScale(SmoothStep(start, targetTimeScale, time / duration));
        time += Time::UnscaledDelta();
        co_yield EndOfFrame;
    }
    // The last step in the loop is computed short of the full duration, so the target is set
    // exactly here.
    Time::SetScale(targetTimeScale);
    // Runs before `Destroy`, since it receives this component.
    action.Invoke(*this);
    Destroy(this);
}

}
