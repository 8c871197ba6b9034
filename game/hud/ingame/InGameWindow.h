/*
 * Declares the window over a running mini-game and the context through which its opener steers it.
 * The opener chooses through the context whether there is a pause button and hears of clicks
 * through its event. The window itself keeps the mini-game it was shown for, so showing it again
 * picks up the next one.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class Button;
class TimelinePlayer;
}

namespace Corvane::Project {

class GameProgressVisualizer;
class GameTimerContext;
class GameTimerVisualizer;
class MiniGameBase;

// Set the button's flag before the window is shown: OnWindowShow reads it, so a later change waits
// for the next showing.
class InGameWindowContext final : public Object {
public:
    bool ShouldShowPauseButton() const { return shouldShowPauseButton; }
    void ShowPauseButton() { shouldShowPauseButton = true; }
    void HidePauseButton() { shouldShowPauseButton = false; }
    void DispatchPauseClicked() { PauseClicked.Dispatch(); }

    SafeEvent<> PauseClicked;

private:
    bool shouldShowPauseButton = false;
};

/// What lies over every mini-game: the timer, the progress, the pause button and the closing banner.
class InGameWindow final : public WindowLoadableWithContext<InGameWindowContext>,
                           public IOnWindowInitialized,
                           public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<InGameWindow>& type);

    /// Plays a banner and then calls back.
    void ShowStageFinished(bool fromTimerElapsed, Action<> callback);
    // Needed before a banner is used again; OnWindowShow already calls it.
    void ResetStageFinishedTimelines();

private:
    void OnWindowShow() override;
    void OnWindowInitialized(Ref<Window> window) override;
    void OnWindowHide() override;
    void OnUpdate() override;

    bool UseTimer() const;
    void SetupGameTimer();
    void OnTimerReset();
    void OnProgressChanged();
    void OnPauseButtonClick() { Context()->DispatchPauseClicked(); }

    Ref<GameTimerVisualizer> gameTimerVisualizer;
    Ref<GameProgressVisualizer> gameProgressVisualizer;
    Ref<Button> pauseButton;
    Ref<TimelinePlayer> stageCompleteTimeline, timeUpTimeline;

    Ref<MiniGameBase> currentMiniGameInstance;
    // Made anew when the window is shown for a mini-game with a timer, then reused for that
    // timer's resets.
    std::shared_ptr<GameTimerContext> gameTimerContext;
    Subscription progressChanged;
    // Filled only when the timer is shown; OnWindowHide resets it in either case.
    Subscription resetTimer;
};

}
