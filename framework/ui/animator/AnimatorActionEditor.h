#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/animator/AnimatorAction.h"
#include "framework/ui/animator/AnimatorListener.h"

namespace Corvane::Framework {

/// Runs authored actions as the animator on its object goes through its states. All layers share the actions.
///
///     AnimatorActionEditor:
///       - SceneObjectBundle: {sceneObject: Glow, actions: {SceneObjectActivateAction: {state: Shown, time: 0.5}}}
class AnimatorActionEditor : public Component {
public:
    static void Reflect(TypeBuilder<AnimatorActionEditor>& type);

    /// Files the actions by when they run.
    void InitializeActions(const Ref<Animator>& animator);

private:
    using State = AnimatorListener::State;
    using Transition = const AnimatorTransitionInfo&;

    void OnValidate(Validation& validation) override;
    void OnCreate() override;
    void OnDestroy() override;
    ActionDictionary& DictionaryFor(const AnimatorAction& action);
    bool IsBeingRestarted(int layer, State state) const;

    void OnFirstStateStart(int layer, State state);
    void OnStateStart(int layer, State from, State to);
    void OnStateUpdate(int layer, State state);
    void OnTransitionStart(int layer, Transition transition, State from, State to);
    void OnTransitionUpdate(int layer, Transition transition, State from, State to);
    void OnTransitionEnd(int layer, Transition transition, State from, State to);
    void OnTransitionInterrupted(int layer, Transition transition, State from, State to);

    std::vector<std::shared_ptr<IAnimationActionProvider>> actionProviders;

    ActionDictionary enterStartActions, enterEndActions, exitStartActions, exitEndActions;
    TimeActionDictionary enterTimeActions, timeActions, exitTimeActions;
    /// By hash; one that is absent starts afresh.
    std::unordered_map<int, float> statePreviousTimes, transitionPreviousTimes;
    Ref<AnimatorListener> animatorListener;
    std::vector<Subscription> listening;
    bool lastTransitionWasInterrupted = false;
};

}
