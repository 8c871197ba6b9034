#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

class IRevealable;

/// Sets off the reveal effects of the shown cake's decorations, one after another. Times are seconds of game time.
class RevealDecorationEffectDispatcher final : public Component {
public:
    static void Reflect(TypeBuilder<RevealDecorationEffectDispatcher>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnCakeInstantiated(Ref<SceneObject> cake);
    void OnRevealStarted();
    Steps TriggerEffects();

    float revealTriggerStartDelay = 2, revealTriggersTotalDuration = 2;
    std::vector<Ref<IRevealable>> decorations;
    Routine revealEnumerator;
    Subscription cakeInstantiated;
    Subscription revealStarted;
};

/// Sizes the stand for the challenge being played.
class RevealDisplayScaler final : public Component {
public:
    static void Reflect(TypeBuilder<RevealDisplayScaler>& type);

private:
    void OnStart() override;

    bool includeXScale = true, includeYScale = true, includeZScale = true;
};

}
