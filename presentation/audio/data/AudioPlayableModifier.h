#pragma once

#include "framework/core/enums/Enum.h"
#include "generated/AudioPlayableModifiers.h"

namespace Corvane::Framework {

/// Names a quantity that gameplay feeds into playing sounds.
class AudioPlayableModifier : public EnumItem, public AudioPlayableModifiersAccessors<AudioPlayableModifier> {};

class AudioPlayableModifiers : public Enum<AudioPlayableModifier> {
public:
    static void Reflect(TypeBuilder<AudioPlayableModifiers>& type);

    static Ref<AudioPlayableModifiers> DefaultModifiers();

private:
    void OnLoad() override;

    bool isDefaultList = false;
};

enum class AudioModifierMappedProperty { Pitch, Volume, RandomizedLoopDelay };

/// Turns a modifier's value into a factor on one property of a sound.
struct AudioMappedModifier {
    static void Reflect(TypeBuilder<AudioMappedModifier>& type);

    Ref<AudioPlayableModifier> modifier;
    float sourceRangeStart = 0, sourceRangeEnd = 1;
    AudioModifierMappedProperty mappedProperty = AudioModifierMappedProperty::Pitch;
    float targetRangeStart = 1, targetRangeEnd = 1;
    /// Seconds of game time that the factor takes to follow a change.
    float smoothTime = 0;

    float SourceRangeMin() const { return std::min(sourceRangeStart, sourceRangeEnd); }
    float SourceRangeMax() const { return std::max(sourceRangeStart, sourceRangeEnd); }
    /// A value beyond the source range counts as its nearer end.
    float MapValue(float value) const;
};

}
