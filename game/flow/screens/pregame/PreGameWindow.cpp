/*
 * Presents the next mini-game through two listeners on one PreGameContext: the window handles
 * lists, texts and the continue button, and PreGameSequence drives the timeline. The context's
 * events order the work: a reset picks and rewinds a timeline, a start plays it, a continue
 * resumes it, and a finish or skip completes it. A click travels from the window through the
 * context to the sequence, and the completion comes back the same way to hide the controls. A
 * reset must come before a start, as only the reset chooses currentTimeline.
 */
#include "game/flow/screens/pregame/PreGameWindow.h"

#include "game/Svc.h"
#include "game/flow/screens/pregame/MiniGameWidgets.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/ui/animation/PlayPauseResumeTimeline.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "game/ui/buttons/PrettyButton.h"
#include "presentation/audio/AudioService.h"

namespace Corvane::Project {

void PreGameWindow::Reflect(TypeBuilder<PreGameWindow>& type) {
    using Self = PreGameWindow;
    type.Base<WindowLoadable>()
        .Field("miniGameSequenceNameVisualizer", &Self::miniGameSequenceNameVisualizer)
        .Required();
    type.Field("miniGameListContainer", &Self::miniGameListGui).Required();
    type.Field("continueButton", &Self::continueButton).Required().Field("progressBar", &Self::progressBar).Required();
    type.Field("timer", &Self::timer).Required();
}

void PreGameWindow::OnWindowShow() {
    sequenceReset = Context()->SequenceReset += {this, &PreGameWindow::HideControls};
    sequenceStarted = Context()->SequenceStarted += {this, &PreGameWindow::OnSequenceStarted};
    sequenceCompleted = Context()->SequenceCompleted += {this, &PreGameWindow::HideControls};

    const auto selector = GetComponent<UiMiniGameContextSelector>();
    selector->Populate();
    // Searches the tabs that Populate has just built, so it can't come earlier.
    selector->ForceSelect(Context()->GetCurrentMiniGame()->Config());
    miniGameSequenceNameVisualizer->Initialize(Context()->GetCurrentMiniGameSequence()->Config());
    miniGameSequenceNameVisualizer->Display();

    // The mini-game just played leads the list, if there is one: one played and two remaining make
    // three entries, none played and three remaining also three.
    if (const auto previous = Context()->LastPlayedMiniGame()) miniGameListGui->Add(previous->Config());
    for (const auto& step : Context()->GetRemainingMiniGames()) miniGameListGui->Add(step->Config());
    timer->SetActive(Context()->ShowTimer);
    if (const auto duration = timer->GetComponentInChildren<MiniGameDurationVisualizer>()) duration->Display();
    Svc::Audio()->MuteMixerGroup(AudioMixerGroup::Sfx, 0);
}

void PreGameWindow::OnWindowHide() {
    sequenceReset.Reset();
    sequenceStarted.Reset();
    sequenceCompleted.Reset();
    miniGameListGui->Clear();
    miniGameSequenceNameVisualizer->Release();
    DisableContinueButton();
    Svc::Audio()->UnMuteMixerGroup(AudioMixerGroup::Sfx, 1);
}

// Serves both the reset and the completion; a start in between is what brings the controls up.
void PreGameWindow::HideControls() {
    continueButton->Owner()->SetActive(false);
    progressBar->SetActive(false);
}

void PreGameWindow::OnSequenceStarted() {
    continueButton->Owner()->SetActive(Context()->ShowContinueButton);
    continueButton->Enable();
    // Tied to this start and dropped after the first click or on hiding, so a click can't continue
    // a presentation that is no longer waiting for it.
    click = continueButton->OnClick() += {this, &PreGameWindow::OnContinueClicked};
    progressBar->SetActive(Context()->ShowProgressBar());
}

void PreGameWindow::OnContinueClicked() {
    Context()->DispatchSequenceContinued();
    DisableContinueButton();
}

void PreGameWindow::DisableContinueButton() {
    continueButton->Disable();
    click.Reset();
}

void PreGameSequence::Reflect(TypeBuilder<PreGameSequence>& type) {
    type.Base<Component>().Field("firstSequence", &PreGameSequence::firstSequence).Required();
    type.Field("sequelSequence", &PreGameSequence::sequelSequence).Required();
}

void PreGameSequence::OnWindowShow(const AnyObject&) {
    preGameContext = Svc::PreGameController()->GetPreGameContext();
    sequenceReset = preGameContext->SequenceReset += {this, &PreGameSequence::OnSequenceReset};
    sequenceStarted = preGameContext->SequenceStarted += {this, &PreGameSequence::OnSequenceStarted};
    sequenceContinued = preGameContext->SequenceContinued += {this, &PreGameSequence::OnSequenceContinued};
    sequenceSkipped = preGameContext->SequenceSkipped += {this, &PreGameSequence::Complete};
}

void PreGameSequence::OnWindowHide() {
    sequenceReset.Reset();
    sequenceStarted.Reset();
    sequenceContinued.Reset();
    sequenceSkipped.Reset();
    StopWaiting();
    currentTimeline = nullptr;
}

void PreGameSequence::OnSequenceReset() {
    currentTimeline = preGameContext->IsFirstMiniGame() ? firstSequence : sequelSequence;
    preGameContext->CurrentTimeline = currentTimeline;
    StopWaiting();
    currentTimeline->RewindAndStop();
}

void PreGameSequence::OnSequenceStarted() {
    finished = currentTimeline->FinishedEvent += {this, &PreGameSequence::Complete};
    // Here the timeline pauses by itself, and FinishedEvent reports its end after the resume.
    // Without a button, the routine's callback can report the end as well, and whichever comes
    // first cancels the other through StopWaiting.
    if (preGameContext->ShowContinueButton) return currentTimeline->Play();
    PlayWithCallback(currentTimeline, timelineRoutine, {this, &PreGameSequence::Complete});
}

void PreGameSequence::OnSequenceContinued() {
    currentTimeline->Resume();
}

void PreGameSequence::Complete() {
    // Comes first, so that a FinishedEvent raised by FinishAndStop can't lead back into Complete.
    StopWaiting();
    // A skip may arrive before a reset has chosen a timeline; the completion is dispatched all the
    // same.
    if (currentTimeline) currentTimeline->FinishAndStop();
    preGameContext->DispatchSequenceCompleted();
}

void PreGameSequence::StopWaiting() {
    finished.Reset();
    finished.Reset();
    Routine::StopAndClear(timelineRoutine);
}

}
