#pragma once

#include "engine/animation/animator/AnimatorId.h"
#include "engine/animation/clip/AnimationClip.h"

#include <optional>

namespace Corvane::Engine {

/// In content, a clip's map, which may also hold `loop`, `length` and `events`.
struct AnimatorState {
    static void Reflect(TypeBuilder<AnimatorState>& type);

    AnimatorId name;
    AnimationClip clip;
    AnimationEvents events;
    /// Seconds; by default up to the last key or event, and always above 0.
    float length = 0;
    bool loop = false;
};

struct AnimatorCondition {
    enum class Test { Equal, NotEqual, Greater, Less };

    /// Bools and triggers count as 0 and 1.
    bool HoldsFor(int value) const;

    AnimatorId parameter;
    Test test = Test::NotEqual;
    int operand = 0;
};

/// In content, one line: "Idle|Tired -> Hop if Start and not Locked and Size > 1 at 0.8 in 0.2".
struct AnimatorTransition {
    static void Reflect(TypeBuilder<AnimatorTransition>& type);

    /// Empty for "Any".
    std::vector<AnimatorId> from;
    AnimatorId to;
    std::vector<AnimatorCondition> conditions;
    /// The normalised time that the source must have reached; 1 for a transition without conditions.
    float exitTime = 0;
    /// Seconds of cross-fade.
    float duration = 0.1f;
    int nameHash = 0;
    SourceLocation location;
};

/// One state machine of an animator. It starts in its first state.
struct AnimatorLayer {
    static void Reflect(TypeBuilder<AnimatorLayer>& type);

    /// -1 when there is no such state.
    int IndexOf(const AnimatorId& state) const;

    std::vector<AnimatorState> states;
    /// The first that applies is taken.
    std::vector<AnimatorTransition> transitions;
    /// How far it replaces what the layers before it made.
    float weight = 1;
};

}
