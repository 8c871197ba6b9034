/*
 * Adds the animator, the timeline player and the three track types to the type registry in a
 * single call.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/animation/timeline/Tracks.h"
#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void RegisterAnimationTypes() {
    Types::Add<Animator, TimelinePlayer, AnimationTrack, ActivationTrack, ControlTrack>();
}

}
