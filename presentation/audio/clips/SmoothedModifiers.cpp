/*
 * Multiplies the factors of several modifiers into one number. `Set` starts a linear glide to a
 * new target, `Advance` moves the glides on, and `Product` reads them as they stand.
 */
#include "presentation/audio/clips/SmoothedModifiers.h"

#include "engine/core/Math.h"

namespace Corvane::Framework {

float SmoothedModifiers::ModifierValues::Current() const {
    return targetTime == 0 ? targetValue : Lerp(startValue, targetValue, time / targetTime);
}

// An unchanged target leaves a running glide alone. A new one starts from the current value: a
// glide from 1 to 2, redirected halfway, goes on from 1.5.
void SmoothedModifiers::Set(const Ref<AudioPlayableModifier>& modifier, float target, float smoothTime) {
    const auto entry = std::ranges::find(entries, modifier, &ModifierValues::modifier);
    if (entry == entries.end()) {
        entries.push_back({modifier, target, target, smoothTime, smoothTime});
    } else if (std::abs(target - entry->targetValue) > std::numeric_limits<float>::denorm_min()) {
        *entry = {modifier, entry->Current(), target, 0, smoothTime};
    }
}

void SmoothedModifiers::Advance(float seconds) {
    for (ModifierValues& entry : entries) entry.time = std::min(entry.time + seconds, entry.targetTime);
}

float SmoothedModifiers::Product() const {
    float product = 1;
    for (const ModifierValues& entry : entries) product *= entry.Current();
    return product;
}

}
