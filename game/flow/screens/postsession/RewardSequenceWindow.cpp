/*
 * Plays a reward's presentation as a chain of timelines: showing the window starts the intro,
 * whose callback starts the loop and allows closing, and a close request swaps the loop for the
 * outro, whose end goes to the context as SequenceEndedEvent. The close button and the back button
 * share one handler. Intro and outro share timelineRoutine, so hiding has one routine to stop.
 */
#include "game/flow/screens/postsession/RewardSequenceWindow.h"

#include "game/flow/screens/postsession/RewardWidgets.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/screen/BackButtonUtility.h"

namespace Corvane::Project {

void RewardSequenceWindow::Reflect(TypeBuilder<RewardSequenceWindow>& type) {
    using Self = RewardSequenceWindow;
    type.Base<WindowLoadable>().Field("intoTimeline", &Self::intoTimeline).Required();
    type.Field("loopingTimeline", &Self::loopingTimeline).Required();
    type.Field("outroTimeline", &Self::outroTimeline).Required();
    type.Field("singlePlayerRewardBaseRootVisualizer", &Self::singlePlayerRewardBaseRootVisualizer).Required();
    type.Field("categoryLocalize", &Self::categoryLocalize).Required();
    type.Field("closeButton", &Self::closeButton).Required();
}

void RewardSequenceWindow::OnCreate() {
    closeButton->OnClick().Subscribe({this, &RewardSequenceWindow::OnCloseRequested});
}

void RewardSequenceWindow::OnWindowShow() {
    // Reset at every show, since an earlier show may have been hidden in mid-loop with the flag
    // still true.
    canClickCloseButton = false;
    singlePlayerRewardBaseRootVisualizer->Populate(Context()->singlePlayerReward);
    const bool isForSharing = Context()->rewardObtainMethod == RewardObtainMethod::CakeSharing;
    categoryLocalize->SetTerm(isForSharing ? CAKE_SHARING_KEY : CAKE_COMPLETION_KEY);
    // The intro goes last, since its first frame is the one to be seen.
    for (const auto& timeline : {outroTimeline, loopingTimeline, intoTimeline}) RewindAndStop(timeline);
    PlayWithCallback(intoTimeline, timelineRoutine, {this, &RewardSequenceWindow::OnIntroDone});
    BackButtonUtility::Register({this, &RewardSequenceWindow::OnCloseRequested});
}

void RewardSequenceWindow::OnWindowHidden() {
    // Stopped first, so that a pending callback can't start the loop or report the end once the
    // window is hidden.
    Routine::StopAndClear(timelineRoutine);
    singlePlayerRewardBaseRootVisualizer->Clear();
    BackButtonUtility::Deregister({this, &RewardSequenceWindow::OnCloseRequested});
}

void RewardSequenceWindow::OnIntroDone() {
    loopingTimeline->Play();
    canClickCloseButton = true;
}

void RewardSequenceWindow::OnCloseRequested() {
    // Reads and clears the flag in one step: a request during the intro finds false and is
    // dropped, the first one in the loop finds true, and a second finds false, so the outro starts
    // once.
    if (!std::exchange(canClickCloseButton, false)) return;
    loopingTimeline->Stop();
    PlayWithCallback(outroTimeline, timelineRoutine, Relay(&RewardSequenceWindowContext::SequenceEndedEvent));
}

}
