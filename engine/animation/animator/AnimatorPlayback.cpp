/*
 * Plays the animator's layers frame by frame. Advance first moves each layer's playheads, where a
 * transition may end or begin, then poses the result, and raises the collected events last. Posing
 * starts from the rest pose and blends the layers over it in order, so a later layer covers
 * earlier ones by its weight.
 */
#include "engine/animation/animator/Animator.h"

namespace Corvane::Engine {
namespace {

// With a length of 1, a time of 2.5 becomes 0.5 in a looping state and stays at 1 in any other.
float ClipTime(const AnimatorState& state, float time) {
    return state.loop ? Repeat(time, state.length) : std::min(time, state.length);
}

/// The events before this time are due. Reaching the end counts as passing it, since the state may be left at once.
float EventTime(const AnimatorState& state, float time) {
    return state.loop || time < state.length ? ClipTime(state, time) : Infinity;
}

}

void Animator::Advance(float seconds) {
    std::vector<DueEvents> due;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].states.empty()) AdvanceLayer(layers[i], playbacks[i], seconds, due);
    }
    Pose();
    // Last, because an event may set parameters or disable the animator.
    for (const DueEvents& span : due) span.events.Raise(Owner(), span.from, span.to);
}

void Animator::AdvanceLayer(const AnimatorLayer& layer, LayerPlayback& playback, float seconds,
                            std::vector<DueEvents>& due) {
    const auto run = [&](Playhead& playhead) {
        const AnimatorState& state = layer.states[playhead.state];
        // Taken before the step: the span to raise runs from here to the time after it.
        const float from = EventTime(state, playhead.time);
        playhead.time += seconds;
        if (state.events.events.empty()) return;
        // Both ends come from the playhead itself, so that rounding neither skips an event nor repeats it.
        const float to = EventTime(state, playhead.time);
        // Going from 0.9 by 0.2 in a loop of length 1 ends at 0.1, which gives two spans: 0.9 to
        // the end, and 0 to 0.1. The second test catches long steps that land beyond the start
        // again, such as 0.2 by 1.5, which ends at 0.7.
        const bool hasWrapped = state.loop && (to < from || seconds >= state.length);
        if (hasWrapped) due.push_back({state.events, from, Infinity});
        due.push_back({state.events, hasWrapped ? 0 : from, to});
    };

    run(playback.current);
    const bool isInTransition = playback.next.state >= 0;
    if (isInTransition) {
        run(playback.next);
        playback.transitionTime += seconds;
        // No new transition begins in this frame, so that whoever watches sees this one end.
        if (playback.transitionTime >= layer.transitions[playback.transition].duration) {
            // The transition's index is left in place for this frame, so that CurrentTransition
            // can report it as complete; the next advance clears it.
            playback.current = std::exchange(playback.next, {});
            return;
        }
    } else {
        playback.transition = -1;
    }

    for (size_t i = 0; i < layer.transitions.size(); ++i) {
        // During a transition the source is the state being entered, so a transition out of that
        // state can interrupt the fade.
        if (Applies(layer, layer.transitions[i], isInTransition ? playback.next : playback.current))
            return Begin(layer, playback, int(i));
    }
}

bool Animator::Applies(const AnimatorLayer& layer, const AnimatorTransition& transition, Playhead source) const {
    const AnimatorState& state = layer.states[source.state];
    // The time counts on through loops: with an exit time of 0.8 and a length of 2, this passes
    // from 1.6 seconds on, and in later loops too, not just in the last fifth of each.
    if (source.time < transition.exitTime * state.length) return false;
    if (!transition.from.empty() && std::ranges::find(transition.from, state.name) == transition.from.end())
        return false;

    bool isTriggered = false;
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!condition.HoldsFor(GetInteger(condition.parameter))) return false;
        isTriggered |= std::ranges::find(triggers, condition.parameter) != triggers.end();
    }
    // A bool would otherwise restart the state in every frame.
    return isTriggered || !transition.from.empty() || transition.to != state.name;
}

void Animator::Begin(const AnimatorLayer& layer, LayerPlayback& playback, int index) {
    const AnimatorTransition& transition = layer.transitions[index];
    // Uses up the triggers as soon as the transition begins. Layers advance in order, so a trigger
    // taken by one layer is already unset for those after it in the same frame.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (std::ranges::find(triggers, condition.parameter) != triggers.end())
            values.erase(condition.parameter.Hash());
    }
    // Must come before the next state is replaced. When a fade is interrupted, its latest blended
    // pose is kept as the start of the new one, which avoids a jump; otherwise an empty pose means
    // to fade from the current state.
    playback.interruptedPose = playback.next.state >= 0 ? playback.pose : AnimationRig::Pose();
    playback.transition = index;
    playback.transitionTime = 0;
    playback.next = {layer.IndexOf(transition.to)};
    // An instant transition finishes here, so PoseLayer doesn't divide by a duration of 0.
    if (transition.duration <= 0) playback.current = std::exchange(playback.next, {});
}

void Animator::Pose() {
    if (!rig) {
        rig.emplace();
        int clipCount = 0;
        for (size_t i = 0; i < layers.size(); ++i) {
            // Clips are numbered across all layers: after a layer of two states, the next layer
            // starts at 2, and its state 1 is clip 3.
            playbacks[i].firstClip = clipCount;
            for (const AnimatorState& state : layers[i].states) clipCount = rig->Add(state.clip, Owner()) + 1;
        }
    }
    pose = rig->RestPose();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].states.empty()) continue;
        PoseLayer(layers[i], playbacks[i]);
        rig->Blend(pose, playbacks[i].pose, layers[i].weight);
    }
    rig->Apply(pose, std::exchange(isPosed, true) ? AnimationRig::Write::Changes : AnimationRig::Write::Everything);
}

void Animator::PoseLayer(const AnimatorLayer& layer, LayerPlayback& playback) {
    const auto sample = [&](Playhead playhead, AnimationRig::Pose& into) {
        // Starts from what the earlier layers made, so a value that this clip doesn't key passes
        // through unchanged.
        into = pose;
        rig->Sample(playback.firstClip + playhead.state, ClipTime(layer.states[playhead.state], playhead.time), into);
    };

    sample(playback.current, playback.pose);
    if (playback.next.state < 0) return;
    // Replaces the sample of the current state, which is still the one left before the
    // interruption.
    if (!playback.interruptedPose.empty()) playback.pose = playback.interruptedPose;
    sample(playback.next, destinationPose);
    // Eased at both ends: 0.05 seconds into a fade of 0.2 is a progress of 0.25, which blends in
    // only about 0.16 of the destination.
    const float progress = playback.transitionTime / layer.transitions[playback.transition].duration;
    rig->Blend(playback.pose, destinationPose, SmoothStep(0, 1, progress));
}

}
