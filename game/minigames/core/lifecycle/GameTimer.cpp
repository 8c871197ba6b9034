/*
 * Counts down by each frame's delta, through an update subscription that is held only while the
 * timer runs.
 */
#include "game/minigames/core/lifecycle/GameTimer.h"

#include "engine/core/Time.h"
#include "framework/core/app/ApplicationUtility.h"

namespace Corvane::Project {

void GameTimer::Initialize(float currentTime, float maxTime) {
    CurrentTime = currentTime;
    MaxTime = maxTime;
}

void GameTimer::Start() {
    if (isRunning) return;
    Reset();
    Resume();
}

void GameTimer::Reset() {
    isFinished = false;
    CurrentTime = MaxTime;
}

void GameTimer::Stop() {
    isRunning = false;
    update.Reset();
}

void GameTimer::Resume() {
    // A second call while it runs does nothing, so the timer never subscribes twice and counts at
    // double speed.
    if (!std::exchange(isRunning, true)) update = ApplicationUtility::OnUpdateEvent() += {this, &GameTimer::Tick};
}

void GameTimer::Tick() {
    if (isFinished) return;
    CurrentTime -= Time::Delta();
    if (CurrentTime > 0) return;
    CurrentTime = 0;
    // Stopped and marked finished before the dispatch, so that a listener can call `Start` again.
    Stop();
    isFinished = true;
    DispatchFinished();
}

}
