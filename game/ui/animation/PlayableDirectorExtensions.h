#pragma once

#include "engine/animation/timeline/TimelinePlayer.h"
#include "framework/core/routines/Routine.h"

// What the game does with timelines, over and over.
namespace Corvane::Project {

/// Binds the first track of that name, if there is one.
void Bind(const Ref<TimelinePlayer>& director, std::string_view trackName, Ref<Object> object);

/// Shows the first frame.
void RewindAndStop(const Ref<TimelinePlayer>& director);
/// Shows the last frame.
void FinishAndStop(const Ref<TimelinePlayer>& director);
void RewindAndPlay(const Ref<TimelinePlayer>& director);

/// Plays from the start, and replaces `routine` by one that calls back after the duration in game time.
void PlayWithCallback(const Ref<TimelinePlayer>& director, Routine& routine, Action<> callback);
/// The same for a wrapper that has a `Timeline()`.
template <class Linked>
    requires requires(const Linked& linked) { linked->Timeline(); }
void PlayWithCallback(const Linked& linked, Routine& routine, Action<> callback) {
    PlayWithCallback(linked->Timeline(), routine, std::move(callback));
}

bool IsReady(const Ref<TimelinePlayer>& director);
/// Nothing happens unless it is ready.
void SetSpeed(const Ref<TimelinePlayer>& director, float speed);
float GetSpeed(const Ref<TimelinePlayer>& director);
/// It goes on playing, but its time stands still.
void PauseSpeedBased(const Ref<TimelinePlayer>& director);
void ResumeSpeedBased(const Ref<TimelinePlayer>& director);
bool IsPausedSpeedBased(const Ref<TimelinePlayer>& director);

/// Waits its whole duration in game time.
Yield GetDurationYield(const Ref<TimelinePlayer>& director);
/// Ends when no more than this frame's game time is left of it.
Steps RemainingDuration(Ref<TimelinePlayer> director);

/// Lets it play up to `point`, then holds it exactly there and calls back.
Steps PauseAt(Ref<TimelinePlayer> director, float point, Action<> onPaused = nullptr);
/// Ends when it has reached its end or no longer plays.
Steps WaitUntilEnded(Ref<TimelinePlayer> director);

}
