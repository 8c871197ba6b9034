#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Engine {
class TimelinePlayer;
}

namespace Corvane::Project {

class ILinkedPlayableDirector;

/// The timelines of the multiplayer reveal: the intro, one reveal for each cake, into which the reveal screen links
/// its own part, the outro and the snapshots. It says when each of the first three is over.
class MpRevealVisuals final : public Component {
public:
    static void Reflect(TypeBuilder<MpRevealVisuals>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
    void Subscribe();
    void OnLinkRevealTimeline(Ref<SceneObject> timeline);
    void OnIntroStarted();
    void OnRevealStarted();
    void OnOutroStarted();
    void OnSnapshottingStarted();

    Ref<TimelinePlayer> introTimeline, outroTimeline, snapshotTimeline;
    Ref<SceneObject> revealTimelineHolder;
    Ref<ILinkedPlayableDirector> revealTimeline;
    /// The intro's, a reveal's or the outro's wait: one at a time.
    Routine revealRoutine;
    bool linked = false;
    Subscription linking;
    std::vector<Subscription> stages;
};

}
