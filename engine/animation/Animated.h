#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Engine {

/// A component that is advanced in the frame's animation phase while it is enabled.
class Animated : public Component {
public:
    static void Reflect(TypeBuilder<Animated>& type);

    /// Runs on real time, so also while the game is paused.
    bool IsUnscaled() const { return unscaled; }
    void SetUnscaled(bool value) { unscaled = value; }
    /// The length of this frame on its clock.
    float DeltaTime() const;

protected:
    /// Timelines run after animators, so they win where both drive a value.
    enum class Turn { Animators, Timelines };

    explicit Animated(Turn turn) : turn(turn) {}

    void OnEnable() override;
    virtual void Advance(float seconds) = 0;

private:
    class Clock;

    Turn turn;
    bool unscaled = false;
    bool isOnClock = false;
};

}
