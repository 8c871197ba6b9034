/*
 * Implements the tracks that sample an animation, switch an object on and off, or drive another
 * timeline. Animation is applied directly in `Evaluate`; the other two build on `ClipTrack`, one
 * through `Mix` and one through a behaviour for each clip. Bindings and sources are looked up
 * again in each evaluation, so changing them takes effect while the timeline runs.
 */
#include "engine/animation/timeline/Tracks.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Reflection.h"

namespace Corvane::Engine {
namespace {

class ControlBehaviour : public ClipBehaviour {
public:
    explicit ControlBehaviour(Ref<const ControlClip> clip) : clip(std::move(clip)) {}

    void ProcessFrame(const ClipFrame& frame) override {
        controlled = clip->source ? clip->source->GetComponent<TimelinePlayer>() : nullptr;
        if (controlled) controlled->Follow(frame.previousTime, frame.time, frame.time >= frame.duration);
    }

    void OnPause(const ClipFrame& frame) override {
        // Shows the last stretch before stopping. When the playhead has left past the end, the
        // frame's time equals its duration, so the signals at the very end are raised too.
        ProcessFrame(frame);
        if (controlled) controlled->Stop();
    }

private:
    Ref<const ControlClip> clip;
    Ref<TimelinePlayer> controlled;
};

}

Ref<SceneObject> SceneObjectOf(const Ref<Object>& binding) {
    const auto component = binding.As<Component>();
    return component ? component->Owner() : binding.As<SceneObject>();
}

void AnimationTrack::Reflect(TypeBuilder<AnimationTrack>& type) {
    type.Base<TimelineTrack>().Field("animate", &AnimationTrack::animate);
}

void AnimationTrack::OnValidate(Validation& validation) {
    // Until code binds the track, the player's object stands in for the one it will get.
    const auto& player = dynamic_cast<const Component&>(validation.Subject());
    animate.Check(binding ? SceneObjectOf(binding) : player.Owner());
}

void AnimationTrack::Evaluate(const TimelineFrame& frame) {
    // A track with a name but no binding gets an empty root, not the player's object.
    const Ref<SceneObject> root = binding.WasSet() || !name.empty() ? SceneObjectOf(binding) : frame.owner;
    // The rig is rebuilt only when the root changes. `!rig` covers a first root that is empty and
    // so equals the initial `riggedRoot`.
    if (!rig || root != riggedRoot) {
        riggedRoot = root;
        rig.emplace().Add(animate, root);
    }
    // Starting from the rest pose keeps the last evaluation's values from lingering where the
    // sample writes none.
    pose = rig->RestPose();
    rig->Sample(0, frame.time, pose);
    rig->Apply(pose, AnimationRig::Write::Everything);
}

void ActivationTrack::Reflect(TypeBuilder<ActivationTrack>& type) {
    type.Base<TimelineTrack>().Field("clips", &ActivationTrack::clips);
}

void ActivationTrack::Mix(std::span<const Input> inputs) {
    // With no clips at all this is false, so the object is switched off.
    if (const auto object = SceneObjectOf(binding)) object->SetActive(std::ranges::any_of(inputs, &Input::isActive));
}

void ControlClip::Reflect(TypeBuilder<ControlClip>& type) {
    type.Base<TimelineClip>().Field("source", &ControlClip::source);
}

std::shared_ptr<ClipBehaviour> ControlClip::CreateBehaviour() const {
    return std::make_shared<ControlBehaviour>(this);
}

void ControlClip::OnValidate(Validation& validation) {
    TimelineClip::OnValidate(validation);
    // A clip may have no source; its behaviour then controls nothing.
    if (!source) return;
    const auto player = source->GetComponent<TimelinePlayer>();
    // A timeline that controlled its own player would follow itself.
    validation.Expect(player && player != &validation.Subject(), "{} has no other timeline to control", source->Path());
}

void ControlTrack::Reflect(TypeBuilder<ControlTrack>& type) {
    type.Base<TimelineTrack>().Field("clips", &ControlTrack::clips);
}

void ControlTrack::SetSource(const Ref<SceneObject>& source) {
    for (const auto& clip : clips) clip->source = source;
}

}
