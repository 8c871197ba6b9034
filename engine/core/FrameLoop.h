#pragma once

#include "engine/core/Delegate.h"

namespace Corvane::Engine {

/// The places in a frame where a system can run, in order. Components' hooks and coroutines run between them.
enum class Phase {
    /// The clocks have advanced. The window's events are read here.
    Begin,
    /// In each physics step, after the fixed hooks and before the coroutines that wait for the step.
    PhysicsStep,
    /// After the last physics step of the frame, also when there was none.
    AfterPhysics,
    /// Pointer and key events, before the start and update hooks.
    Input,
    /// After the update hooks and the coroutines.
    Continuations,
    Tweens,
    /// Animators and timelines, before the late hooks.
    Animation,
    /// After the late hooks: particles, trails, sound positions.
    Effects,
    Layout,
    Draw,
    /// After the end-of-frame coroutines and the destruction of objects.
    End,
};

namespace FrameLoop {

/// Calls `system` in every frame until its target is gone. Lower orders run first, equal ones as they were added. A
/// system is usually a `Singleton` that adds itself in its constructor, so that it exists only once something uses it.
void Add(Phase phase, Action<> system, int order = 0);

/// Runs the systems of a phase, logging what each throws.
void Run(Phase phase);

}
}
