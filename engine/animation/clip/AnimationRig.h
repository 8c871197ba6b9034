#pragma once

#include "engine/animation/clip/AnimationClip.h"
#include "engine/animation/clip/PropertyBinding.h"

namespace Corvane::Engine {

/// The live values that a set of clips drives. Clips are sampled into poses, which can be blended and then written.
class AnimationRig {
public:
    /// One entry for each value.
    using Pose = std::vector<Vector4>;
    enum class Write { Changes, Everything };

    /// Binds a clip and returns the number to sample it by. Values whose object is gone are left out.
    int Add(const AnimationClip& clip, const Ref<Object>& root);

    /// What each value was when anything first animated it.
    const Pose& RestPose() const { return rest; }
    /// Applies the clip's keys at `time` on top of `pose`.
    void Sample(int clip, float time, Pose& pose) const;
    /// Moves `pose` towards `other`; angles go the shorter way.
    void Blend(Pose& pose, const Pose& other, float weight) const;
    void Apply(const Pose& pose, Write write);

private:
    struct Slot {
        PropertyBinding binding;
        std::array<bool, 4> isDriven{};
        std::optional<Vector4> written;
    };
    struct Link {
        size_t slot;
        int firstChannel;
        int channelCount;
        AnimatedProperty::Mode mode;
        std::shared_ptr<const std::vector<AnimationCurve>> curves;
    };

    size_t SlotFor(const PropertyBinding& binding);

    std::vector<Slot> slots;
    Pose rest;
    std::vector<std::vector<Link>> clips;
};

}
