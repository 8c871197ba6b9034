/*
 * Turns authored maps of keys and of timed method calls into clips and event lists, then checks
 * the lists and raises the events. The Reflect functions register the parsers, and an entry is
 * read through the parser of its own type: its key supplies a name or a time, its value the curves
 * or methods. Member names stay text and are looked up later, on the entry's own target or on the
 * root object that the caller passes. An entry whose object isn't found gets an empty path or
 * method, and its list leaves it out by that mark.
 */
#include "engine/animation/clip/AnimationClip.h"

#include "engine/animation/clip/PropertyBinding.h"
#include "engine/core/Reflection.h"
#include "engine/core/reflection/CurveNotation.h"

namespace Corvane::Engine {
namespace {

// The first letter alone tells a field from an object: lower case or an underscore means a field.
// The cast keeps a byte above 127 from reaching `islower` as a negative number, which would be
// undefined.
bool StartsField(char letter) {
    return std::islower(uint8_t(letter)) || letter == '_';
}

/// Where the object's name ends in "Tin/Lid.rotation.x"; `npos` when there is none.
size_t ObjectNameEnd(std::string_view text) {
    // A text that begins like a field belongs to the animated object itself, so "scale.x" isn't
    // split.
    if (text.empty() || StartsField(text.front())) return text.npos;
    // Only a dot before the start of a field counts, so "Mr.Fox.scale" splits at 6 and not at 2.
    // The bounds rule out an empty object name and a trailing dot.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '.' && StartsField(text[i + 1])) return i;
    }
    return text.npos;
}

/// Reads the object that `text` names up to `split`, and gives the rest.
std::string ReadTarget(ValueReader& reader, const Value& text, size_t split, Ref<Object>& target) {
    // Without a split `target` stays unset, which later stands for the root object.
    if (split == text.text.npos) return text.text;
    reader.Read(Value::Text(text.text.substr(0, split), text.location), target);
    // Empty text tells the caller that no object was found. Returning the member's name would make
    // it look like one of the root's.
    return target ? text.text.substr(split + 1) : "";
}

bool IsBool(const Value& value) {
    return value.text == "true" || value.text == "false";
}

// Gives one key's value as a float for each channel: a bool as 0 or 1, a colour as four numbers,
// anything else as the numbers listed.
std::vector<float> ReadChannels(ValueReader& reader, const Value& value) {
    if (IsBool(value)) return {reader.Get<bool>(value) ? 1.0f : 0.0f};
    const Value& first = value.IsList() && !value.items.empty() ? value.items[0] : value;
    if (!first.text.starts_with('#') && !value.IsNull()) return reader.Get<std::vector<float>>(value);
    Color color;
    reader.Read(value, color);
    return {color.r, color.g, color.b, color.a};
}

/// Spells out what the notation leaves unsaid: a lone value is one key, and bools jump.
Value AsKeys(const Value& value) {
    Value keys = value.IsMap() ? value : Value::Map(value.location);
    if (!value.IsMap()) keys.Set("0", value);
    for (Value& key : keys.items) {
        // A space means that the key already names its easing, which is kept; a plain "0.3"
        // becomes "0.3 Step".
        if (IsBool(key) && key.key.find(' ') == key.key.npos) key.key += " Step";
    }
    return keys;
}

// Reads all the keys once for each channel. The first key with more than one number sets the
// channel count during the first pass, and the loop then runs on to it: {0: 1, 0.5: [1, 2, 3]}
// grows from one channel to three, with curves from 1 to 1, 2 and 3. There is at least one curve
// in the result, which `AnimationClip::End` relies on.
std::vector<AnimationCurve> ReadCurves(ValueReader& reader, const Value& value) {
    const Value keys = AsKeys(value);
    std::vector<AnimationCurve> curves;
    for (size_t channel = 0, channels = 1; channel < channels; ++channel) {
        curves.push_back(ReadKeysByTime(reader, keys, [&](const Value& entry, Keyframe& key) {
            const std::vector<float> numbers = ReadChannels(reader, entry);
            if (channels == 1) channels = std::max(numbers.size(), channels);
            // A lone number serves every channel. An empty list matches neither count, so the
            // index below can't wrap around. The error is kept to the first pass, or each channel
            // would repeat it.
            if (numbers.size() == 1 || numbers.size() == channels)
                key.value = numbers[std::min(channel, numbers.size() - 1)];
            else if (channel == 0)
                entry.location.Error("expected 1 or {} numbers, found {}", channels, numbers.size());
        }));
    }
    return curves;
}

bool ParseProperty(ValueReader& reader, const Value& value, AnimatedProperty& property) {
    Value name = Value::Text(value.key, value.location);
    // The sign has to come off before the name is split, or it would end up in the path:
    // "Lid.scale+" gives Add, the target Lid and the path "scale".
    if (name.text.ends_with('+')) property.mode = AnimatedProperty::Mode::Add;
    if (name.text.ends_with('*')) property.mode = AnimatedProperty::Mode::Multiply;
    if (property.mode != AnimatedProperty::Mode::Replace) name.text.pop_back();

    property.path = ReadTarget(reader, name, ObjectNameEnd(name.text), property.target);
    property.curves = std::make_shared<std::vector<AnimationCurve>>(ReadCurves(reader, value));
    property.location = value.location;
    return true;
}

bool ParseClip(ValueReader& reader, const Value& value, AnimationClip& clip) {
    if (!value.IsMap() && !value.IsNull()) {
        value.location.Error("expected a map such as {{Lid.scale: {{0: 0, 0.3: 1}}}}");
        return true;
    }
    // Reading again replaces the old properties, and null gives an empty clip. A value of the
    // wrong type has returned above and leaves the clip as it was.
    clip = {};
    for (const Value& entry : value.items) reader.Read(entry, clip.properties.emplace_back());
    // An unknown object has been reported already.
    std::erase_if(clip.properties, [](const AnimatedProperty& property) { return property.path.empty(); });
    return true;
}

bool ParseEvent(ValueReader& reader, const Value& value, AnimationEvent& event) {
    const Value name = Value::Text(reader.Get<std::string>(value), value.location);
    // Splits at the last dot, because `ObjectNameEnd` looks for a lower-case member and would find
    // none in "Knife.OnCut".
    event.method = ReadTarget(reader, name, name.text.rfind('.'), event.target);
    event.location = value.location;
    return true;
}

bool ParseEvents(ValueReader& reader, const Value& value, AnimationEvents& list) {
    if (!value.IsMap() && !value.IsNull()) {
        value.location.Error("expected methods by time, such as {{0.5: Knife.OnCut}}");
        return true;
    }
    list = {};
    for (const Value& entry : value.items) {
        const float time = reader.Get<float>(Value::Text(entry.key, entry.location));
        for (AnimationEvent& event : reader.Get<std::vector<AnimationEvent>>(entry)) {
            if (event.method.empty()) continue;
            // `ParseEvent` sees only the name, so the time is filled in here from the key that the
            // events share.
            event.time = time;
            // An event goes after those of the same time, so {0.5: [A, B], 0.2: C} is kept as C,
            // A, B. `End` takes the last event's time and needs this order.
            list.events.insert(std::ranges::upper_bound(list.events, time, {}, &AnimationEvent::time), event);
        }
    }
    return true;
}

}

void AnimatedProperty::Reflect(TypeBuilder<AnimatedProperty>& type) {
    type.Field("target", &AnimatedProperty::target).Parser(ParseProperty);
}

void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& type) {
    type.Field("target", &AnimationEvent::target).Parser(ParseEvent);
}

void AnimationEvents::Reflect(TypeBuilder<AnimationEvents>& type) {
    type.Field("events", &AnimationEvents::events).Parser(ParseEvents);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& type) {
    type.Field("properties", &AnimationClip::properties).Parser(ParseClip);
}

void AnimationEvents::Raise(const Ref<Object>& root, float from, float to) const {
    for (const AnimationEvent& event : events) {
        // A target that was set but is gone is skipped. Testing the reference alone would call the
        // root's method in its place.
        const Ref<Object>& target = event.target.WasSet() ? event.target : root;
        if (target && event.time >= from && event.time < to)
            Log::Guarded(event.method, [&] { FindMethod(target, event.method)(); });
    }
}

void AnimationEvents::Check(const Ref<Object>& root) const {
    for (const AnimationEvent& event : events) {
        try {
            // The lookup is the whole check: it throws for an unknown name, and the function it
            // returns isn't called.
            FindMethod(event.target.WasSet() ? event.target : root, event.method);
        } catch (const std::exception& error) {
            event.location.Error("{}", error.what());
        }
    }
}

float AnimationClip::End() const {
    float end = 0;
    // The curves of one property are made from the same keys, so the first one's end stands for
    // all.
    for (const AnimatedProperty& property : properties) end = std::max(end, property.curves->front().EndTime());
    return end;
}

void AnimationClip::Check(const Ref<Object>& root) const {
    for (const AnimatedProperty& property : properties) {
        try {
            // The count is that of the path, so "rotation.x" wants one number although the whole
            // rotation has more. A single curve fits any count.
            const int wanted =
                PropertyBinding::Find(property.target.WasSet() ? property.target : root, property.path).channelCount;
            const int given = int(property.curves->size());
            if (given != 1 && given != wanted)
                property.location.Error("'{}' takes {} numbers, not {}", property.path, wanted, given);
        } catch (const std::exception& error) {
            property.location.Error("{}", error.what());
        }
    }
}

}
