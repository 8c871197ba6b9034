/*
 * Lets an animator play and stop one sound through two actions that reach it by their `bundle`.
 */
#pragma once

#include "framework/ui/animator/AnimatorAction.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// Animator actions that share a sound, so that one can stop what another started.
struct AudioPlayableBundle : AnimatorActionBundle<AudioPlayableBundle> {
    static void Reflect(TypeBuilder<AudioPlayableBundle>& type);

    AudioPlayable audioPlayable;
};

struct AudioPlayablePlayAction : AnimatorActionOf<AudioPlayableBundle> {
    static void Reflect(TypeBuilder<AudioPlayablePlayAction>& type);
    // Passes the animator's owner along as the object that the sound is played for.
    void Execute() override { bundle->audioPlayable.Play(animator->Owner()); }
};

// Needs no owner, because it acts on the very `AudioPlayable` that the play action of the same
// bundle used.
struct AudioPlayableStopAction : AnimatorActionOf<AudioPlayableBundle> {
    static void Reflect(TypeBuilder<AudioPlayableStopAction>& type);
    void Execute() override { bundle->audioPlayable.Stop(); }
};

}
