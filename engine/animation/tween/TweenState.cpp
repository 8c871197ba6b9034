/*
 * Advances tweens and sequences and runs their callbacks. Each frame `TweenRunner::Update` calls
 * `Seek` on the tweens in no sequence; `Seek` turns the time into a loop and a fraction, and
 * `ApplyFraction` eases that and hands it to `Apply`. A sequence's `Apply` moves its playhead and
 * seeks its entries in turn, so nested tweens take the same path. Callbacks can kill, complete or
 * extend tweens midway, which is why the status is checked again after they run.
 */
#include "engine/animation/tween/TweenState.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/math/Scalar.h"

namespace Corvane::Engine {
namespace {

AppStatic<TweenRunner> runner;

}

void TweenState::Run() {
    status = Status::Active;
    // A nested tween returns before `isInRunner` is touched, since its sequence moves it.
    if (isNested || std::exchange(isInRunner, true)) return;
    TweenRunner::Add(shared_from_this());
}

float TweenState::TotalDuration() const {
    // The delay counts once, not for each loop: a delay of 0.5 and 3 loops of 2 seconds make 6.5.
    return loops == Forever ? Infinity : delay + duration * float(loops);
}

void TweenState::Seek(float time) {
    if (target.Expired()) Kill();
    if (status == Status::Killed) return;

    const float total = TotalDuration();
    const bool isAtEnd = time >= total;
    position = std::min(time, total);
    // Nothing is applied during the delay, so the start value isn't read yet. Once started, a
    // tween can be moved back into its delay and then shows its beginning.
    if (time < delay && !hasStarted) return;
    hasStarted = true;

    const float loopsRun = duration > 0 ? std::max(position - delay, 0.0f) / duration : 0;
    // With a delay of 0.5 and loops of 2 seconds, time 3 gives 1.25: loop 1, a quarter through,
    // which `Yoyo` shows as 0.75. At the end the plain division would give one loop too many,
    // hence `loops - 1`.
    const int index = isAtEnd ? loops - 1 : std::min(FloorToInt(loopsRun), loops == Forever ? INT_MAX : loops - 1);
    // The old loop is finished before the next begins, so a sequence still plays the entries left
    // in it. A `Yoyo` loop turns round where it is and needs no restart.
    if (index > loopIndex && loopMode == LoopMode::Restart) {
        ApplyFraction(1);
        Restart();
    }
    loopIndex = index;
    elapsedFraction = isAtEnd ? 1 : Clamp01(loopsRun - float(index));
    ApplyFraction(loopMode == LoopMode::Yoyo && index % 2 == 1 ? 1 - elapsedFraction : elapsedFraction);

    if (status == Status::Killed) return;
    Log::Guarded("a tween's update callback", onUpdate);
    // A callback may have made the sequence longer, and then it plays on. A nested tween that has
    // completed can be moved again, but doesn't complete twice.
    if (status != Status::Active || !isAtEnd || TotalDuration() > total) return;
    // Set before the callback, so that an addition made in it can set the status back to `Active`.
    status = Status::Complete;
    Log::Guarded("a tween's completion callback", onComplete);
}

void TweenState::ApplyFraction(float fraction) {
    if (status == Status::Killed) return;
    // Scaling by the last key's time stretches the curve: if that is 0.8, fraction 0.5 reads it at
    // 0.4.
    const float eased = curve ? curve->Evaluate(fraction * curve->EndTime()) : EvaluateEase(ease, fraction, overshoot);
    if (!Log::Guarded("a tween", [&] { Apply(eased); })) Kill();
}

void TweenState::Complete() {
    if (status != Status::Active) return;
    // Makes the total finite before it is sought: in the third loop `loopIndex` is 2, so 3 loops
    // remain as the count.
    if (loops == Forever) loops = loopIndex + 1;
    Seek(TotalDuration());
}

void TweenState::Kill() {
    // A completed tween inside a sequence could still be moved by it.
    if (status == Status::Active || isNested) status = Status::Killed;
}

void TweenState::KillByTarget(const WeakToken& wanted) {
    if (target == wanted) Kill();
}

void ValueTweenState::Apply(float easedFraction) {
    // Made at the first change and then kept, so later loops begin from the same start value.
    if (!setter) setter = begin();
    setter(easedFraction);
}

void SequenceState::Add(float start, std::shared_ptr<TweenState> tween, Action<> callback) {
    if (status == Status::Killed) {
        // Otherwise the tween would go on playing by itself.
        if (tween) tween->Kill();
        return;
    }
    start = std::max(start, 0.0f);
    if (tween) {
        // This also makes the runner drop the tween in its next update.
        tween->isNested = true;
        if (tween->loops == Forever) tween->loops = 1;
    }
    // The delay and loops are read here, once; changing them later doesn't move the entry's end.
    const float end = start + (tween ? tween->TotalDuration() : 0);
    duration = std::max(duration, end);
    // `upper_bound` puts an entry after those with the same start, so they play in the order they
    // were added.
    entries.insert(std::ranges::upper_bound(entries, start, {}, &Entry::start),
                   {start, end, std::move(tween), std::move(callback)});
    Run();
}

void SequenceState::Apply(float easedFraction) {
    // Clamped because an ease or curve can leave 0..1. An unmoved playhead counts as forwards, so
    // that entries at 0 play.
    const float previous = std::exchange(playhead, Clamp01(easedFraction) * duration);
    if (playhead >= previous)
        PlayForwards();
    else
        PlayBackwards();
}

// Callbacks may add entries, so these go by index and copy what they call.
void SequenceState::PlayForwards() {
    for (size_t i = 0; i < entries.size() && entries[i].start <= playhead && status != Status::Killed; ++i) {
        if (entries[i].isPassed) continue;
        // Marked before anything is called: a callback that inserts an earlier entry shifts this
        // one to the next index, where the mark keeps it from running again.
        entries[i].isPassed = playhead >= entries[i].end;
        const Entry entry = entries[i];
        // `Seek` cuts `Infinity` to the tween's total, so rounding can't leave it short of its
        // end.
        if (entry.tween) entry.tween->Seek(entry.isPassed ? Infinity : playhead - entry.start);
        Log::Guarded("a sequence's callback", entry.callback);
    }
}

void SequenceState::PlayBackwards() {
    // Going from last to first, where two tweens change the same thing the earlier one has the
    // last word. Entries that ended before the playhead or haven't moved yet are left alone.
    for (size_t i = entries.size(); i-- > 0 && status != Status::Killed;) {
        const Entry entry = entries[i];
        if (!entry.tween || entry.end <= playhead || entry.tween->position <= 0) continue;
        entries[i].isPassed = false;
        entry.tween->Seek(std::max(playhead - entry.start, 0.0f));
    }
}

void SequenceState::Restart() {
    // `PlayBackwards` rewinds to the playhead, so this comes first. The marks are cleared
    // afterwards for entries without a tween too, which it skips.
    playhead = 0;
    PlayBackwards();
    for (Entry& entry : entries) entry.isPassed = false;
}

void SequenceState::Kill() {
    // The sequence's own status goes first, which ends a `PlayForwards` or `PlayBackwards` that is
    // under way.
    TweenState::Kill();
    for (const Entry& entry : entries) {
        if (entry.tween && entry.tween->status == Status::Active) entry.tween->Kill();
    }
}

void SequenceState::KillByTarget(const WeakToken& wanted) {
    TweenState::KillByTarget(wanted);
    for (const Entry& entry : entries) {
        if (entry.tween) entry.tween->KillByTarget(wanted);
    }
}

TweenRunner::TweenRunner() {
    FrameLoop::Add(Phase::Tweens, {this, &TweenRunner::Update});
}

void TweenRunner::Add(std::shared_ptr<TweenState> tween) {
    runner->tweens.push_back(std::move(tween));
}

void TweenRunner::KillByTarget(const WeakToken& target) {
    if (!runner.IfMade()) return;
    for (const auto& tween : runner->tweens) tween->KillByTarget(target);
}

void TweenRunner::Update() {
    const auto isPlaying = [](const TweenState& tween) {
        return !tween.isNested && tween.status == TweenState::Status::Active;
    };
    // Tweens that the callbacks make begin in the next frame.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        // A copy, because a callback may add tweens and so move the vector's storage.
        const auto tween = tweens[i];
        if (isPlaying(*tween))
            tween->Seek(tween->position + (tween->isUnscaled ? Time::UnscaledDelta() : Time::Delta()));
    }
    std::erase_if(tweens, [&](const auto& tween) {
        // Kept up to date so that `Run` can add a dropped sequence again.
        tween->isInRunner = isPlaying(*tween);
        return !tween->isInRunner;
    });
}

}
