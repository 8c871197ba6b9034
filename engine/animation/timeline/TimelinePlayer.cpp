/*
 * Moves a playhead over a set of tracks and raises signals as it passes them. Advance is the step
 * of ordinary playing, while Follow is told which stretch of time to cover; both evaluate the
 * tracks before raising signals. `time` is what the tracks see and `signalTime` is where the next
 * signals start, and the two part after a nudge or at the end. A pause or stop that a track asks
 * for during evaluation is noted in a flag and carried out after the pass.
 */
#include "engine/animation/timeline/TimelinePlayer.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {
namespace {

/// Code that parks a playing timeline on an exact time steps over a part of one frame; that is playing, not a jump.
constexpr float LongestNudge = 0.1f;

/// `animate` is short for a first track of keys.
bool ParsePlayer(ValueReader& reader, const Value& value, TimelinePlayer& player) {
    if (!value.Find("animate")) return false;
    Value fields = value;
    Value track = Value::Map(value.location);
    // `animate` moves out of the player's own fields and into the new track, which goes before the
    // others. A single map under `tracks` is wrapped, so that both forms end up as a list.
    track.Set("AnimationTrack", Value::Map(value.location)).Set("animate", fields.Take("animate"));

    const Value others = fields.Take("tracks");
    Value tracks = others.IsMap() ? Value::List({others}) : Value::List(others.items);
    tracks.items.insert(tracks.items.begin(), track);
    fields.Set("tracks", tracks);
    reader.ReadFields(fields, player);
    return true;
}

}

void TimelinePlayer::Reflect(TypeBuilder<TimelinePlayer>& type) {
    type.Base<Animated>()
        .Field("duration", &TimelinePlayer::duration)
        .Field("end", &TimelinePlayer::end)
        .Field("playOnEnable", &TimelinePlayer::playOnEnable)
        .Field("tracks", &TimelinePlayer::tracks)
        .Field("signals", &TimelinePlayer::signals)
        .Method("Play", &TimelinePlayer::Play)
        .Method("Stop", &TimelinePlayer::Stop)
        .Parser(ParsePlayer);
}

void TimelinePlayer::OnAfterLoad() {
    // The other loops call each track without a test, so null entries have to go first.
    std::erase(tracks, nullptr);
    if (duration > 0) return;
    // Without a given duration the player lasts as long as its latest signal or track: 0.5 and 1.2
    // give 1.2.
    duration = signals.End();
    for (const auto& track : tracks) duration = std::max(duration, track->End());
}

void TimelinePlayer::OnValidate(Validation& validation) {
    signals.Check(Owner());
    validation.Expect(signals.End() <= duration, "the signal at {} comes after the end", signals.End());
}

void TimelinePlayer::OnEnable() {
    Animated::OnEnable();
    if (playOnEnable) Play();
}

void TimelinePlayer::Play() {
    // A player that came to its end starts over, while one paused halfway goes on from there.
    if (!isPlaying && time >= duration) SetTime(0);
    isPlaying = hasGraph = true;
}

void TimelinePlayer::Pause() {
    isPlaying = false;
    isPausePending = true;
    SettleTracks();
}

void TimelinePlayer::Stop() {
    time = signalTime = 0;
    DropGraph();
}

// Leaves `time` alone, so a timeline that ran out stays at its end until `Play` rewinds it. A
// changed speed lasts only as long as the graph.
void TimelinePlayer::DropGraph() {
    isPlaying = hasGraph = false;
    speed = 1;
    isPausePending = isStopPending = true;
    SettleTracks();
}

void TimelinePlayer::SettleTracks() {
    // A track can stop its own player, by deactivating it for one. That has to wait until the track is done.
    if (std::exchange(areTracksBusy, true)) return;
    // `pauses` has to be worked out before `stops`, which clears `areTracksStarted`. Requests are
    // used up even if the tracks never started, and then do nothing.
    const bool pauses = std::exchange(isPausePending, false) && areTracksStarted;
    const bool stops = std::exchange(isStopPending, false) && std::exchange(areTracksStarted, false);
    for (const auto& track : tracks) {
        if (pauses) Log::Guarded("a timeline track", [&] { track->Pause(); });
        if (stops) Log::Guarded("a timeline track", [&] { track->StopGraph(); });
    }
    areTracksBusy = false;
}

void TimelinePlayer::SetTime(float seconds) {
    time = Clamp(seconds, 0, duration);
    // With `signalTime` at 1, a nudge to 1.05 while playing leaves it there, so a signal at 1.02
    // still comes with the next step. A jump to 3, or any move back, takes it along and raises
    // nothing in between.
    if (!isPlaying || time < signalTime || time > signalTime + LongestNudge) signalTime = time;
}

void TimelinePlayer::SetSpeed(float value) {
    if (hasGraph) speed = std::max(value, 0.0f);
}

void TimelinePlayer::Evaluate() {
    EvaluateFrom(time);
}

void TimelinePlayer::EvaluateFrom(float previousTime) {
    // Keeps a track that evaluates its own player from starting a second pass inside this one.
    if (std::exchange(areTracksBusy, true)) return;
    hasGraph = true;
    const bool starts = !std::exchange(areTracksStarted, true);
    const TimelineFrame frame{time, previousTime, time >= duration, Owner()};
    for (const auto& track : tracks) {
        Log::Guarded("a timeline track", [&] {
            // Both calls share one guard, so a track that fails to start isn't evaluated in this
            // pass, and the others go on.
            if (starts) track->StartGraph();
            track->Evaluate(frame);
        });
    }
    areTracksBusy = false;
    SettleTracks();
}

void TimelinePlayer::Follow(float from, float to, bool isLast) {
    time = signalTime = Clamp(to, 0, duration);
    // `from` can lie beyond the clamped time, as when the caller goes backwards, and a frame
    // shouldn't begin after it ends.
    EvaluateFrom(std::min(from, time));
    // Signals at `to` itself are left for the next stretch. The last one has no next, so its limit
    // moves up by the smallest step.
    if (to > from) signals.Raise(Owner(), from, isLast ? std::nextafter(to, Infinity) : to);
}

void TimelinePlayer::Advance(float seconds) {
    if (!isPlaying) return;
    const float previousTime = time;
    const float reached = time + seconds * speed;
    const bool ends = reached >= duration && speed > 0;
    const bool wraps = ends && end == TimelineEnd::Loop && duration > 0;
    // With a duration of 2, going 0.3 on from 1.9 reaches 2.2 and wraps to 0.2, so the tracks see
    // 1.9 to 2 and then 0 to 0.2.
    const float wrappedTime = wraps ? Repeat(reached, duration) : 0;

    time = std::min(reached, duration);
    const float signalsFrom = signalTime;
    // Infinity takes in a signal at the very end and, while the player holds there, keeps it from
    // being raised again. `signalTime` is set before the tracks run, so that a track calling
    // `Stop` can still reset it.
    const float signalsTo = signalTime = ends ? Infinity : std::max(time, signalTime);
    EvaluateFrom(previousTime);
    if (wraps && isPlaying) {
        time = signalTime = wrappedTime;
        EvaluateFrom(0);
    } else if (ends && end != TimelineEnd::Hold) {
        DropGraph();
    }

    // Last, because a signal may stop or restart the timeline.
    signals.Raise(Owner(), signalsFrom, signalsTo);
    if (wraps) signals.Raise(Owner(), 0, wrappedTime);
}

}
