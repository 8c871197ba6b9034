#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Corvane::Framework {

class AudioPlayableModifier;

/// The factors that modifiers put on one property of a play, each gliding towards its latest value.
class SmoothedModifiers {
public:
    /// A modifier's first value takes effect at once.
    void Set(const Ref<AudioPlayableModifier>& modifier, float target, float smoothTime);
    void Advance(float seconds);
    /// 1 when there are none.
    float Product() const;

private:
    struct ModifierValues {
        Ref<AudioPlayableModifier> modifier;
        float startValue, targetValue, time, targetTime;

        float Current() const;
    };

    std::vector<ModifierValues> entries;
};

}
