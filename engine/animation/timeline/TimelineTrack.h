#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Corvane::Engine {

class SceneObject;

/// One evaluation of a timeline.
struct TimelineFrame {
    float time = 0;
    /// Where it has played from since the last evaluation; equal to `time` after a jump.
    float previousTime = 0;
    bool isAtEnd = false;
    /// The object of the timeline's player.
    Ref<SceneObject> owner;
};

/// One lane of a timeline. Its graph, the state it keeps while the timeline runs, lasts from the first evaluation
/// until the timeline is stopped.
class TimelineTrack {
public:
    static void Reflect(TypeBuilder<TimelineTrack>& type);
    virtual ~TimelineTrack() = default;

    /// When its last key or clip ends.
    virtual float End() const = 0;
    virtual void StartGraph() {}
    virtual void Evaluate(const TimelineFrame& frame) = 0;
    /// The timeline has been paused, or is about to be stopped.
    virtual void Pause() {}
    virtual void StopGraph() {}

    /// For code that binds it.
    std::string name;
    /// The object that it drives. It may be changed at any time.
    Ref<Object> binding;
};

/// A clip's share of an evaluation.
struct ClipFrame {
    float NormalizedTime() const { return duration > 0 ? time / duration : 1; }

    /// Seconds since the clip's start, within 0..duration.
    float time = 0;
    float previousTime = 0;
    float duration = 0;
    /// 0 outside the clip, and less than 1 while it blends in or out.
    float weight = 0;
    Ref<Object> binding;
};

/// What a clip does while its track has a graph.
class ClipBehaviour : public Object {
public:
    virtual void OnGraphStart() {}
    /// In each evaluation inside the clip, and once for a clip that a long frame would have skipped.
    virtual void ProcessFrame(const ClipFrame&) {}
    /// The playhead has left the clip, or the timeline was paused or stopped inside it.
    virtual void OnPause(const ClipFrame&) {}
    virtual void OnGraphStop() {}
};

/// A stretch of a `ClipTrack`, in seconds. Clips that overlap cross-fade over the overlap.
class TimelineClip {
public:
    static void Reflect(TypeBuilder<TimelineClip>& type);
    virtual ~TimelineClip() = default;

    virtual std::shared_ptr<ClipBehaviour> CreateBehaviour() const { return std::make_shared<ClipBehaviour>(); }
    virtual void OnValidate(Validation& validation);

    float start = 0;
    float end = 0;
    float blendIn = 0;
    float blendOut = 0;
};

/// The base of tracks made of clips. A subclass gives its clips behaviours, or overrides `Mix`, or both.
class ClipTrack : public TimelineTrack {
public:
    struct Input {
        std::shared_ptr<TimelineClip> clip;
        std::shared_ptr<ClipBehaviour> behaviour;
        ClipFrame frame;
        /// The playhead is inside the clip.
        bool isActive = false;
        /// Its behaviour has been processed and not paused since.
        bool isEntered = false;
    };

    float End() const override;
    void StartGraph() override;
    void Evaluate(const TimelineFrame& frame) override;
    void Pause() override;
    void StopGraph() override;

protected:
    virtual std::vector<std::shared_ptr<TimelineClip>> Clips() const = 0;
    /// Runs in every evaluation, after the behaviours, with one input for each clip.
    virtual void Mix(std::span<const Input>) {}

private:
    float WeightAt(const TimelineClip& clip, float time) const;

    std::vector<Input> inputs;
};

/// A track of one family of clips. The subclass reflects `clips`.
template <class Clip> class TrackOf : public ClipTrack {
public:
    std::vector<std::shared_ptr<Clip>> clips;

protected:
    std::vector<std::shared_ptr<TimelineClip>> Clips() const override { return {clips.begin(), clips.end()}; }
};

}
