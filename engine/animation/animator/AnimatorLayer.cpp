/*
 * Turns content into an animator's layers, states and transitions. ParseLayer prepares the map and
 * reads its fields, which brings each state to ParseState and each transition line to
 * TransitionParser. The small lookups at the end serve playback: whether a condition holds, and
 * where a state stands in its layer.
 */
#include "engine/animation/animator/AnimatorLayer.h"

#include "engine/core/Reflection.h"

#include <sstream>

namespace Corvane::Engine {
namespace {

/// So that a state that only holds a pose still has a normalised time.
constexpr float ShortestState = 0.01f;

bool ParseState(ValueReader& reader, const Value& value, AnimatorState& state) {
    Value keys = value;
    // The name is the state's key in the layer's map, not a field within it.
    state.name = value.key;
    state.loop = reader.Get(keys.Take("loop"), false);
    state.events = reader.Get<AnimationEvents>(keys.Take("events"));
    const Value length = keys.Take("length");
    // Loop, events and length have been taken out by now, so what is left is the clip alone.
    reader.Read(keys, state.clip);
    // Needs the clip and events read first, as they give the default: a clip ending at 0.5 with an
    // event at 0.8 makes 0.8. A written length wins even if it is shorter, and anything below 0.01
    // becomes 0.01.
    state.length = std::max(reader.Get(length, std::max(state.clip.End(), state.events.End())), ShortestState);
    return true;
}

// Reads a transition line word by word from left to right. Words are split at whitespace, so signs
// need spaces around them, while alternative sources such as "Idle|Tired" must be written without
// any.
class TransitionParser {
public:
    TransitionParser(ValueReader& reader, const Value& line) : reader(reader), location(line.location) {
        std::istringstream stream(line.text);
        for (std::string word; stream >> word;) words.push_back(word);
    }

    /// False when the line is malformed.
    bool Parse(AnimatorTransition& transition) {
        if (!Accept("Any")) {
            std::istringstream sources(Next());
            for (std::string name; std::getline(sources, name, '|');) transition.from.push_back(name);
        }
        if (!Accept("->")) return false;
        transition.to = Next();
        if (Accept("if")) {
            do transition.conditions.push_back(Condition());
            while (Accept("and"));
        }
        // Set before "at" is read, so a written time still wins. With conditions and no "at", the
        // exit time stays 0 and the transition may begin at once.
        if (transition.conditions.empty()) transition.exitTime = 1;
        if (Accept("at")) transition.exitTime = Accept("end") ? 1 : Number<float>();
        if (Accept("in")) transition.duration = Number<float>();
        // Leftover words make the line malformed, as when "in" comes before "at". So does a line
        // that stops short: "Idle ->" has two words, but asking for the destination moves the
        // position to 3.
        return next == words.size();
    }

private:
    // "not Locked" becomes Locked == 0, "Size > 1" keeps its sign and number, and a bare "Start"
    // takes the default test, Start != 0.
    AnimatorCondition Condition() {
        using Test = AnimatorCondition::Test;
        if (Accept("not")) return {Next(), Test::Equal, 0};
        const std::string parameter = Next();
        const std::pair<const char*, Test> signs[] = {
            {"==", Test::Equal}, {"!=", Test::NotEqual}, {">", Test::Greater}, {"<", Test::Less}};
        for (const auto& [sign, test] : signs) {
            if (Accept(sign)) return {parameter, test, Number<int>()};
        }
        return {parameter};
    }

    bool Accept(std::string_view word) {
        const bool matches = next < words.size() && words[next] == word;
        if (matches) ++next;
        return matches;
    }
    // Moves on even past the last word, which is how Parse notices that one was lacking.
    std::string Next() { return next++ < words.size() ? words[next - 1] : ""; }
    template <class T> T Number() { return reader.Get<T>(Value::Text(Next(), location)); }

    ValueReader& reader;
    SourceLocation location;
    std::vector<std::string> words;
    size_t next = 0;
};

bool ParseTransition(ValueReader& reader, const Value& value, AnimatorTransition& transition) {
    // The hash covers the whole line as written, not just the state names, so editing the line
    // changes it. The other members start from their defaults.
    transition = {.nameHash = AnimatorId::HashOf(value.text), .location = value.location};
    if (!TransitionParser(reader, value).Parse(transition))
        value.location.Error("expected 'From -> To if Condition at 0.8 in 0.2', found '{}'", value.text);
    return true;
}

bool ParseLayer(ValueReader& reader, const Value& value, AnimatorLayer& layer) {
    // The states are written as a map, whose order matters.
    Value fields = value;
    // Only the kind changes: the entries keep their keys, from which ParseState takes the names.
    if (Value* states = fields.Find("states"); states && states->IsMap()) states->kind = Value::Kind::List;
    reader.ReadFields(fields, layer);
    return true;
}

}

void AnimatorId::Reflect(TypeBuilder<AnimatorId>& type) {
    // Assigns a whole new id, so that the hash is worked out again along with the name.
    type.Property("name", &AnimatorId::Name, [](AnimatorId& id, const std::string& name) { id = name; }).Shorthand();
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& type) {
    type.Field("clip", &AnimatorState::clip).Field("events", &AnimatorState::events).Parser(ParseState);
}

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& type) {
    type.Parser(ParseTransition);
}

void AnimatorLayer::Reflect(TypeBuilder<AnimatorLayer>& type) {
    type.Field("states", &AnimatorLayer::states)
        .Field("transitions", &AnimatorLayer::transitions)
        .Field("weight", &AnimatorLayer::weight)
        .Parser(ParseLayer);
}

bool AnimatorCondition::HoldsFor(int value) const {
    switch (test) {
    case Test::Equal: return value == operand;
    case Test::NotEqual: return value != operand;
    case Test::Greater: return value > operand;
    case Test::Less: return value < operand;
    }
    return false;
}

int AnimatorLayer::IndexOf(const AnimatorId& state) const {
    // Ids compare by hash, so this doesn't compare the text of the names.
    const auto found = std::ranges::find(states, state, &AnimatorState::name);
    return found == states.end() ? -1 : int(found - states.begin());
}

}
