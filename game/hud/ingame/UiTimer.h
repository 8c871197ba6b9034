#pragma once

#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

class StyledText;

struct IUiTimer {
    virtual ~IUiTimer() = default;
    virtual void SetSeconds(int seconds) = 0;
    /// Counts down to 0, and calls back a second after that.
    virtual void StartCountdown(Action<> onCompleteCallback) = 0;
    /// Without calling back; the label keeps what it shows.
    virtual void StopCountdown() = 0;
};

/// A label that counts whole seconds of game time.
class UiTimer final : public Component, public IUiTimer {
public:
    static void Reflect(TypeBuilder<UiTimer>& type);

    static constexpr int ONE_SECOND = 1;

    void SetSeconds(int seconds) override;
    void StartCountdown(Action<> onCompleteCallback) override;
    void StopCountdown() override;

private:
    Steps Countdown(Action<> onComplete);

    Ref<StyledText> timeText;
    int startSeconds = 0;
    Routine countdownRoutine;
};

}
