/*
 * Loads and checks an animator, stores its parameters, and answers questions about its states and
 * transitions. The setters write to one map of integers keyed by name hash, which transitions read
 * back through GetInteger. Each layer has a playback at the same index holding its playheads; the
 * queries read these, and the per-frame advance moves them.
 */
#include "engine/animation/animator/Animator.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {
namespace {

bool Contains(const std::vector<AnimatorId>& ids, const AnimatorId& id) {
    return std::ranges::find(ids, id) != ids.end();
}

/// The first layer is written inline, and `layers` lists those after it.
bool ParseAnimator(ValueReader& reader, const Value& value, Animator& animator) {
    Value fields = value;
    Value first = Value::Map(value.location);
    // Moved out of the animator's own map, because the animator registers no fields by these
    // names; they belong to its first layer.
    for (const char* key : {"states", "transitions"}) first.Set(key, fields.Take(key));

    const Value others = fields.Take("layers");
    // A single layer may be written as a plain map instead of a list of one.
    Value layers = others.IsMap() ? Value::List({others}) : Value::List(others.items);
    // The inline layer always gets index 0, so with two entries under "layers" the animator has
    // three, and those two are layers 1 and 2.
    layers.items.insert(layers.items.begin(), first);
    fields.Set("layers", layers);
    reader.ReadFields(fields, animator);
    return true;
}

}

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Base<Animated>()
        .Field("bools", &Animator::bools)
        .Field("triggers", &Animator::triggers)
        .Field("ints", &Animator::ints)
        .Field("layers", &Animator::layers)
        .Parser(ParseAnimator);
}

void Animator::OnAfterLoad() {
    // Sizes the playbacks to match the layers, which the frame advance and the queries rely on
    // when they index both.
    playbacks.assign(layers.size(), {});
}

void Animator::OnValidate(Validation&) {
    std::vector<std::string> parameterNames;
    for (const auto* declared : {&bools, &triggers, &ints}) {
        for (const AnimatorId& parameter : *declared) parameterNames.push_back(parameter.Name());
    }
    for (const AnimatorLayer& layer : layers) {
        // Collected afresh for each layer, since a transition can only lead to a state of its own
        // layer.
        std::vector<std::string> stateNames;
        for (const AnimatorState& state : layer.states) {
            stateNames.push_back(state.name.Name());
            state.clip.Check(Owner());
            state.events.Check(Owner());
        }
        for (const AnimatorTransition& transition : layer.transitions) {
            const auto expect = [&](const char* kind, const AnimatorId& id, const std::vector<std::string>& names) {
                if (std::ranges::find(names, id.Name()) != names.end()) return;
                // Reported at the transition's own line in the content, with a suggestion drawn
                // from the known names.
                transition.location.Error("there is no {} '{}'.{}", kind, id.Name(), Suggestion(id.Name(), names));
            };
            for (const AnimatorId& source : transition.from) expect("state", source, stateNames);
            expect("state", transition.to, stateNames);
            for (const AnimatorCondition& condition : transition.conditions)
                expect("parameter", condition.parameter, parameterNames);
        }
    }
}

void Animator::OnDisable() {
    // Only triggers are erased, so bools and integers keep their values for the next time it is
    // enabled.
    for (const AnimatorId& trigger : triggers) values.erase(trigger.Hash());
    for (LayerPlayback& playback : playbacks) {
        playback.current = {0};
        playback.next = {};
        // The transition time and the interrupted pose can stay as they are: they are read only
        // during a transition, and beginning one sets both.
        playback.transition = -1;
    }
    // Makes the next pose write every value rather than only the changes since the last one.
    isPosed = false;
}

void Animator::Set(const std::vector<AnimatorId>& declared, std::string_view kind, const AnimatorId& parameter,
                   int value) {
    // The name must be declared under this very kind: SetBool on a declared integer warns and
    // changes nothing.
    if (!Contains(declared, parameter)) return Log::Warning("{} has no {} '{}'", Describe(), kind, parameter.Name());
    values[parameter.Hash()] = value;
}

void Animator::SetBool(const AnimatorId& parameter, bool value) {
    Set(bools, "bool", parameter, value);
}

void Animator::SetInteger(const AnimatorId& parameter, int value) {
    Set(ints, "integer", parameter, value);
}

void Animator::SetTrigger(const AnimatorId& parameter) {
    Set(triggers, "trigger", parameter, 1);
}

void Animator::ResetTrigger(const AnimatorId& parameter) {
    Set(triggers, "trigger", parameter, 0);
}

int Animator::GetInteger(const AnimatorId& parameter) const {
    const auto found = values.find(parameter.Hash());
    // A parameter that hasn't been set reads as 0, which makes a bool false and a trigger unset.
    // ResetTrigger storing 0 therefore amounts to the same as no entry.
    return found == values.end() ? 0 : found->second;
}

bool Animator::HasParameter(const AnimatorId& parameter) const {
    return Contains(bools, parameter) || Contains(triggers, parameter) || Contains(ints, parameter);
}

bool Animator::HasState(const AnimatorId& state) const {
    return std::ranges::any_of(layers, [&](const AnimatorLayer& layer) { return layer.IndexOf(state) >= 0; });
}

AnimatorStateInfo Animator::Info(int layer, Playhead playhead) const {
    const auto& states = layers.at(layer).states;
    // A layer without states still has a playhead at state 0, so the list must be checked as well
    // as the index.
    if (playhead.state < 0 || states.empty()) return {};
    const AnimatorState& state = states[playhead.state];
    // The playhead isn't wrapped: 1.25 seconds into a state of 0.5 gives 2.5, two full loops and a
    // half. The parser keeps the length above 0.
    return {state.name.Hash(), playhead.time / state.length, state.loop};
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    return Info(layer, playbacks.at(layer).current);
}

AnimatorStateInfo Animator::NextState(int layer) const {
    return Info(layer, playbacks.at(layer).next);
}

AnimatorTransitionInfo Animator::CurrentTransition(int layer) const {
    const LayerPlayback& playback = playbacks.at(layer);
    if (playback.transition < 0) return {};
    const AnimatorTransition& transition = layers[layer].transitions[playback.transition];
    // In the frame in which a transition ends, its index is still set but the next state is
    // already cleared, so this reports 1. The division is only reached with a duration above 0,
    // since shorter ones finish as they begin.
    return {transition.nameHash, IsInTransition(layer) ? playback.transitionTime / transition.duration : 1};
}

bool Animator::IsInTransition(int layer) const {
    return playbacks.at(layer).next.state >= 0;
}

}
