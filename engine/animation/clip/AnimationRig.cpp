/*
 * Binds clips to live values, samples them into poses and writes a pose back. Each distinct value
 * has one slot, and the slots, the rest pose and the poses passed in share the same indices, so a
 * pose copied before a later Add may be too short. Sample and Blend change only the pose they are
 * given; Apply is the step that touches objects.
 */
#include "engine/animation/clip/AnimationRig.h"

#include "engine/core/AppStatic.h"

#include <map>

namespace Corvane::Engine {
namespace {

/// Shared by all rigs, so that a second timeline doesn't take the pose that the first one left for the rest pose.
class RestValues {
public:
    Vector4 Of(const PropertyBinding& binding) {
        // Values of destroyed objects are swept out when the map reaches the limit, which then
        // becomes twice what is left plus 64: 10 left give 84. This keeps sweeps rare as the map
        // grows.
        if (values.size() >= sweepAt) {
            std::erase_if(values, [](const auto& entry) { return !entry.first.first; });
            sweepAt = 2 * values.size() + 64;
        }
        const auto [entry, isNew] = values.try_emplace({binding.holder, binding.name});
        Vector4& value = entry->second;
        if (!isNew) return value;
        value = binding.get();
        // Takes each angle the shorter way round, 350 as -10, so that Add and Multiply work on the
        // small number.
        for (int axis = 0; binding.isRotation && axis < 3; ++axis) value[axis] = DeltaAngle(0, value[axis]);
        return value;
    }

private:
    std::map<std::pair<Ref<Object>, std::string>, Vector4> values;
    size_t sweepAt = 0;
};

}

int AnimationRig::Add(const AnimationClip& clip, const Ref<Object>& root) {
    std::vector<Link>& links = clips.emplace_back();
    for (const AnimatedProperty& property : clip.properties) {
        const Ref<Object>& target = property.target.WasSet() ? property.target : root;
        if (!target) continue;
        // A property that can't be bound is logged and left out, while the others of the clip
        // still work.
        Log::Guarded("an animation", [&] {
            const PropertyBinding binding = PropertyBinding::Find(target, property.path);
            const size_t slot = SlotFor(binding);
            std::fill_n(slots[slot].isDriven.begin() + binding.firstChannel, binding.channelCount, true);
            links.push_back({slot, binding.firstChannel, binding.channelCount, property.mode, property.curves});
        });
    }
    return int(clips.size()) - 1;
}

size_t AnimationRig::SlotFor(const PropertyBinding& binding) {
    for (size_t i = 0; i < slots.size(); ++i) {
        // Channels aren't compared, so "scale.x" and "scale.y" meet in one slot. Each link
        // therefore carries its own channels.
        if (slots[i].binding.holder == binding.holder && slots[i].binding.name == binding.name) return i;
    }
    // Reading the rest value comes first: if it throws, neither list has grown and their indices
    // still agree.
    rest.push_back(Singleton<RestValues>().Of(binding));
    slots.push_back({binding});
    return slots.size() - 1;
}

void AnimationRig::Sample(int clip, float time, Pose& pose) const {
    for (const Link& link : clips[clip]) {
        float keyed = 0;
        for (int i = 0; i < link.channelCount; ++i) {
            // Past the last curve `keyed` keeps its number, so a single curve adding 0.5 turns (1,
            // 2, 3) into (1.5, 2.5, 3.5).
            if (i < int(link.curves->size())) keyed = (*link.curves)[i].Evaluate(time);
            float& value = pose[link.slot][link.firstChannel + i];
            switch (link.mode) {
            case AnimatedProperty::Mode::Replace: value = keyed; break;
            case AnimatedProperty::Mode::Add: value += keyed; break;
            case AnimatedProperty::Mode::Multiply: value *= keyed; break;
            }
        }
    }
}

void AnimationRig::Blend(Pose& pose, const Pose& other, float weight) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        Vector4 way = other[i] - pose[i];
        for (int axis = 0; slots[i].binding.isRotation && axis < 3; ++axis) way[axis] = DeltaAngle(0, way[axis]);
        // From 350 to 10 the way is 20, so half the weight gives 360. Full weight copies the other
        // pose, because the sum would be 370.
        pose[i] = weight >= 1 ? other[i] : pose[i] + way * weight;
    }
}

void AnimationRig::Apply(const Pose& pose, Write write) {
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        // `written` is empty before the first write, so that one goes through even when only
        // changes are asked for.
        if (!slot.binding.holder || (write == Write::Changes && slot.written == pose[i])) continue;
        Vector4 value = pose[i];
        // Keeps the pose's own value, before live channels are mixed in, because the next call
        // compares it with a pose.
        slot.written = value;
        // Euler angles don't read back as they were written, so a rotation's other axes stay at rest.
        if (!slot.binding.isRotation) {
            const Vector4 current = slot.binding.get();
            for (int channel = 0; channel < 4; ++channel) {
                if (!slot.isDriven[channel]) value[channel] = current[channel];
            }
            if (value == current) continue;
        }
        slot.binding.set(value);
    }
}

}
