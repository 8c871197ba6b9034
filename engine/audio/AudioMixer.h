#pragma once

#include "engine/assets/Asset.h"

namespace Corvane::Engine {

/// A fader that sources are routed through, on their way to its parent's.
class AudioGroup : public Asset {
public:
    static void Reflect(TypeBuilder<AudioGroup>& type);

    /// At or below this level a group is silent.
    static constexpr float SilentDb = -80;

    Ref<AudioGroup> parent;
    float volumeDb = 0;
    /// The name under which the mixer exposes `volumeDb`.
    std::string parameter;

    /// The factor on the amplitude from here to the output.
    float Gain() const;

private:
    void OnValidate(Validation& validation) override;
};

/// A tree of groups, whose levels are read and written by the names they expose.
class AudioMixer : public Asset {
public:
    static void Reflect(TypeBuilder<AudioMixer>& type);

    std::vector<Ref<AudioGroup>> groups;

    /// In decibels; nothing when no group exposes the parameter.
    std::optional<float> GetLevel(std::string_view parameter) const;
    /// Does nothing when no group exposes the parameter.
    void SetLevel(std::string_view parameter, float decibels);
};

}
