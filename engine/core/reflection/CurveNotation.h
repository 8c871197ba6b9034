#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/math/AnimationCurve.h"

namespace Corvane::Engine {

class ValueReader;
struct Value;

/// Reads keys by time, such as `{0: 0, 0.3 OutBack: 1, 0.5 Step: 0, wrap: Loop}`. The word after a time says how the
/// curve arrives there: by an ease, by a jump (`Step`), or without one smoothly. `readKey` is given each entry in order
/// of time, and a key that lacks only its value.
AnimationCurve ReadKeysByTime(ValueReader& reader, const Value& keys,
                              FunctionRef<void(const Value& entry, Keyframe& key)> readKey);

}
