#pragma once

#include "engine/animation/Callback.h"
#include "engine/scene/Component.h"

namespace Corvane::Framework {

/// Pauses by setting the engine's time scale directly, not through `ITimeScaleController`.
namespace GameTime {

bool IsPaused();
/// Does nothing while paused, as `Resume` does while not.
void Pause();
void Resume();
/// Forgets the pause and sets the scale to 1.
void Reset();
/// Counts whole frames, the current one included.
Steps WaitForRealSeconds(float duration);

}

/// Eases the time scale to a target over real time, then removes itself.
class TweenGameTime : public Component {
public:
    static void Reflect(TypeBuilder<TweenGameTime>& type);

    float targetTimeScale = 0;
    /// With 0 or less it does nothing.
    float duration = 0;
    /// Called once the target is reached.
    Callback action;

private:
    void OnStart() override;
    Steps Ease();
};

}
