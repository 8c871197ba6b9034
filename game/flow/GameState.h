#pragma once

#include "framework/core/routines/Routine.h"
#include "framework/core/services/ServiceInjector.h"
#include "framework/core/states/State.h"
#include "game/flow/GameStates.h"

namespace Corvane::Project {

class GameStateMachine;

/// The base of the top-level states. A state is made once and entered many times. While it is current it has the back
/// key, and whatever it starts through the helpers below ends by itself when it is left.
class GameState : public State<GameStates, GameStateMachine>, public Injectable {
public:
    /// Whether a link may take the player away. The default answers yes at once.
    virtual void ConfirmExitForDeepLink(Action<bool> confirmationCallback) { confirmationCallback(true); }
    /// On its own way out of this visit.
    bool IsLeaving() const { return isLeaving; }

protected:
    /// An override calls these first.
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    virtual void OnBackButtonClick() {}

    void TransitionTo(GameStates next);

    /// A callback that does nothing once this visit to the state is over.
    template <class... Args> Action<Args...> WhileCurrent(std::type_identity_t<Action<Args...>> callback) {
        return {visit, [callback](Args... args) { callback(args...); }};
    }
    /// Subscribes for the rest of this visit: the listener is unsubscribed when the state is left.
    template <class... Args> void Listen(SafeEvent<Args...>& event, std::type_identity_t<Action<Args...>> callback) {
        listening.push_back(event += WhileCurrent<Args...>(std::move(callback)));
    }
    /// The same, for an event that leads straight to another state.
    void TransitionOn(SafeEvent<>& event, GameStates next);

    /// Runs steps for the rest of this visit at most.
    Routine Run(Steps steps) { return Routine::Start(std::move(steps), visit); }
    /// Runs the steps that lead out of the state. Only the first call of a visit counts, and the back key is then
    /// ignored.
    void Leave(Steps steps);

private:
    void OnBackKey();

    /// Lives from entering to leaving, and owns the visit's callbacks and routines.
    std::shared_ptr<Object> visit;
    std::vector<Subscription> listening;
    bool isLeaving = false;
};

}
