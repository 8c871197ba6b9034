/*
 * Works out how loud a group is through its chain of parents, and reads and sets levels by
 * parameter name.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/reflection/Validation.h"

namespace Corvane::Engine {

void AudioGroup::Reflect(TypeBuilder<AudioGroup>& type) {
    type.Base<Asset>()
        .Field("parent", &AudioGroup::parent)
        .Field("volumeDb", &AudioGroup::volumeDb)
        .Field("parameter", &AudioGroup::parameter);
}

// Factors multiply up the tree: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01. A silent
// group gives 0 without asking its parents.
float AudioGroup::Gain() const {
    return volumeDb > SilentDb ? std::pow(10.0f, volumeDb / 20) * (parent ? parent->Gain() : 1) : 0;
}

void AudioGroup::OnValidate(Validation& validation) {
    constexpr int DeepestTree = 32;
    // The count stops at 33, since a circle would never end, here or in `Gain`. Up to 32 parents
    // pass.
    int depth = 0;
    for (Ref<AudioGroup> group = parent; group && depth <= DeepestTree; group = group->parent) ++depth;
    validation.Expect(depth <= DeepestTree, "its parents go round in a circle");
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& type) {
    type.Base<Asset>().Field("groups", &AudioMixer::groups).Required();
}

std::optional<float> AudioMixer::GetLevel(std::string_view parameter) const {
    for (const Ref<AudioGroup>& group : groups) {
        if (group->parameter == parameter) return group->volumeDb;
    }
    return std::nullopt;
}

void AudioMixer::SetLevel(std::string_view parameter, float decibels) {
    for (const Ref<AudioGroup>& group : groups) {
        if (group->parameter == parameter) group->volumeDb = decibels;
    }
}

}
