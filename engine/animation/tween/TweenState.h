#pragma once

#include "engine/animation/tween/Tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace Corvane::Engine {

/// The clock, settings and callbacks behind a `Tween` handle.
class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    enum class Status { Active, Complete, Killed };

    virtual ~TweenState() = default;

    /// Hands it to the frame loop, unless a sequence or the loop has it already.
    void Run();
    /// Moves to `time`, counted from before the delay, forwards or back.
    void Seek(float time);
    void Complete();
    virtual void Kill();
    virtual void KillByTarget(const WeakToken& wanted);

    /// With the delay and all loops; infinite for an endless tween.
    float TotalDuration() const;

    WeakToken target;
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    Ease ease = Ease::Unset;
    std::optional<AnimationCurve> curve;
    float overshoot = DefaultOvershoot;
    bool isUnscaled = false;
    Action<> onUpdate, onComplete;

    Status status = Status::Active;
    float position = 0;
    float elapsedFraction = 0;
    bool isNested = false;
    bool isInRunner = false;

protected:
    virtual void Apply(float easedFraction) = 0;
    /// A loop has played to its end and the next begins from the start.
    virtual void Restart() {}

private:
    void ApplyFraction(float fraction);

    int loopIndex = 0;
    bool hasStarted = false;
};

/// Changes one thing.
class ValueTweenState final : public TweenState {
public:
    using Setter = std::function<void(float)>;

    explicit ValueTweenState(std::function<Setter()> begin) : begin(std::move(begin)) {}

private:
    void Apply(float easedFraction) override;

    std::function<Setter()> begin;
    Setter setter;
};

class SequenceState final : public TweenState {
public:
    SequenceState() { ease = Ease::Linear; }

    /// An entry without a tween or a callback only makes the sequence that long.
    void Add(float start, std::shared_ptr<TweenState> tween, Action<> callback = {});
    void Kill() override;
    void KillByTarget(const WeakToken& wanted) override;

    float lastAppendTime = 0;

private:
    struct Entry {
        float start = 0;
        float end = 0;
        std::shared_ptr<TweenState> tween;
        Action<> callback;
        bool isPassed = false;
    };

    void Apply(float easedFraction) override;
    void Restart() override;
    void PlayForwards();
    void PlayBackwards();

    /// In order of start time.
    std::vector<Entry> entries;
    float playhead = 0;
};

/// Advances the tweens that are in no sequence, in the order they were made.
class TweenRunner : public Object {
public:
    TweenRunner();

    static void Add(std::shared_ptr<TweenState> tween);
    static void KillByTarget(const WeakToken& target);

private:
    void Update();

    std::vector<std::shared_ptr<TweenState>> tweens;
};

}
