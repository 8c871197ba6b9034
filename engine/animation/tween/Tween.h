#pragma once

#include "engine/core/Steps.h"
#include "engine/core/math/AnimationCurve.h"

#include <memory>

namespace Corvane::Engine {

class TweenState;

enum class LoopMode { Restart, Yoyo };
/// A loop count.
inline constexpr int Forever = -1;

/// A handle to a change over time, made by the functions of Tweens.h. The tween plays by itself, whether or not a
/// handle is kept, and reads its start value when it starts, after any delay. It dies with its target. An empty handle
/// is like one to a killed tween.
///
///     co_yield Tweens::Scale(tin, 1, 0.3f).SetEase(Ease::OutBack); // goes on when it completes or is killed
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state(std::move(state)) {}

    /// OutQuad unless set; linear for sequences, jumps, punches, shakes and text.
    Tween SetEase(Ease ease) const;
    /// The curve is stretched so that its last key falls on the tween's end. It need not end at 1.
    Tween SetEase(AnimationCurve curve) const;
    /// An ease setting that knows how to apply itself.
    template <class Setting>
        requires requires(const Setting& setting, const Tween& tween) { setting.ApplyTo(tween); }
    Tween SetEase(const Setting& setting) const {
        setting.ApplyTo(*this);
        return *this;
    }
    /// See `EvaluateEase`.
    Tween SetOvershoot(float overshoot) const;
    Tween SetDelay(float seconds) const;
    /// How often it plays in all, or `Forever`. Inside a sequence `Forever` is once.
    Tween SetLoops(int count, LoopMode mode = LoopMode::Restart) const;
    /// Runs on real time, so also while the game is paused. Inside a sequence, the sequence decides.
    Tween SetUnscaled(bool unscaled = true) const;
    /// Runs after each change.
    Tween OnUpdate(Action<> callback) const;
    /// Runs at the end, unless the tween is killed first.
    Tween OnComplete(Action<> callback) const;

    /// Stops it where it stands. Safe from its own callbacks.
    void Kill() const;
    /// Jumps to the end and runs the callbacks on the way. An endless tween ends with its current loop.
    void Complete() const;

    /// It has neither completed nor been killed.
    bool IsActive() const;
    bool IsComplete() const;
    /// The handle was given a tween, whatever has become of it.
    bool WasSet() const { return bool(state); }
    /// Seconds for one loop, without the delay.
    float Duration() const;
    /// How much of the current loop has passed, 0..1, before easing.
    float ElapsedFraction() const;
    float Overshoot() const;

    Steps AsSteps() const;
    bool operator==(const Tween&) const = default;

protected:
    friend class Sequence;

    std::shared_ptr<TweenState> state;
};

/// Tweens and callbacks on one clock; made by `Tweens::Sequence`. Set a tween's delay and loops before adding it.
/// Adding to a sequence that has completed plays the addition.
class Sequence : public Tween {
public:
    using Tween::Tween;

    /// After everything so far.
    Sequence Append(const Tween& tween) const;
    /// Together with the last one appended.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float time, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action<> callback) const;
    Sequence InsertCallback(float time, Action<> callback) const;
};

}
