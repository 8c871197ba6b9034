#pragma once

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/ValueType.h"
#include "engine/scene/Component.h"
#include "framework/core/states/State.h"

#include <map>
#include <set>

namespace Corvane::Framework {

/// A machine over any enumeration, for tools.
class IStateMachine : public Component {
public:
    virtual Ref<IState> PreviousAnyState() const = 0;
    virtual Ref<IState> CurrentAnyState() const = 0;
    virtual std::set<int> AvailableNextStateIds() const = 0;
    virtual std::set<int> FromAnyTransitionIds() const = 0;
    virtual Ref<IState> StateWithId(int id) const = 0;

    /// Previous and current; fires before the typed event.
    SafeEvent<Ref<IState>, Ref<IState>> OnAnyStateChangedEvent;
};

/// Marks a `shared_ptr` field whose state `AddFieldsAsStates` adds: `.Mark(StateFieldAttribute{Phase::Baking})`.
template <class TEnum> struct StateFieldAttribute {
    TEnum EnumValue;
};

/// One current state at a time, changed only along allowed transitions, and given the component's frame hooks. A hook
/// or a listener may start another transition, which runs to its end first.
///
///     class Kitchen : public StateMachine<Phase, KitchenState, Kitchen> { ... };
///     AddState<Mixing>(Phase::Mixing);
///     CreateTransition(Phase::Mixing, Phase::Baking);
///     SetStartState(Phase::Mixing);
///     EnterStartState();
template <class TEnum, class TState, class TStateMachine> class StateMachine : public IStateMachine {
    using BaseState = State<TEnum, TStateMachine>;

public:
    /// An empty state is refused with an error, so that the machine can never enter nothing.
    void AddState(TEnum type, std::shared_ptr<TState> state) {
        if (!state) return Log::Error("Cannot add an empty state for {}", EnumName(type));
        if (states.contains(type)) throw ArgumentError("There is a state for {} already", EnumName(type));
        static_cast<BaseState&>(*state).stateMachine = static_cast<TStateMachine*>(this);
        static_cast<BaseState&>(*state).stateType = type;
        states[type] = std::move(state);
    }
    template <class T> Ref<T> AddState(TEnum type) {
        const auto state = std::make_shared<T>();
        AddState(type, state);
        return state;
    }
    /// Puts another state in the place of one that is not current, as a test does to watch a stop of the road.
    template <class T> Ref<T> ReplaceState(TEnum type) {
        if (currentState && currentState->StateType() == type)
            throw InvalidOperationError("The state {} is current", EnumName(type));
        states.erase(type);
        return AddState<T>(type);
    }
    void CreateTransition(TEnum from, TEnum to) { transitions[from].insert(to); }
    void CreateTransitions(TEnum from, std::initializer_list<TEnum> to) { transitions[from].insert(to); }
    /// Any other state may enter `to`.
    void CreateFromAnyTransition(TEnum to) { fromAnyTransitions.insert(to); }
    /// `from` may leave for any other state.
    void CreateToAnyTransition(TEnum from) { toAnyTransitions.insert(from); }
    void SetStartState(TEnum type) { startStateType = previousStateId = type; }

    void EnterStartState() {
        if (currentState) return Log::Error("State machine is already started!");
        if (!startStateType) return Log::Error("Tried starting state machine, but no start state defined");
        Enter(*startStateType);
    }

    /// One that is not allowed, or leads to a state that was never added, only logs an error.
    void TransitionTo(TEnum to) {
        if (!currentState)
            return Log::Error("Tried a transition to {}, but the state machine has not started", EnumName(to));
        const TEnum from = currentState->StateType();
        if (!CanTransitionTo(from, to))
            return Log::Error("Transition not allowed {} -> {}", EnumName(from), EnumName(to));
        ChangeState(to);
    }

    /// Leaves the current state without entering another.
    void Stop() {
        if (!currentState) return Log::Error("Tried stopping the state machine, but it has not started");
        Leave();
    }

    bool CanTransitionTo(TEnum from, TEnum to) const {
        if (fromAnyTransitions.contains(to) || toAnyTransitions.contains(from)) return from != to;
        return transitions.contains(from) && transitions.at(from).contains(to);
    }
    bool CanTransitionTo(TEnum to) const { return CanTransitionTo(currentState->StateType(), to); }

    bool HasState(TEnum type) const { return states.contains(type); }
    Ref<TState> CurrentState() const { return currentState; }
    Ref<TState> PreviousState() const { return previousState; }
    std::vector<Ref<TState>> States() const {
        std::vector<Ref<TState>> all;
        for (const auto& [type, state] : states) all.push_back(state);
        return all;
    }
    Ref<TState> operator[](TEnum type) const {
        if (!states.contains(type)) throw ArgumentError("There is no state for {}", EnumName(type));
        return states.at(type);
    }
    /// The explicit targets only.
    std::set<TEnum> GetAvailableNextStates(TEnum from) const {
        return transitions.contains(from) ? transitions.at(from) : std::set<TEnum>();
    }
    std::set<TEnum> AvailableNextStates() const { return GetAvailableNextStates(currentState->StateType()); }
    const std::set<TEnum>& FromAnyTransitions() const { return fromAnyTransitions; }

    Ref<IState> PreviousAnyState() const final { return previousState; }
    Ref<IState> CurrentAnyState() const final { return currentState; }
    std::set<int> AvailableNextStateIds() const final { return Ids(AvailableNextStates()); }
    std::set<int> FromAnyTransitionIds() const final { return Ids(fromAnyTransitions); }
    Ref<IState> StateWithId(int id) const final { return (*this)[TEnum(id)]; }

    /// Previous and current, as the machine holds them once the transition is over.
    SafeEvent<Ref<TState>, Ref<TState>> OnStateChangedEvent;

protected:
    /// Without asking the table; but the machine stays where it is rather than be left without a state.
    void ChangeState(TEnum to) {
        if (!states.contains(to)) return Log::Error("Cannot enter state {}, no state defined", EnumName(to));
        if (!currentState) return Enter(to);
        previousState = currentState;
        previousStateId = currentState->StateType();
        nextStateId = to;
        const FrameSection section("changing state");
        Leave();
        Enter(to);
        OnAnyStateChangedEvent.Dispatch(previousState, currentState);
        OnStateChangedEvent.Dispatch(previousState, currentState);
    }

    void OnUpdate() override { Forward(&BaseState::Tick); }
    void OnLateUpdate() override { Forward(&BaseState::LateTick); }
    void OnFixedUpdate() override { Forward(&BaseState::FixedTick); }

    /// Adds the state in each field marked with `StateFieldAttribute`, making it first if the field is empty.
    void AddFieldsAsStates() {
        const Instance self = InstanceOf(*this);
        self.type->ForEachField(self.object, [&](const FieldInfo& field, void* object) {
            const auto* mark = field.marks.Find<StateFieldAttribute<TEnum>>();
            if (mark) field.Modify(object, [&](void* value) { AddFieldAsState(field, value, mark->EnumValue); });
        });
    }

private:
    static std::set<int> Ids(const std::set<TEnum>& types) {
        std::set<int> ids;
        for (const TEnum type : types) ids.insert(int(type));
        return ids;
    }

    void Forward(void (BaseState::*tick)()) {
        if (currentState) (*currentState.*tick)();
    }

    void Enter(TEnum type) {
        if (!states.contains(type)) return Log::Error("Cannot enter state {}, no state defined", EnumName(type));
        currentState = states.at(type);
        static_cast<BaseState&>(*currentState).Enter(previousStateId);
    }

    void Leave() {
        static_cast<BaseState&>(*currentState).Exit(nextStateId);
        currentState = nullptr;
    }

    void AddFieldAsState(const FieldInfo& field, void* value, TEnum type) {
        const ValueType& pointer = field.Type();
        if (pointer.kind != ValueKind::Shared || !pointer.type().IsA(TypeOf<TState>())) {
            return Log::Error("Field {} is not of type {}", field.name, TypeOf<TState>().fullName);
        }
        const TypeInfo& declared = pointer.type();
        if (!pointer.getOwner(value)) {
            if (!declared.createShared) return Log::Error("Could not create instance of type: {}", declared.fullName);
            pointer.setShared(value, declared.createShared());
        }
        const std::shared_ptr<void> state = pointer.getOwner(value);
        AddState(type, {state, static_cast<TState*>(declared.Cast(state.get(), TypeOf<TState>()))});
    }

    std::map<TEnum, std::shared_ptr<TState>> states;
    std::set<TEnum> fromAnyTransitions, toAnyTransitions;
    std::map<TEnum, std::set<TEnum>> transitions;
    std::optional<TEnum> startStateType;
    Ref<TState> currentState, previousState;
    TEnum previousStateId{}, nextStateId{};
};

}
