/*
 * Runs the clips of a track: finds which of them the playhead is in, weighs them and calls their
 * behaviours. `StartGraph` makes one input for each clip, `Evaluate` and `Pause` update those
 * inputs, and `StopGraph` drops them. `isEntered` pairs a run of `ProcessFrame` calls with a
 * single `OnPause`. `StopGraph` sends no `OnPause` itself, so `Pause` has to come before it.
 */
#include "engine/animation/timeline/TimelineTrack.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {
namespace {

void Leave(ClipTrack::Input& input) {
    if (std::exchange(input.isEntered, false)) input.behaviour->OnPause(input.frame);
}

void Process(ClipTrack::Input& input) {
    input.isEntered = true;
    input.behaviour->ProcessFrame(input.frame);
}

}

void TimelineTrack::Reflect(TypeBuilder<TimelineTrack>& type) {
    type.Field("name", &TimelineTrack::name).Field("binding", &TimelineTrack::binding);
}

void TimelineClip::Reflect(TypeBuilder<TimelineClip>& type) {
    type.Field("start", &TimelineClip::start)
        .Field("end", &TimelineClip::end)
        .Field("blendIn", &TimelineClip::blendIn)
        .Field("blendOut", &TimelineClip::blendOut);
}

void TimelineClip::OnValidate(Validation& validation) {
    validation.Expect(start >= 0 && end > start, "a clip can't run from {} to {}", start, end);
}

float ClipTrack::End() const {
    float end = 0;
    for (const auto& clip : Clips()) end = std::max(end, clip->end);
    return end;
}

void ClipTrack::StartGraph() {
    inputs.clear();
    for (const auto& clip : Clips()) inputs.push_back({clip, clip->CreateBehaviour()});
    for (const Input& input : inputs) input.behaviour->OnGraphStart();
}

float ClipTrack::WeightAt(const TimelineClip& clip, float time) const {
    float blendIn = clip.blendIn;
    float blendOut = clip.blendOut;
    for (const Input& input : inputs) {
        const TimelineClip& other = *input.clip;
        // An overlap replaces the authored blend. Clips at 0..2 and 1..3 both blend for 1 second,
        // and at 1.5 each weighs 0.5. A clip that lies wholly inside another keeps its authored
        // blends.
        if (other.start < clip.start && other.end > clip.start && other.end < clip.end)
            blendIn = other.end - clip.start;
        if (other.start > clip.start && other.start < clip.end && other.end > clip.end)
            blendOut = clip.end - other.start;
    }
    const auto ramp = [](float seconds, float length) { return length > 0 ? SmoothStep(0, 1, seconds / length) : 1; };
    return ramp(time - clip.start, blendIn) * ramp(clip.end - time, blendOut);
}

void ClipTrack::Evaluate(const TimelineFrame& frame) {
    // Clips that are left go first, so that the next clip has the last word.
    for (Input& input : inputs) {
        const TimelineClip& clip = *input.clip;
        const float duration = clip.end - clip.start;
        // The end is exclusive, so where two clips touch only the later one is active. At the
        // timeline's own end the last clip still counts.
        input.isActive =
            frame.time >= clip.start && (frame.time < clip.end || (frame.isAtEnd && frame.time == clip.end));
        input.frame = {Clamp(frame.time - clip.start, 0, duration), Clamp(frame.previousTime - clip.start, 0, duration),
                       duration, input.isActive ? WeightAt(clip, frame.time) : 0, binding};
        if (input.isActive) continue;
        // A frame from 0.9 to 1.2 jumps over a clip at 1..1.1. The clip is processed once, at its
        // end and with weight 0, then left at once.
        if (!input.isEntered && frame.previousTime <= clip.start && frame.time >= clip.end) Process(input);
        Leave(input);
    }
    for (Input& input : inputs) {
        if (input.isActive) Process(input);
    }
    Mix(inputs);
}

void ClipTrack::Pause() {
    for (Input& input : inputs) {
        // An `OnPause` that processes the frame again then covers no stretch of time twice.
        input.frame.previousTime = input.frame.time;
        Leave(input);
    }
}

void ClipTrack::StopGraph() {
    for (const Input& input : std::exchange(inputs, {})) input.behaviour->OnGraphStop();
}

}
