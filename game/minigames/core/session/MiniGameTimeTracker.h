#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "framework/core/services/ServiceFactories.h"

namespace Corvane::Project {

class GameController;
class MiniGameBase;

/// Tells a waiting room how long the slower players may still need. In seconds.
class IMiniGameTimeTracker {
public:
    virtual ~IMiniGameTimeTracker() = default;
    /// Real time, less that in which the timers stood still.
    virtual double SecondsSinceStart() const = 0;
    /// Needs a mini-game.
    virtual double MaxDuration() const = 0;
};

class MiniGameTimeTracker final : public Object, public IMiniGameTimeTracker, public IDisposable {
public:
    explicit MiniGameTimeTracker(Ref<GameController> gameController);

    double SecondsSinceStart() const override;
    double MaxDuration() const override;
    void Dispose() override;

private:
    void OnRegistered(Ref<MiniGameBase> miniGame);
    void OnDeregistered(Ref<MiniGameBase> miniGame);
    void OnStarted();
    Steps CountPausedTime();

    Ref<GameController> gameController;
    Ref<MiniGameBase> currentMiniGame;
    DateTime startStamp;
    float amountOfTimePaused = 0;
    Routine counting;
    Subscription miniGameRegistered;
    Subscription miniGameDeregistered;
    Subscription started;
};

}
