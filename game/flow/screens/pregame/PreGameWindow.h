#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class MiniGameListVisualizer;
class MiniGameSequenceNameVisualizer;
class PrettyButton;

/// Presents the next mini-game, between the one just played and those to come. Sound effects are muted while it is up.
class PreGameWindow final : public WindowLoadableWithContext<PreGameContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<PreGameWindow>& type);

private:
    void OnWindowShow() override;
    void OnWindowHide() override;
    void HideControls();
    void OnSequenceStarted();
    void OnContinueClicked();
    void DisableContinueButton();

    Ref<MiniGameSequenceNameVisualizer> miniGameSequenceNameVisualizer;
    Ref<MiniGameListVisualizer> miniGameListGui;
    Ref<PrettyButton> continueButton;
    Ref<SceneObject> progressBar;
    Ref<SceneObject> timer;
    Subscription sequenceReset;
    Subscription sequenceStarted;
    Subscription sequenceCompleted;
    Subscription click;
};

/// Plays the window's presentation: through, or up to its pause point until the player continues.
class PreGameSequence final : public Component, public IOnWindowShow, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<PreGameSequence>& type);

private:
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;
    void OnSequenceReset();
    void OnSequenceStarted();
    void OnSequenceContinued();
    void Complete();
    void StopWaiting();

    /// For a challenge's first step, and for the others.
    Ref<PlayPauseResumeTimeline> firstSequence, sequelSequence;
    Ref<PlayPauseResumeTimeline> currentTimeline;
    Routine timelineRoutine;
    Ref<PreGameContext> preGameContext;
    Subscription sequenceReset;
    Subscription sequenceStarted;
    Subscription sequenceContinued;
    Subscription sequenceSkipped;
    Subscription finished;
};

}
