#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/animator/AnimatorLayer.h"
#include "engine/animation/clip/AnimationRig.h"

#include <unordered_map>

namespace Corvane::Engine {

/// All zero where there is no state.
struct AnimatorStateInfo {
    bool IsName(std::string_view name) const { return nameHash == AnimatorId::HashOf(name); }

    int nameHash = 0;
    /// Its whole part counts the loops; it also goes on past 1 in a state that doesn't loop.
    float normalizedTime = 0;
    bool loop = false;
};

/// All zero outside a transition, except in the frame in which one ends.
struct AnimatorTransitionInfo {
    int nameHash = 0;
    float normalizedTime = 0;
};

/// State machines that play clips and cross-fade between them as their parameters change; see docs/animation.md.
/// A value that the current state doesn't key returns to rest. Disabling it sends every layer back to its first state
/// and clears the triggers; bools and integers stay.
class Animator : public Animated {
public:
    static void Reflect(TypeBuilder<Animator>& type);

    Animator() : Animated(Turn::Animators) {}

    // A parameter that it doesn't declare is ignored with a warning.
    void SetBool(const AnimatorId& parameter, bool value);
    void SetInteger(const AnimatorId& parameter, int value);
    /// It stays set until a transition uses it.
    void SetTrigger(const AnimatorId& parameter);
    void ResetTrigger(const AnimatorId& parameter);
    bool GetBool(const AnimatorId& parameter) const { return GetInteger(parameter) != 0; }
    int GetInteger(const AnimatorId& parameter) const;
    bool HasParameter(const AnimatorId& parameter) const;
    /// On any layer.
    bool HasState(const AnimatorId& state) const;

    int LayerCount() const { return int(layers.size()); }
    // These throw for a layer it doesn't have.
    float LayerWeight(int layer) const { return layers.at(layer).weight; }
    void SetLayerWeight(int layer, float weight) { layers.at(layer).weight = Clamp01(weight); }
    /// During a transition, the state being left.
    AnimatorStateInfo CurrentState(int layer = 0) const;
    AnimatorStateInfo NextState(int layer = 0) const;
    AnimatorTransitionInfo CurrentTransition(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

private:
    struct Playhead {
        int state = -1;
        float time = 0;
    };
    struct LayerPlayback {
        Playhead current{0}, next;
        int transition = -1;
        float transitionTime = 0;
        /// The rig's number for the clip of its first state.
        int firstClip = 0;
        /// The layer's latest result, and the one that an interrupting transition fades from.
        AnimationRig::Pose pose, interruptedPose;
    };
    struct DueEvents {
        const AnimationEvents& events;
        float from, to;
    };

    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;
    void OnDisable() override;
    void Advance(float seconds) override;

    void Set(const std::vector<AnimatorId>& declared, std::string_view kind, const AnimatorId& parameter, int value);
    void AdvanceLayer(const AnimatorLayer& layer, LayerPlayback& playback, float seconds, std::vector<DueEvents>& due);
    bool Applies(const AnimatorLayer& layer, const AnimatorTransition& transition, Playhead source) const;
    void Begin(const AnimatorLayer& layer, LayerPlayback& playback, int transition);
    void Pose();
    void PoseLayer(const AnimatorLayer& layer, LayerPlayback& playback);
    AnimatorStateInfo Info(int layer, Playhead playhead) const;

    std::vector<AnimatorId> bools, triggers, ints;
    std::vector<AnimatorLayer> layers;

    std::unordered_map<int, int> values;
    std::vector<LayerPlayback> playbacks;
    std::optional<AnimationRig> rig;
    AnimationRig::Pose pose, destinationPose;
    bool isPosed = false;
};

}
