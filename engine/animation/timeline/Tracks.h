#pragma once

#include "engine/animation/clip/AnimationRig.h"
#include "engine/animation/timeline/TimelineTrack.h"

namespace Corvane::Engine {

/// Keys in the timeline's own time. Values without an object's name are those of the binding (of its object, when it is
/// a component), or of the player's object on a track that has neither a binding nor a name.
class AnimationTrack : public TimelineTrack {
public:
    static void Reflect(TypeBuilder<AnimationTrack>& type);

    float End() const override { return animate.End(); }
    void Evaluate(const TimelineFrame& frame) override;
    void OnValidate(Validation& validation);

    AnimationClip animate;

private:
    std::optional<AnimationRig> rig;
    Ref<SceneObject> riggedRoot;
    AnimationRig::Pose pose;
};

/// The bound object is active inside the clips and inactive outside them.
class ActivationTrack : public TrackOf<TimelineClip> {
public:
    static void Reflect(TypeBuilder<ActivationTrack>& type);

protected:
    void Mix(std::span<const Input> inputs) override;
};

/// Plays the timeline on another object, signals included, in step with this one.
class ControlClip : public TimelineClip, public Object {
public:
    static void Reflect(TypeBuilder<ControlClip>& type);

    std::shared_ptr<ClipBehaviour> CreateBehaviour() const override;
    void OnValidate(Validation& validation) override;

    /// It may be changed at any time.
    Ref<SceneObject> source;
};

class ControlTrack : public TrackOf<ControlClip> {
public:
    static void Reflect(TypeBuilder<ControlTrack>& type);

    /// Makes every clip play `source`.
    void SetSource(const Ref<SceneObject>& source);
};

/// The scene object itself, or the one that a component is on; empty for anything else.
Ref<SceneObject> SceneObjectOf(const Ref<Object>& binding);

}
