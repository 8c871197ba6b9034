#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/reflection/Value.h"

namespace Corvane::Engine {

/// The keys of one value: `Lid.rotation.x: {0: 0, 0.3 OutBack: 70}`.
struct AnimatedProperty {
    /// What the keys do to the value at rest. Content writes `+` or `*` after the name.
    enum class Mode { Replace, Add, Multiply };

    static void Reflect(TypeBuilder<AnimatedProperty>& type);

    /// Never set for a value of the animated object itself.
    Ref<Object> target;
    std::string path;
    Mode mode = Mode::Replace;
    /// One curve for each channel, or a single one for all. Clones share them.
    std::shared_ptr<const std::vector<AnimationCurve>> curves;
    SourceLocation location;
};

/// A call to a reflected method at a time.
struct AnimationEvent {
    static void Reflect(TypeBuilder<AnimationEvent>& type);

    float time = 0;
    /// Never set for a method of the animated object itself.
    Ref<Object> target;
    std::string method;
    SourceLocation location;
};

/// `{0.2: Knife.OnCut, 0.5: [Crumbs.Play, OnDone]}`
struct AnimationEvents {
    static void Reflect(TypeBuilder<AnimationEvents>& type);

    /// The time of the last event.
    float End() const { return events.empty() ? 0 : events.back().time; }
    /// Calls those at `from` or later and before `to`, logging what they throw.
    void Raise(const Ref<Object>& root, float from, float to) const;
    void Check(const Ref<Object>& root) const;

    /// In order of time.
    std::vector<AnimationEvent> events;
};

/// Values keyed over time. In content, a map from what is animated to its keys; see docs/animation.md.
struct AnimationClip {
    static void Reflect(TypeBuilder<AnimationClip>& type);

    /// The time of the last key.
    float End() const;
    /// Logs an error for each name that means nothing.
    void Check(const Ref<Object>& root) const;

    std::vector<AnimatedProperty> properties;
};

}
