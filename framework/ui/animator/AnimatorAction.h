#pragma once

#include "engine/animation/animator/Animator.h"
#include "engine/core/Error.h"

namespace Corvane::Framework {

/// At a point of the state's own time, or on a transition into or out of it.
enum class ExecutionType { Time = 10, Enter = 20, Exit = 30 };
enum class TransitionPoint { Start = 10, Time = 20, End = 30 };
enum class TransitionFilter { NoFilter = 0, IncludeStates = 10, ExcludeStates = 20 };

/// A side effect that belongs to a state of an animator.
class AnimatorAction {
public:
    static void Reflect(TypeBuilder<AnimatorAction>& type);
    virtual ~AnimatorAction() = default;

    /// Executes unless the filter objects to the state at the transition's other end; -1 for none.
    void TryExecute(int otherState);
    virtual void Execute() = 0;

    AnimatorId state;
    ExecutionType executionType = ExecutionType::Time;
    TransitionPoint transitionPoint = TransitionPoint::End;
    /// Normalised: of the state, or of the transition for `TransitionPoint::Time`.
    float time = 0;
    TransitionFilter filter = TransitionFilter::NoFilter;
    std::vector<AnimatorId> filteredStates;
};

/// An action that works on what its bundle, a `T`, holds.
template <class T> class AnimatorActionOf : public AnimatorAction {
public:
    void Initialize(Ref<T> owningBundle, Ref<Animator> servedAnimator) {
        bundle = std::move(owningBundle);
        animator = std::move(servedAnimator);
    }

protected:
    Ref<T> bundle;
    Ref<Animator> animator;
};

class IAnimationActionProvider {
public:
    virtual ~IAnimationActionProvider() = default;
    virtual void Initialize(const Ref<Animator>& animator) = 0;
    virtual const std::vector<std::shared_ptr<AnimatorAction>>& GetActions() const = 0;
};

/// Actions that share the object they work on.
class AnimationActionBundle : public Object, public IAnimationActionProvider {
public:
    static void Reflect(TypeBuilder<AnimationActionBundle>& type);

    const std::vector<std::shared_ptr<AnimatorAction>>& GetActions() const override { return actions; }

    /// A label for authors.
    std::string name;
    std::vector<std::shared_ptr<AnimatorAction>> actions;
};

/// `T` is the bundle's own class.
template <class T> class AnimatorActionBundle : public AnimationActionBundle {
public:
    /// Throws for an action that belongs in another kind of bundle.
    void Initialize(const Ref<Animator>& animator) override {
        for (const auto& action : actions) {
            auto* own = dynamic_cast<AnimatorActionOf<T>*>(action.get());
            if (!own) throw ArgumentError("A {} holds an action of another kind of bundle", ShortTypeName(typeid(T)));
            own->Initialize(static_cast<T*>(this), animator);
        }
    }
};

/// Marks an action's class with its name for authors.
struct ActionAttribute {
    std::string DisplayName;
};

/// Marks a bundle's class with its label and colour for authors.
struct ActionBundleAttribute {
    ActionBundleAttribute(std::string label, std::string_view htmlColor);

    std::string Label;
    Engine::Color Color;
};

/// Actions by the hash of their state, in the order they were added.
class ActionDictionary {
public:
    void Add(std::shared_ptr<AnimatorAction> action) { actions[action->state.Hash()].push_back(action); }
    void Execute(int state, int otherState) const;

protected:
    std::span<const std::shared_ptr<AnimatorAction>> ActionsOf(int state) const;

private:
    std::unordered_map<int, std::vector<std::shared_ptr<AnimatorAction>>> actions;
};

class TimeActionDictionary : public ActionDictionary {
public:
    /// Runs those whose time was passed; a `time` below `previousTime` has wrapped round, an equal one passes none.
    void Execute(int state, int otherState, float previousTime, float time) const;
};

}
