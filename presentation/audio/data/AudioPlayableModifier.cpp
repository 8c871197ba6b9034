/*
 * Converts the values that gameplay sets into factors on a sound, and keeps track of the default
 * list of modifiers. `DefaultModifiers` loads the lists when none is registered, and each list
 * flagged as default registers itself in `OnLoad`.
 */
#include "presentation/audio/data/AudioPlayableModifier.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"

namespace Corvane::Framework {
namespace {

AppStatic<Ref<AudioPlayableModifiers>> defaultModifiers;

}

void AudioPlayableModifiers::Reflect(TypeBuilder<AudioPlayableModifiers>& type) {
    type.Base<Enum<AudioPlayableModifier>>().Field("isDefaultList", &AudioPlayableModifiers::isDefaultList);
}

Ref<AudioPlayableModifiers> AudioPlayableModifiers::DefaultModifiers() {
    if (!*defaultModifiers) Assets::LoadAll<AudioPlayableModifiers>();
    return *defaultModifiers;
}

void AudioPlayableModifiers::OnLoad() {
    Enum::OnLoad();
    if (!isDefaultList) return;
    // A second default list is logged as an error but still replaces the first.
    if (*defaultModifiers && *defaultModifiers != this) {
        Log::Error("Multiple modifiers list are set to default. There should only be one default");
    }
    *defaultModifiers = this;
}

void AudioMappedModifier::Reflect(TypeBuilder<AudioMappedModifier>& type) {
    type.Field("modifier", &AudioMappedModifier::modifier)
        .Required()
        .Field("sourceRangeStart", &AudioMappedModifier::sourceRangeStart)
        .Field("sourceRangeEnd", &AudioMappedModifier::sourceRangeEnd)
        .Field("mappedProperty", &AudioMappedModifier::mappedProperty)
        .Field("targetRangeStart", &AudioMappedModifier::targetRangeStart)
        .Field("targetRangeEnd", &AudioMappedModifier::targetRangeEnd)
        .Field("smoothTime", &AudioMappedModifier::smoothTime);
}

float AudioMappedModifier::MapValue(float value) const {
    // An empty source range gives no position to map, so each value yields the start of the target
    // range.
    if (sourceRangeEnd == sourceRangeStart) {
        Log::Warning("Mapped modifier {} start and end source range values are the same, which results in the modifier "
                     "having no effect.",
                     modifier->Name());
        return targetRangeStart;
    }
    // With a source range of 0 to 10 and a target range of 0.5 to 1.5, a value of 4 lies at 0.4
    // and gives 0.9. A reversed source range works too.
    return Lerp(targetRangeStart, targetRangeEnd, InverseLerp(sourceRangeStart, sourceRangeEnd, value));
}

}
