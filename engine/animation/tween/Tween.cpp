/*
 * Passes the calls on a handle to the `TweenState` that its copies share. Setters return the same
 * handle so that calls chain; on an empty one they do nothing, and the getters give defaults. The
 * `Sequence` methods all end in `SequenceState::Add`, placed by two marks: the sequence's duration
 * and the start of the last append.
 */
#include "engine/animation/tween/Tween.h"

#include "engine/animation/tween/TweenState.h"

namespace Corvane::Engine {
namespace {

// Taken by value, so that the coroutine keeps the state alive while it waits.
Steps WaitWhileActive(Tween tween) {
    while (tween.IsActive()) co_yield NextFrame;
}

SequenceState* AsSequence(const std::shared_ptr<TweenState>& state) {
    return dynamic_cast<SequenceState*>(state.get());
}

}

Tween Tween::SetEase(Ease ease) const {
    if (!state) return *this;
    state->ease = ease;
    // A curve wins over an ease when both are set, so an old one has to go.
    state->curve.reset();
    return *this;
}

Tween Tween::SetEase(AnimationCurve curve) const {
    if (state) state->curve = std::move(curve);
    return *this;
}

Tween Tween::SetOvershoot(float overshoot) const {
    if (state) state->overshoot = overshoot;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (state) state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::SetLoops(int count, LoopMode mode) const {
    if (!state) return *this;
    // A count of 0 plays once, and -5 is `Forever`.
    state->loops = count < 0 ? Forever : std::max(count, 1);
    state->loopMode = mode;
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (state) state->isUnscaled = unscaled;
    return *this;
}

Tween Tween::OnUpdate(Action<> callback) const {
    if (state) state->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(Action<> callback) const {
    if (state) state->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() const {
    if (state) state->Kill();
}

void Tween::Complete() const {
    // A callback may overwrite this handle.
    if (const auto kept = state) kept->Complete();
}

bool Tween::IsActive() const {
    // The status changes only at the next `Seek`, so a target that has died since is checked here.
    return state && state->status == TweenState::Status::Active && !state->target.Expired();
}

bool Tween::IsComplete() const {
    return state && state->status == TweenState::Status::Complete;
}

float Tween::Duration() const {
    return state ? state->duration : 0;
}

float Tween::ElapsedFraction() const {
    return state ? state->elapsedFraction : 0;
}

float Tween::Overshoot() const {
    return state ? state->overshoot : DefaultOvershoot;
}

Steps Tween::AsSteps() const {
    return WaitWhileActive(*this);
}

Sequence Sequence::Append(const Tween& tween) const {
    // Set before `Join`, which inserts at this time. Appending 1 second and then 2 puts the second
    // tween at 1, and a `Join` after that also starts at 1.
    if (SequenceState* sequence = AsSequence(state)) sequence->lastAppendTime = sequence->duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    const SequenceState* sequence = AsSequence(state);
    return sequence ? Insert(sequence->lastAppendTime, tween) : *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) const {
    if (SequenceState* sequence = AsSequence(state)) sequence->Add(time, tween.state);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // The empty append only moves the mark for `Join`. In a sequence of 2 seconds, an interval of
    // 0.5 puts an empty entry at 2.5, and a following `Join` starts at 2.
    return Append({}).Insert(Duration() + seconds, {});
}

Sequence Sequence::AppendCallback(Action<> callback) const {
    // This leaves the mark alone, so a later `Join` still goes with the last append.
    return InsertCallback(Duration(), std::move(callback));
}

Sequence Sequence::InsertCallback(float time, Action<> callback) const {
    if (SequenceState* sequence = AsSequence(state)) sequence->Add(time, nullptr, std::move(callback));
    return *this;
}

}
