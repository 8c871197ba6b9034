/*
 * Advances enabled animations once a frame from one shared clock. OnEnable puts a component on the
 * waiting list; Tick moves it to the running list, advances animators before timelines, and drops
 * what is gone or disabled. The isOnClock flag is set on joining and cleared on dropping, so
 * switching a component off and on between two ticks doesn't list it twice.
 */
#include "engine/animation/Animated.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace Corvane::Engine {

class Animated::Clock : public Object {
public:
    Clock() { FrameLoop::Add(Phase::Animation, {this, &Clock::Tick}); }

    void Add(Animated& animated) { waiting.push_back(&animated); }

private:
    void Tick() {
        // Whatever is enabled during the loop below goes to the waiting list, so the running list
        // doesn't change while it is walked.
        for (Ref<Animated>& animated : std::exchange(waiting, {})) running.push_back(std::move(animated));
        for (const Turn turn : {Turn::Animators, Turn::Timelines}) {
            for (const Ref<Animated>& animated : running) {
                if (animated && animated->turn == turn) Advance(*animated);
            }
        }
        // What an animation has just switched on must be posed before it is drawn.
        for (size_t i = 0; i < waiting.size(); ++i) {
            // These stay on the waiting list and join the running one at the next tick. The loop
            // goes by index because advancing one may append others.
            if (waiting[i]) Advance(*waiting[i]);
        }
        std::erase_if(running, [](const Ref<Animated>& animated) {
            if (animated) animated->isOnClock = animated->IsActiveAndEnabled();
            return !animated || !animated->isOnClock;
        });
    }

    // Tested when its turn comes, since an animation earlier in the same tick may have disabled
    // this one.
    static void Advance(Animated& animated) {
        if (animated.IsActiveAndEnabled())
            Log::Guarded("an animation", [&] { animated.Advance(animated.DeltaTime()); });
    }

    std::vector<Ref<Animated>> running, waiting;
};

void Animated::Reflect(TypeBuilder<Animated>& type) {
    type.Base<Component>().Field("unscaled", &Animated::unscaled);
}

float Animated::DeltaTime() const {
    return unscaled ? Time::UnscaledDelta() : Time::Delta();
}

void Animated::OnEnable() {
    if (!std::exchange(isOnClock, true)) Singleton<Clock>().Add(*this);
}

}
