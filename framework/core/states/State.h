#pragma once

#include "engine/core/Time.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Framework {

/// A state of any machine, for tools. Identifiers are the enumeration's values as numbers.
class IState : public Object {
public:
    virtual int StateId() const = 0;
};

/// One state of a `TStateMachine`. Each event fires before the hook of the same name.
template <class TEnum, class TStateMachine> class State : public IState {
public:
    /// Set when the state is added.
    const Ref<TStateMachine>& StateMachine() const { return stateMachine; }
    TEnum StateType() const { return stateType; }
    int StateId() const final { return int(stateType); }
    bool IsCurrentState() const { return isCurrentState; }
    /// Game time since it was entered; 0 throughout its first frame.
    float TimeInState() const { return timeInState; }
    float FixedTimeInState() const { return fixedTimeInState; }

    /// With the previous state, and with the next one.
    SafeEvent<TEnum> OnEnterEvent, OnExitEvent;
    SafeEvent<> OnUpdateEvent, OnFixedUpdateEvent, OnLateUpdateEvent;

protected:
    /// The start state is given itself as the previous one.
    virtual void EnterState(TEnum previousState) {}
    virtual void UpdateState() {}
    virtual void LateUpdateState() {}
    virtual void FixedUpdateState() {}
    virtual void ExitState(TEnum nextState) {}

private:
    template <class, class, class> friend class StateMachine;

    void Enter(TEnum previousState) {
        timeInState = fixedTimeInState = 0;
        isCurrentState = true;
        OnEnterEvent.Dispatch(previousState);
        EnterState(previousState);
    }
    void Tick() {
        OnUpdateEvent.Dispatch();
        UpdateState();
        if (isCurrentState) timeInState += Time::Delta();
    }
    void LateTick() {
        OnLateUpdateEvent.Dispatch();
        LateUpdateState();
    }
    void FixedTick() {
        OnFixedUpdateEvent.Dispatch();
        FixedUpdateState();
        if (isCurrentState) fixedTimeInState += Time::Delta();
    }
    void Exit(TEnum nextState) {
        isCurrentState = false;
        OnExitEvent.Dispatch(nextState);
        ExitState(nextState);
        timeInState = fixedTimeInState = 0;
    }

    Ref<TStateMachine> stateMachine;
    TEnum stateType{};
    bool isCurrentState = false;
    float timeInState = 0;
    float fixedTimeInState = 0;
};

}
