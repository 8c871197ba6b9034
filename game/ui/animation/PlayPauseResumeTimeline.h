#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"

namespace Corvane::Project {

/// Plays a timeline in two parts: up to a pause point, where it holds, and then on request to its end.
class PlayPauseResumeTimeline : public Component {
public:
    static void Reflect(TypeBuilder<PlayPauseResumeTimeline>& type);

    const Ref<TimelinePlayer>& Timeline() const { return timeline; }

    /// From the start, whatever it was doing.
    void Play();
    /// Before the pause point it skips there, without `PausedEvent`.
    void Resume();
    // These raise no event.
    void RewindAndStop();
    void StopInstantly();
    void FinishAndStop();

    SafeEvent<> PausedEvent;
    /// The resumed timeline has ended, or was stopped from elsewhere.
    SafeEvent<> FinishedEvent;

private:
    void OnValidate(Validation& validation) override;
    void OnDestroy() override { StopRoutines(); }
    void StopRoutines();
    Steps PlayFirstPart();
    Steps PlaySecondPart();

    Ref<TimelinePlayer> timeline;
    /// The pause point, in the timeline's seconds.
    float resumeStartTime = 0.5f;
    Routine playTimelineRoutine, pauseTimelineRoutine, resumeTimelineRoutine;
};

}
