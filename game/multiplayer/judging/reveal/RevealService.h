/*
 * Carries the reveal from step to step as events on one shared context. Some listeners answer
 * through it too: `RevealCake` reacts to `InstantiateCake` and sends `CakeInstantiated`, and
 * `RevealCamera` sends `RevealEnded` when the timeline begun by `RevealStarted` is over. The
 * context holds nothing but the events, so a listener that needs a sequence or a cake later must
 * keep it itself.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

class IPlayer;
class MiniGameSequence;
class MiniGameSequenceConfig;

/// The steps of the show in which finished cakes are revealed. The states decide when each happens; the scene and
/// the screens react.
struct RevealContext final : Object {
    void DispatchLinkRevealTimeline(Ref<SceneObject> timeline) { LinkRevealTimeline.Dispatch(timeline); }
    void DispatchInstantiateResultPreview(Ref<MiniGameSequenceConfig> config) {
        InstantiateResultPreview.Dispatch(config);
    }
    void DispatchInstantiateCake(Ref<MiniGameSequence> sequence) { InstantiateCake.Dispatch(sequence); }
    void DispatchInstantiateCameraSetup(Ref<MiniGameSequence> sequence) { InstantiateCameraSetup.Dispatch(sequence); }
    void DispatchSetupPlayer(Ref<IPlayer> player) { SetupPlayer.Dispatch(player); }
    void DispatchIntroStarted() { IntroStarted.Dispatch(); }
    void DispatchIntroEnded() { IntroEnded.Dispatch(); }
    void DispatchRevealStarted() { RevealStarted.Dispatch(); }
    void DispatchRevealEnded() { RevealEnded.Dispatch(); }
    void DispatchCakeInstantiated(Ref<SceneObject> cake) { CakeInstantiated.Dispatch(cake); }
    void DispatchSnapshottingStarted() { SnapshottingStarted.Dispatch(); }
    void DispatchOutroStarted() { OutroStarted.Dispatch(); }
    void DispatchOutroEnded() { OutroEnded.Dispatch(); }
    void DispatchDestroyCake() { DestroyCake.Dispatch(); }

    SafeEvent<Ref<SceneObject>> LinkRevealTimeline;
    SafeEvent<Ref<MiniGameSequenceConfig>> InstantiateResultPreview;
    // The camera setup comes a frame before the cake stands on its pivot, so anything measured at
    // the setup has to be measured again at `CakeInstantiated`.
    SafeEvent<Ref<MiniGameSequence>> InstantiateCake, InstantiateCameraSetup;
    SafeEvent<Ref<IPlayer>> SetupPlayer;
    SafeEvent<> IntroStarted, IntroEnded, RevealStarted, RevealEnded;
    // Carries the built cake's owner object, and is sent from inside the handler of
    // `InstantiateCake`.
    SafeEvent<Ref<SceneObject>> CakeInstantiated;
    SafeEvent<> SnapshottingStarted, OutroStarted, OutroEnded, DestroyCake;
};

/// Keeps the context while reveal scenes come and go: `Svc::Reveal()->Context()`.
class RevealService final : public Component {
public:
    // Points into the service itself, which is why listeners check `Svc::Reveal.Exists()` before
    // asking for it in their `OnDestroy`.
    Ref<RevealContext> Context() { return &context; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    RevealContext context;
};

}
