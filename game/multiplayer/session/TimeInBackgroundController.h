#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

class GameController;
class GameStateMachine;
class INetworkSystem;
class SceneService;
class TimeInBackgroundCounter;

/// Watches the local player while a shared mini-game runs: one who comes back from the background after too long has
/// missed the others' game, and is disconnected and offered to rejoin. `ServiceLocator::GetInstance<...>()`.
class ITimeInBackgroundController {
public:
    virtual ~ITimeInBackgroundController() = default;

    /// True from the moment it disconnects the player until the question is answered and the game has moved on.
    virtual bool IsDisconnecting() const = 0;
    /// Counts from 0. In seconds of the background.
    virtual void Start(double timeout) = 0;
    virtual void Stop() = 0;
};

class TimeInBackgroundController final : public Object, public ITimeInBackgroundController {
public:
    TimeInBackgroundController(Ref<INetworkSystem> networkSystem, Ref<GameController> gameController,
                               Ref<GameStateMachine> gameStateMachine, Ref<SceneService> sceneService);
    ~TimeInBackgroundController() override;

    bool IsDisconnecting() const override { return isDisconnecting; }
    void Start(double timeout) override;
    void Stop() override;

private:
    void OnTotalSecondsChanged(double totalSeconds);
    Steps DisconnectRoutine();

    Ref<INetworkSystem> networkSystem;
    Ref<GameController> gameController;
    Ref<GameStateMachine> gameStateMachine;
    Ref<SceneService> sceneService;
    std::shared_ptr<TimeInBackgroundCounter> counter;
    double timeout = 0;
    bool isDisconnecting = false;
    Routine disconnectRoutine;
    Subscription totalSecondsChanged;
};

}
