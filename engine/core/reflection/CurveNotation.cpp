/*
 * Turns the short notations that content uses for curves and gradients into keys, and describes
 * those classes to reflection. A list is first spread into a map from times to values, so lists
 * and maps share one path. For curves that path sorts the entries by time, adds the keys, smooths
 * them, then puts in the jumps and last the written slopes. The order matters, since later steps
 * replace tangents set by earlier ones.
 */
#include "engine/core/reflection/CurveNotation.h"

#include "engine/core/Reflection.h"
#include "engine/core/math/Gradient.h"

namespace Corvane::Engine {
namespace {

/// Turns a list into a map whose keys run evenly from 0 to 1.
Value SpreadEvenly(const Value& list) {
    Value keys = Value::Map(list.location);
    // Five items get the keys 0, 0.25, 0.5, 0.75 and 1. The first is 0 without dividing, since a
    // single item would make the divisor 0.
    for (size_t i = 0; i < list.items.size(); ++i)
        keys.Set(fmt::format("{}", i == 0 ? 0 : float(i) / float(list.items.size() - 1)), list.items[i]);
    return keys;
}

bool ParseCurve(ValueReader& reader, const Value& value, AnimationCurve& curve) {
    if (value.IsNull()) {
        curve = {};
    } else if (const auto number = value.AsNumber()) {
        curve = AnimationCurve::Constant(float(*number));
    } else if (value.IsText()) {
        curve = AnimationCurve({{0, 0}, {.time = 1, .value = 1, .ease = reader.Get<Ease>(value)}});
    } else {
        std::vector<std::optional<float>> slopes;
        curve = ReadKeysByTime(reader, value.IsList() ? SpreadEvenly(value) : value,
                               [&](const Value& entry, Keyframe& key) {
                                   // A list of two is a value and its slope, so `[1, 0]` is a key
                                   // at 1 that arrives and leaves flat. Each entry adds to
                                   // `slopes`, even one without a slope, to keep its indices in
                                   // step with the keys.
                                   const bool hasSlope = entry.IsList() && entry.items.size() == 2;
                                   reader.Read(hasSlope ? entry.items[0] : entry, key.value);
                                   slopes.emplace_back();
                                   if (hasSlope) reader.Read(entry.items[1], slopes.back());
                               });
        for (size_t i = 0; i < slopes.size(); ++i) {
            if (!slopes[i]) continue;
            Keyframe key = curve.Keys()[i];
            key.inTangent = key.outTangent = *slopes[i];
            curve.MoveKey(int(i), key);
        }
    }
    return true;
}

bool ParseGradient(ValueReader& reader, const Value& value, Gradient& gradient) {
    // Starts afresh, so that keys held before don't mix with those read.
    gradient = {};
    if (value.IsText()) gradient.AddKey(0, reader.Get<Color>(value));
    const Value keys = value.IsList() ? SpreadEvenly(value) : value;
    for (const Value& entry : keys.items)
        gradient.AddKey(reader.Get<float>(Value::Text(entry.key, entry.location)), reader.Get<Color>(entry));
    return true;
}

}

AnimationCurve ReadKeysByTime(ValueReader& reader, const Value& keys,
                              FunctionRef<void(const Value& entry, Keyframe& key)> readKey) {
    struct Written {
        const Value* entry;
        std::string arrival;
    };
    // Holds pointers into `keys`, which outlives the call. A multimap keeps both entries of a
    // repeated time, in written order.
    std::multimap<float, Written> byTime;
    AnimationCurve curve;
    for (const Value& entry : keys.items) {
        if (entry.key == "wrap") {
            curve.preWrapMode = curve.postWrapMode = reader.Get(entry, WrapMode::Clamp);
            continue;
        }
        // `0.3 OutBack` splits into the time 0.3 and the arrival `OutBack`; without a space,
        // `substr` takes the whole key as the time.
        const size_t space = entry.key.find(' ');
        const float time = reader.Get<float>(Value::Text(entry.key.substr(0, space), entry.location));
        if (byTime.contains(time)) entry.location.Error("there are two keys at {}", time);
        byTime.insert({time, {&entry, space == entry.key.npos ? "" : entry.key.substr(space + 1)}});
    }

    std::vector<int> steps;
    for (const auto& [time, written] : byTime) {
        Keyframe key{time};
        // Keys are added in order of time, so the present count is the index this one will get.
        if (written.arrival == "Step")
            steps.push_back(int(curve.Keys().size()));
        else if (!written.arrival.empty())
            reader.Read(Value::Text(written.arrival, written.entry->location), key.ease);
        readKey(*written.entry, key);
        curve.AddKey(key);
    }
    curve.SmoothTangents();
    for (const int index : steps) {
        Keyframe key = curve.Keys()[index];
        key.inTangent = Infinity;
        curve.MoveKey(index, key);
    }
    return curve;
}

void Keyframe::Reflect(TypeBuilder<Keyframe>& type) {
    type.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Property(
            "tangentMode", [](const Keyframe& key) { return int(key.ease); },
            [](Keyframe& key, int mode) { key.ease = Ease(mode); })
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Reflect(TypeBuilder<AnimationCurve>& type) {
    // Passes the list through the constructor but takes over only the keys, since assigning the
    // whole curve would replace its wrap modes too.
    const auto setKeys = [](AnimationCurve& curve, const std::vector<Keyframe>& keys) {
        curve.keys = AnimationCurve(keys).keys;
    };
    type.Property("keys", &AnimationCurve::Keys, setKeys)
        .Field("preWrapMode", &AnimationCurve::preWrapMode)
        .Field("postWrapMode", &AnimationCurve::postWrapMode)
        .Parser(ParseCurve);
}

void Gradient::ColorKey::Reflect(TypeBuilder<ColorKey>& type) {
    type.Field("color", &ColorKey::color).Field("time", &ColorKey::time);
}

void Gradient::AlphaKey::Reflect(TypeBuilder<AlphaKey>& type) {
    type.Field("alpha", &AlphaKey::alpha).Field("time", &AlphaKey::time);
}

void Gradient::Reflect(TypeBuilder<Gradient>& type) {
    type.Field("alphaKeys", &Gradient::alphaKeys).Field("colorKeys", &Gradient::colorKeys).Parser(ParseGradient);
}

}
