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

void MpRevealVisuals::OnStart() {
    revealTimeline = revealTimelineHolder->GetComponent<ILinkedPlayableDirector>();
    RewindAndStop(introTimeline);
    if (revealTimeline) revealTimeline->RewindAndStop();
    RewindAndStop(outroTimeline);
    Subscribe(true);
}

void MpRevealVisuals::OnDestroy() {
    Routine::StopAndClear(revealRoutine);
    if (Svc::Reveal.Exists()) Subscribe(false);
}

void MpRevealVisuals::Subscribe(bool subscribe) {
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    const auto apply = [subscribe](auto& event, auto callback) {
        if (subscribe)
            event.Subscribe(callback);
        else
            event -= callback;
    };
    if (!linked)
        apply(context->LinkRevealTimeline, Action<Ref<SceneObject>>{this, &MpRevealVisuals::OnLinkRevealTimeline});
    apply(context->IntroStarted, Action<>{this, &MpRevealVisuals::OnIntroStarted});
    apply(context->RevealStarted, Action<>{this, &MpRevealVisuals::OnRevealStarted});
    apply(context->OutroStarted, Action<>{this, &MpRevealVisuals::OnOutroStarted});
    apply(context->SnapshottingStarted, Action<>{this, &MpRevealVisuals::OnSnapshottingStarted});
}

void MpRevealVisuals::OnLinkRevealTimeline(Ref<SceneObject> timeline) {
    if (revealTimeline) revealTimeline->LinkPlayable(timeline);
    // Only the first screen after the scene has loaded counts.
    linked = true;
    Svc::Reveal()->Context()->LinkRevealTimeline -= {this, &MpRevealVisuals::OnLinkRevealTimeline};
}

void MpRevealVisuals::OnIntroStarted() {
    PlayWithCallback(introTimeline, revealRoutine, {this, [] { Svc::Reveal()->Context()->DispatchIntroEnded(); }});
}

void MpRevealVisuals::OnRevealStarted() {
    if (!revealTimeline) return Svc::Reveal()->Context()->DispatchRevealEnded();
    revealTimeline->RewindAndStop();
    PlayWithCallback(revealTimeline, revealRoutine, {this, [] { Svc::Reveal()->Context()->DispatchRevealEnded(); }});
}

void MpRevealVisuals::OnOutroStarted() {
    PlayWithCallback(outroTimeline, revealRoutine, {this, [] { Svc::Reveal()->Context()->DispatchOutroEnded(); }});
}

void MpRevealVisuals::OnSnapshottingStarted() {
    RewindAndPlay(snapshotTimeline);
}

}
