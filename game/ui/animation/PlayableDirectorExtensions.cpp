/*
 * Wraps a timeline player in small operations: jumping to either end, pausing by speed, and
 * waiting in coroutines. No state is kept here; it lives in the player and in the caller's
 * routine. The coroutines take their reference by value, because they outlive the call, and test
 * it after each wait in case the player is gone.
 */
#include "game/ui/animation/PlayableDirectorExtensions.h"

#include "engine/core/Time.h"

namespace Corvane::Project {
namespace {

void StopAt(const Ref<TimelinePlayer>& director, float time) {
    director->Stop();
    director->SetTime(time);
    // Applies the new time to the bound objects, since the stopped player won't do it by playing
    // on.
    director->Evaluate();
}

}

void Bind(const Ref<TimelinePlayer>& director, std::string_view trackName, Ref<Object> object) {
    const auto track = std::ranges::find(director->Tracks(), trackName, &TimelineTrack::name);
    if (track != director->Tracks().end()) (*track)->binding = std::move(object);
}

void RewindAndStop(const Ref<TimelinePlayer>& director) {
    StopAt(director, 0);
}

void FinishAndStop(const Ref<TimelinePlayer>& director) {
    StopAt(director, director->Duration());
}

void RewindAndPlay(const Ref<TimelinePlayer>& director) {
    director->Stop();
    director->Play();
}

void PlayWithCallback(const Ref<TimelinePlayer>& director, Routine& routine, Action<> callback) {
    RewindAndStop(director);
    director->Play();
    // Stops the earlier wait, so that its callback can't arrive during this play.
    Routine::StopAndClear(routine);
    // Counts the duration rather than watching the player: a 2 second timeline calls back after 2
    // seconds even if its speed was changed meanwhile.
    routine = Routine::WaitForSeconds(director->Duration(), std::move(callback));
}

bool IsReady(const Ref<TimelinePlayer>& director) {
    return director->HasGraph();
}

void SetSpeed(const Ref<TimelinePlayer>& director, float speed) {
    director->SetSpeed(speed);
}

float GetSpeed(const Ref<TimelinePlayer>& director) {
    return director->Speed();
}

void PauseSpeedBased(const Ref<TimelinePlayer>& director) {
    SetSpeed(director, 0);
}

void ResumeSpeedBased(const Ref<TimelinePlayer>& director) {
    // Sets normal speed, not the one before the pause: a player that ran at 2 comes back at 1.
    SetSpeed(director, 1);
}

bool IsPausedSpeedBased(const Ref<TimelinePlayer>& director) {
    // An exact comparison will do, because pausing writes a literal 0.
    return GetSpeed(director) == 0;
}

Yield GetDurationYield(const Ref<TimelinePlayer>& director) {
    return WaitForSeconds(director->Duration());
}

Steps RemainingDuration(Ref<TimelinePlayer> director) {
    while (director && director->CurrentTime() < director->Duration() - Time::Delta()) co_yield NextFrame;
}

Steps PauseAt(Ref<TimelinePlayer> director, float point, Action<> onPaused) {
    // Stops waiting one step early, so that the point isn't overshot: for point 0.5 and a step of
    // 0.02 the loop ends at 0.48, and the time is then set to exactly 0.5.
    const float lastFrameBefore = point - director->DeltaTime();
    while (director && director->CurrentTime() < lastFrameBefore) co_yield NextFrame;
    // A player that has gone gets no callback.
    if (!director) co_return;
    PauseSpeedBased(director);
    director->SetTime(point);
    director->Evaluate();
    onPaused();
}

// A pause by speed prolongs the wait, since the player still counts as playing.
Steps WaitUntilEnded(Ref<TimelinePlayer> director) {
    while (director && director->IsPlaying() && director->CurrentTime() < director->Duration()) co_yield NextFrame;
}

}
