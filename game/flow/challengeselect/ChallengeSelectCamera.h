#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "framework/core/services/ServiceInjector.h"
#include "game/flow/challengeselect/ChallengeSelectSceneContext.h"

namespace Corvane::Engine {
class TimelinePlayer;
}

namespace Corvane::Project {

/// Flies into a country's set, and out of it when a challenge starts.
class ChallengeSelectCamera final : public Component, public Injectable {
public:
    static void Reflect(TypeBuilder<ChallengeSelectCamera>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnIntroStart();
    void OnIntroSkipped();
    void OnOutroStart();

    Ref<TimelinePlayer> outroTimeline, introTimeline;
    Injected<ChallengeSelectSceneContext> sceneContext{this};
    Routine introRoutine, outroRoutine;
    Subscription introStarted;
    Subscription introSkipped;
    Subscription outroStarted;
};

/// Marks where the scene would offer to skip its intro.
class ChallengeSelectIntroSkip final : public Component {};

}
