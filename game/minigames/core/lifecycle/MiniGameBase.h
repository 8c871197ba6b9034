#pragma once

#include "engine/scene/Component.h"
#include "framework/core/time/Duration.h"
#include "game/minigames/core/lifecycle/IMiniGame.h"

namespace Corvane::Framework {
class WindowID;
}

namespace Corvane::Project {

class GameTimer;
class GestureId;
class MiniGameConfigBase;
class PromptId;
class SequenceGenerationResults;

/// The order matters: states are compared with `<` and `>`.
enum class MiniGameState { NotStarted, Playing, Paused, Finished, Stopped };

/// A mini-game as the game controller, the states and the HUD see it. To write one, see MiniGame.h.
class MiniGameBase : public Component, public virtual IMiniGame, public IGamePromptEvents {
public:
    /// The window with its own controls.
    virtual Ref<WindowID> GetWindowID() const = 0;
    /// For trying the scene alone; the game does not read it.
    virtual Ref<MiniGameConfigBase> TestConfig() const = 0;
    /// What earlier steps made, rebuilt for this one.
    virtual Ref<SequenceGenerationResults> ReferenceGenerationResults() const = 0;

    virtual MiniGameState State() const = 0;
    /// It reached `Finished`, as opposed to being stopped by a player who quit.
    virtual bool WasPlayedToTheEnd() const = 0;
    /// It is between two of its inner steps.
    virtual bool IsAdvancingStep() const = 0;
    /// What play may draw has been drawn once behind the loading screen, which stays until then.
    virtual bool IsDrawnAhead() const = 0;

    // Times are in seconds.
    virtual float MaxTime() const = 0;
    virtual float CurrentTime() const = 0;
    virtual float MaxDisplayTime() const = 0;
    virtual float CurrentDisplayTime() const = 0;
    virtual Duration TimeWarningDisplayTime() const = 0;
    /// The countdown that is shown and enforced, and one that runs even where the challenge has no timer.
    virtual GameTimer& GetGameTimer() = 0;
    virtual GameTimer& AlwaysOnTimer() = 0;
    virtual bool IsTimerPaused() const = 0;
    virtual bool IsTimerEnabled() const = 0;
    /// The step's play time, worked out on the first call. Without `results`, they are rebuilt for the purpose.
    virtual Duration CalculatePlayDuration(Ref<SequenceGenerationResults> results = nullptr) = 0;

    /// The HUD's banner has gone: plays the closing animation and stops.
    virtual void OnFinishBannerShown() = 0;

    /// What the player is working on, as drawn: the words that the HUD lays over the play view keep clear of it.
    /// Empty where they may lie anywhere.
    virtual std::vector<Ref<SceneObject>> WorkInHand() const { return {}; }

    /// Null after a hide.
    const std::shared_ptr<GamePrompt>& CurrentlyShowingPrompt() const { return currentlyShowingPrompt; }

    void DispatchOnShowPromptEvent(std::shared_ptr<GamePrompt> prompt);
    /// The forms with an id log an error unless the scene has registered something under it.
    void DispatchOnShowPromptEvent(const Ref<PromptId>& promptId);
    void DispatchOnHidePromptEvent();
    void DispatchOnShowGestureEvent(std::shared_ptr<HandGesture> gesture) { OnShowGestureEvent.Dispatch(gesture); }
    void DispatchOnShowGestureEvent(const Ref<GestureId>& gestureId);
    void DispatchOnHideGestureEvent() { OnHideGestureEvent.Dispatch(); }
    void DispatchSetPromptsLockedEvent(bool locked) { OnSetPromptsLockedEvent.Dispatch(locked); }
    void DispatchSetGesturesLockedEvent(bool locked) { OnSetGesturesLockedEvent.Dispatch(locked); }
    void DispatchOnProgressChangedEvent() { OnProgressChangedEvent.Dispatch(); }
    void DispatchResetTimer() { ResetTimerEvent.Dispatch(); }

    /// The intro is over and the timers are about to start.
    SafeEvent<> Ready;
    /// The countdown was started afresh.
    SafeEvent<> ResetTimerEvent;
    SafeEvent<> OnProgressChangedEvent;
    SafeEvent<bool> OnSetPromptsLockedEvent, OnSetGesturesLockedEvent;

protected:
    void DispatchReady() { Ready.Dispatch(); }
    void DispatchStarted() { Started.Dispatch(); }
    void DispatchFinished(bool fromTimerElapsed) { Finished.Dispatch(fromTimerElapsed); }
    void DispatchStopped() { Stopped.Dispatch(); }

private:
    std::shared_ptr<GamePrompt> currentlyShowingPrompt;
};

}
