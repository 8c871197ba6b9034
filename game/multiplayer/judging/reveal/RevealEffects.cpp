/*
 * Triggers the decorations of the current cake during the reveal, and scales the display by a
 * factor from the challenge's config. The dispatcher gathers its targets when a cake is announced
 * and walks through them when the reveal starts, so the cake has to come first. The scaler works
 * apart from these events, once, at its own start.
 */
#include "game/multiplayer/judging/reveal/RevealEffects.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/minigames/core/cakes/IRevealable.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/judging/reveal/RevealService.h"

namespace Corvane::Project {

void RevealDecorationEffectDispatcher::Reflect(TypeBuilder<RevealDecorationEffectDispatcher>& type) {
    using Self = RevealDecorationEffectDispatcher;
    type.Base<Component>().Field("revealTriggerStartDelay", &Self::revealTriggerStartDelay);
    type.Field("revealTriggersTotalDuration", &Self::revealTriggersTotalDuration);
}

void RevealDecorationEffectDispatcher::OnCreate() {
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    cakeInstantiated = context->CakeInstantiated += {this, &RevealDecorationEffectDispatcher::OnCakeInstantiated};
    revealStarted = context->RevealStarted += {this, &RevealDecorationEffectDispatcher::OnRevealStarted};
}

void RevealDecorationEffectDispatcher::OnDestroy() {
    if (!Svc::Reveal.Exists()) return;
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    cakeInstantiated.Reset();
    revealStarted.Reset();
}

void RevealDecorationEffectDispatcher::OnCakeInstantiated(Ref<SceneObject> cake) {
    // Replaces the whole list, so a cake without revealable parts leaves it empty and the reveal
    // then triggers nothing.
    decorations = cake->GetComponentsInChildren<IRevealable>();
}

void RevealDecorationEffectDispatcher::OnRevealStarted() {
    // A reveal that starts during an earlier run cuts that run off, so the two don't overlap.
    Routine::StopAndStart(revealEnumerator, TriggerEffects(), this);
}

Steps RevealDecorationEffectDispatcher::TriggerEffects() {
    if (decorations.empty()) co_return;
    co_yield WaitForSeconds(revealTriggerStartDelay);

    // A copy, since the next cake may arrive during a wait.
    const std::vector<Ref<IRevealable>> shown = decorations;
    for (const Ref<IRevealable>& decoration : shown) {
        // Only an effect that went off is followed by a wait. With four decorations and a total of
        // 2 seconds each wait is 0.5, so if one declines, the waits add up to 1.5.
        if (decoration && decoration->TryDispatchRevealEvent())
            co_yield WaitForSeconds(revealTriggersTotalDuration / float(shown.size()));
    }
}

void RevealDisplayScaler::Reflect(TypeBuilder<RevealDisplayScaler>& type) {
    type.Base<Component>().Field("includeXScale", &RevealDisplayScaler::includeXScale);
    type.Field("includeYScale", &RevealDisplayScaler::includeYScale);
    type.Field("includeZScale", &RevealDisplayScaler::includeZScale);
}

void RevealDisplayScaler::OnStart() {
    const float scale = Svc::GameController()->CurrentMiniGameSequence()->Config()->RevealDisplayScale();
    // An axis that is left out is set to 1, not kept as it was: a scale of 1.5 without y gives
    // 1.5, 1, 1.5.
    Owner()->SetLocalScale({includeXScale ? scale : 1, includeYScale ? scale : 1, includeZScale ? scale : 1});
}

}
