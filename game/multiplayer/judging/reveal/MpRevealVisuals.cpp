/*
 * Plays the timelines of the multiplayer reveal on cue from the RevealContext and tells it when
 * intro, reveal and outro are over. The context sends a start event, the matching handler plays
 * its timeline, and the callback sends the end event. The reveal timeline gets a part linked in at
 * run time, once in this component's life.
 */
#include "game/multiplayer/judging/reveal/MpRevealVisuals.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/minigames/core/session/LinkedPlayableDirector.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"

namespace Corvane::Project {

void MpRevealVisuals::Reflect(TypeBuilder<MpRevealVisuals>& type) {
    using Self = MpRevealVisuals;
    type.Base<Component>().Field("introTimeline", &Self::introTimeline).Required();
    type.Field("outroTimeline", &Self::outroTimeline).Required();
    type.Field("snapshotTimeline", &Self::snapshotTimeline).Required();
    type.Field("revealTimelineHolder", &Self::revealTimelineHolder).Required();
}

// The reveal director is looked up before subscribing, since both the link handler and the reveal
// handler use it.
void MpRevealVisuals::OnStart() {
    revealTimeline = revealTimelineHolder->GetComponent<ILinkedPlayableDirector>();
    RewindAndStop(introTimeline);
    if (revealTimeline) revealTimeline->RewindAndStop();
    RewindAndStop(outroTimeline);
    Subscribe();
}

void MpRevealVisuals::OnDestroy() {
    // Stopping the wait keeps its callback from reporting an end once the component is gone.
    Routine::StopAndClear(revealRoutine);
    linking.Reset();
    stages.clear();
}

void MpRevealVisuals::Subscribe() {
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    if (!linked) linking = context->LinkRevealTimeline += {this, &MpRevealVisuals::OnLinkRevealTimeline};
    stages.push_back(context->IntroStarted += {this, &MpRevealVisuals::OnIntroStarted});
    stages.push_back(context->RevealStarted += {this, &MpRevealVisuals::OnRevealStarted});
    stages.push_back(context->OutroStarted += {this, &MpRevealVisuals::OnOutroStarted});
    stages.push_back(context->SnapshottingStarted += {this, &MpRevealVisuals::OnSnapshottingStarted});
}

void MpRevealVisuals::OnLinkRevealTimeline(Ref<SceneObject> timeline) {
    if (revealTimeline) revealTimeline->LinkPlayable(timeline);
    // Only the first screen after the scene has loaded counts.
    linked = true;
    // The flag bars a later subscription and the reset ends this one, so a screen shown again
    // cannot link a second part.
    linking.Reset();
}

void MpRevealVisuals::OnIntroStarted() {
    PlayWithCallback(introTimeline, revealRoutine, {this, [] { Svc::Reveal()->Context()->DispatchIntroEnded(); }});
}

void MpRevealVisuals::OnRevealStarted() {
    // With no director there is nothing to wait for, so the end is reported at once and the reveal
    // is not held up.
    if (!revealTimeline) return Svc::Reveal()->Context()->DispatchRevealEnded();
    // The same director serves each cake, so it goes back to its start before every run.
    revealTimeline->RewindAndStop();
    PlayWithCallback(revealTimeline, revealRoutine, {this, [] { Svc::Reveal()->Context()->DispatchRevealEnded(); }});
}

void MpRevealVisuals::OnOutroStarted() {
    PlayWithCallback(outroTimeline, revealRoutine, {this, [] { Svc::Reveal()->Context()->DispatchOutroEnded(); }});
}

// Plays without a callback: the context is not told from here when the snapshots are over.
void MpRevealVisuals::OnSnapshottingStarted() {
    RewindAndPlay(snapshotTimeline);
}

}
