/*
 * Runs a two-part timeline with three routines: one starts it, one watches for the pause point,
 * and one resumes it and waits for the end. The pause is made by speed 0 and not by stopping, so
 * resuming only has to restore the speed. Whether the watcher still runs tells the other two if
 * the pause point is yet to come.
 */
#include "game/ui/animation/PlayPauseResumeTimeline.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void PlayPauseResumeTimeline::Reflect(TypeBuilder<PlayPauseResumeTimeline>& type) {
    type.Base<Component>()
        .Field("timeline", &PlayPauseResumeTimeline::timeline)
        .Required()
        .Field("resumeStartTime", &PlayPauseResumeTimeline::resumeStartTime);
}

void PlayPauseResumeTimeline::OnValidate(Validation& validation) {
    validation.Expect(resumeStartTime <= timeline->Duration(), "the timeline ends before resumeStartTime");
}

void PlayPauseResumeTimeline::Play() {
    Routine::StopAndStart(playTimelineRoutine, PlayFirstPart(), this);
}

void PlayPauseResumeTimeline::Resume() {
    Routine::StopAndStart(resumeTimelineRoutine, PlaySecondPart(), this);
}

Steps PlayPauseResumeTimeline::PlayFirstPart() {
    timeline->SetTime(0);
    timeline->Play();
    // Holds the time at 0 until the next frame, so that the watcher is in place before the
    // timeline advances.
    PauseSpeedBased(timeline);
    Routine::StopAndStart(pauseTimelineRoutine,
                          PauseAt(timeline, resumeStartTime, {this, [this] { PausedEvent.Dispatch(); }}), this);
    co_yield NextFrame;
    // After a long frame it is at the pause point already, and must stay there.
    if (pauseTimelineRoutine.Running()) ResumeSpeedBased(timeline);
}

Steps PlayPauseResumeTimeline::PlaySecondPart() {
    // A running watcher means that the pause point lies ahead: resumed at 0.2 with
    // `resumeStartTime` 0.5, playback goes on from 0.5. Stopping the watcher keeps it from pausing
    // the timeline again.
    if (pauseTimelineRoutine.Running()) {
        Routine::StopAndClear(pauseTimelineRoutine);
        timeline->SetTime(resumeStartTime);
    }
    ResumeSpeedBased(timeline);
    co_yield WaitUntilEnded(timeline);
    FinishedEvent.Dispatch();
}

void PlayPauseResumeTimeline::RewindAndStop() {
    StopInstantly();
    // The qualifier is needed, since the member of the same name hides the free function.
    Project::RewindAndStop(timeline);
}

void PlayPauseResumeTimeline::StopInstantly() {
    timeline->Stop();
    // Left running, the wait in `PlaySecondPart` would see a timeline that no longer plays and
    // raise `FinishedEvent`.
    StopRoutines();
}

void PlayPauseResumeTimeline::FinishAndStop() {
    StopInstantly();
    Project::FinishAndStop(timeline);
}

void PlayPauseResumeTimeline::StopRoutines() {
    Routine::StopAndClear(pauseTimelineRoutine);
    Routine::StopAndClear(resumeTimelineRoutine);
    Routine::StopAndClear(playTimelineRoutine);
}

}
