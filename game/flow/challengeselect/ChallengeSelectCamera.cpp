/*
 * Turns the scene context's intro and outro events into timeline playback, and reports through the
 * same context when a timeline has run. Creation rewinds both timelines and takes three
 * subscriptions. Destruction stops both routines and drops the subscriptions.
 */
#include "game/flow/challengeselect/ChallengeSelectCamera.h"

#include "engine/core/Reflection.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"

namespace Corvane::Project {

void ChallengeSelectCamera::Reflect(TypeBuilder<ChallengeSelectCamera>& type) {
    type.Base<Component>().Field("outroTimeline", &ChallengeSelectCamera::outroTimeline).Required();
    type.Field("introTimeline", &ChallengeSelectCamera::introTimeline).Required();
}

void ChallengeSelectCamera::OnCreate() {
    // Injection comes first because the subscriptions below go through sceneContext.
    ServiceInjector::InjectInto(this);
    RewindAndStop(introTimeline);
    RewindAndStop(outroTimeline);
    introStarted = sceneContext->IntroStarted += {this, &ChallengeSelectCamera::OnIntroStart};
    introSkipped = sceneContext->IntroSkipped += {this, &ChallengeSelectCamera::OnIntroSkipped};
    outroStarted = sceneContext->OutroStarted += {this, &ChallengeSelectCamera::OnOutroStart};
}

void ChallengeSelectCamera::OnDestroy() {
    Routine::StopAndClear(introRoutine);
    Routine::StopAndClear(outroRoutine);
    // The context outlives the scene, so its events must let go of this camera here.
    introStarted.Reset();
    introSkipped.Reset();
    outroStarted.Reset();
}

void ChallengeSelectCamera::OnIntroStart() {
    PlayWithCallback(introTimeline, introRoutine, {this, [this] { sceneContext->DispatchIntroCompleted(); }});
}

void ChallengeSelectCamera::OnIntroSkipped() {
    FinishAndStop(introTimeline);
    // Clearing the routine drops the callback that would otherwise dispatch IntroCompleted.
    Routine::StopAndClear(introRoutine);
}

void ChallengeSelectCamera::OnOutroStart() {
    PlayWithCallback(outroTimeline, outroRoutine, {this, [this] { sceneContext->DispatchOutroCompleted(); }});
}

}
