/*
 * Measures how long the current mini-game has been played, without its pauses. The controller's
 * events say which mini-game is current, and its own start event sets the stamp and starts a
 * routine that adds up paused time frame by frame. SecondsSinceStart takes that sum off the real
 * time.
 */
#include "game/minigames/core/session/MiniGameTimeTracker.h"

#include "engine/core/Time.h"
#include "game/minigames/core/lifecycle/GameTimer.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {

MiniGameTimeTracker::MiniGameTimeTracker(Ref<GameController> controller) : gameController(std::move(controller)) {
    miniGameRegistered = gameController->MiniGameRegisteredEvent += {this, &MiniGameTimeTracker::OnRegistered};
    miniGameDeregistered = gameController->MiniGameDeregisteredEvent += {this, &MiniGameTimeTracker::OnDeregistered};
}

void MiniGameTimeTracker::Dispose() {
    miniGameRegistered.Reset();
    miniGameDeregistered.Reset();
}

void MiniGameTimeTracker::OnRegistered(Ref<MiniGameBase> miniGame) {
    // A mini-game left over from before is logged and replaced, and its start event is let go of
    // so that it cannot restart the count.
    if (currentMiniGame) {
        Log::Error("Previous minigame did not deregister properly!");
        started.Reset();
    }
    currentMiniGame = std::move(miniGame);
    started = currentMiniGame->Started += {this, &MiniGameTimeTracker::OnStarted};
}

void MiniGameTimeTracker::OnDeregistered(Ref<MiniGameBase> miniGame) {
    if (miniGame != currentMiniGame) throw InvalidOperationError("Unexpected minigame deregistering");
    started.Reset();
    currentMiniGame = nullptr;
}

void MiniGameTimeTracker::OnStarted() {
    startStamp = DateTime::UtcNow();
    amountOfTimePaused = 0;
    // A count that still runs is stopped first, as two of them would add each paused frame twice.
    Routine::StopAndStart(counting, CountPausedTime(), this);
}

// Ends when the mini-game finishes or is deregistered. From then on the sum stands still while
// SecondsSinceStart keeps rising.
Steps MiniGameTimeTracker::CountPausedTime() {
    while (currentMiniGame && !currentMiniGame->IsFinished()) {
        // Both timers must run for a frame to count as played. One that has stopped is enough to
        // make it a pause.
        const bool timersRun =
            currentMiniGame->GetGameTimer().IsRunning() && currentMiniGame->AlwaysOnTimer().IsRunning();
        if (currentMiniGame->IsPaused() || !timersRun) amountOfTimePaused += Time::Delta();
        co_yield NextFrame;
    }
}

double MiniGameTimeTracker::SecondsSinceStart() const {
    // With 60 seconds since the stamp and 15 of them paused, the result is 45.
    return (DateTime::UtcNow() - startStamp).TotalSeconds() - amountOfTimePaused;
}

double MiniGameTimeTracker::MaxDuration() const {
    return currentMiniGame->Step()->StepConfig().MaximumGameTime();
}

}
