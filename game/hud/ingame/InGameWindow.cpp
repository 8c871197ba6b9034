/*
 * Ties the timer, the progress text, the pause button and the closing banners to the mini-game
 * that is running when the window is shown. OnWindowShow fetches that mini-game, subscribes to its
 * events and sets up the parts; OnWindowHide drops the subscriptions. Progress is redrawn on an
 * event, while the timer is polled on update.
 */
#include "game/hud/ingame/InGameWindow.h"

#include "engine/core/Reflection.h"
#include "engine/ui/controls/Button.h"
#include "game/Svc.h"
#include "game/hud/ingame/GameProgressVisualizer.h"
#include "game/hud/ingame/GameTimerVisualizer.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/session/GameController.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"

namespace Corvane::Project {

void InGameWindow::Reflect(TypeBuilder<InGameWindow>& type) {
    type.Base<WindowLoadable>().Field("gameTimerVisualizer", &InGameWindow::gameTimerVisualizer).Required();
    type.Field("gameProgressVisualizer", &InGameWindow::gameProgressVisualizer).Required();
    type.Field("pauseButton", &InGameWindow::pauseButton).Required();
    type.Field("stageCompleteTimeline", &InGameWindow::stageCompleteTimeline).Required();
    type.Field("timeUpTimeline", &InGameWindow::timeUpTimeline).Required();
}

bool InGameWindow::UseTimer() const {
    return ShowsTimer(currentMiniGameInstance);
}

void InGameWindow::OnWindowInitialized(Ref<Window>) {
    // Subscribed once here and not in OnWindowShow, where repeated showings would add a handler
    // each time and one click would count several times.
    pauseButton->onClick.Subscribe({this, &InGameWindow::OnPauseButtonClick});
}

void InGameWindow::OnWindowShow() {
    // This comes first, because the steps below, UseTimer among them, read the mini-game.
    currentMiniGameInstance = Svc::GameController()->CurrentMiniGameInstance();
    progressChanged = currentMiniGameInstance->OnProgressChangedEvent += {this, &InGameWindow::OnProgressChanged};
    SetupGameTimer();
    gameProgressVisualizer->Initialize(currentMiniGameInstance);
    gameProgressVisualizer->Display();
    ResetStageFinishedTimelines();
    pauseButton->Owner()->SetActive(Context()->ShouldShowPauseButton());
    // Undoes ShowStageFinished, which leaves the button unclickable.
    pauseButton->interactable = true;
}

void InGameWindow::SetupGameTimer() {
    gameTimerVisualizer->Owner()->SetActive(UseTimer());
    if (!UseTimer()) return;
    resetTimer = currentMiniGameInstance->ResetTimerEvent += {this, &InGameWindow::OnTimerReset};
    // The context holds the mini-game's own timer rather than a copied time, so the visualizer
    // reads the current values through it.
    gameTimerContext = std::make_shared<GameTimerContext>(currentMiniGameInstance->TimeWarningDisplayTime(),
                                                          &currentMiniGameInstance->GetGameTimer());
    // The event reports later resets; this call makes the visualizer ready for the first run.
    OnTimerReset();
}

void InGameWindow::OnWindowHide() {
    progressChanged.Reset();
    resetTimer.Reset();
}

void InGameWindow::OnUpdate() {
    // Cheap to call this often, as the visualizer skips repeats of the same second.
    if (UseTimer()) gameTimerVisualizer->Display();
}

void InGameWindow::OnTimerReset() {
    // The same context is handed over again, which makes the visualizer forget the warning it has
    // shown.
    gameTimerVisualizer->Initialize(gameTimerContext);
}

void InGameWindow::OnProgressChanged() {
    gameProgressVisualizer->Display();
}

void InGameWindow::ShowStageFinished(bool fromTimerElapsed, Action<> callback) {
    pauseButton->interactable = false;
    // The time-up banner needs a timer that the player could see; a time that ran out unseen ends
    // with the stage-complete banner.
    const Ref<TimelinePlayer> banner = fromTimerElapsed && UseTimer() ? timeUpTimeline : stageCompleteTimeline;
    banner->Play();
    // The callback waits for the banner's length in seconds, not for a signal from the timeline.
    Routine::WaitForSeconds(banner->Duration(), std::move(callback));
}

void InGameWindow::ResetStageFinishedTimelines() {
    // Both are rewound, since either may have played last.
    RewindAndStop(stageCompleteTimeline);
    RewindAndStop(timeUpTimeline);
}

}
