/*
 * Plays the show and hide halves of a window's single timeline. Showing starts at zero and leaves
 * a routine in pauseRoutine that holds the timeline at the show point; hiding drops that routine,
 * jumps to hideStartTime and waits for the end. OnValidate checks the timeline settings that these
 * steps depend on.
 */
#include "game/ui/animation/WindowTimeline.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace Corvane::Project {
namespace {

/// An animation that began right after a stall would be over in one frame.
Steps WaitOutStall() {
    while (Time::UnscaledDelta() > 1) co_yield NextFrame;
}

}

// pauseRoutine is left out because it is state of the running animation, not a setting.
void WindowTimeline::Reflect(TypeBuilder<WindowTimeline>& type) {
    type.Base<Component>()
        .Field("timeline", &WindowTimeline::timeline)
        .Field("interactionBlockDuration", &WindowTimeline::interactionBlockDuration)
        .Field("showMode", &WindowTimeline::showMode)
        .Field("hideStartTime", &WindowTimeline::hideStartTime);
}

void WindowTimeline::OnValidate(Validation& validation) {
    if (!timeline) return;
    validation.Expect(timeline->IsUnscaled(),
                      "the timeline must be unscaled, or hiding hangs while the game is paused");
    validation.Expect(timeline->end != TimelineEnd::Loop, "the timeline must not loop");
    // Both points must lie on the timeline. With hideStartTime at 0.8 and showing held at 0.5, it
    // must last at least 0.8 seconds.
    validation.Expect(std::max(hideStartTime, GetShowDurationInSeconds()) <= timeline->Duration(),
                      "the timeline ends at {}, before showing does or hiding starts", timeline->Duration());
}

float WindowTimeline::GetShowDurationInSeconds() const {
    switch (showMode) {
    case ShowMode::ShowUntilHideStartTime: return hideStartTime;
    case ShowMode::ShowUntilInteractionBlockDuration: return interactionBlockDuration;
    }
    // Reached when showMode holds a number that names no enumerator.
    throw ArgumentError("showMode is out of range");
}

Steps WindowTimeline::ShowEnumerator() {
    co_yield WaitOutStall();
    timeline->SetTime(0);
    timeline->Play();
    PauseSpeedBased(timeline);
    // Replaces the routine of an earlier show, so that two of them never act on one timeline.
    Routine::StopAndStart(pauseRoutine, PauseAt(timeline, GetShowDurationInSeconds()), this);
    co_yield NextFrame;
    // After a long frame it is at the show point already, and playing on would hide the window.
    if (pauseRoutine.Running()) ResumeSpeedBased(timeline);
    // This wait is separate from the show point. With hideStartTime at 0.8 and a block of 0.5, the
    // method can finish while the timeline is still playing towards 0.8.
    co_yield WaitForRealSeconds(interactionBlockDuration);
}

Steps WindowTimeline::HideEnumerator() {
    co_yield WaitOutStall();
    // Must come before the timeline resumes, or a show that is still under way could pause the
    // hide.
    Routine::StopAndClear(pauseRoutine);
    timeline->SetTime(hideStartTime);
    ResumeSpeedBased(timeline);
    co_yield WaitUntilEnded(timeline);
}

void WindowTimeline::HideInstantly() {
    timeline->Stop();
    Routine::StopAndClear(pauseRoutine);
}

}
