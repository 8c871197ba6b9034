/*
 * Pairs a window with the context through which it talks to the code that opens it. The initial
 * cake index goes in, and clicks and selection changes come out as events. The window listens to
 * the current cake's own events and passes them on through that context.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "game/flow/screens/challenges/ChallengeContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class BakingGoalsButton;
class ButtonChallengeSelector;
class ChallengeSelectPlayButton;
class ChallengeVisualizer;
class FTUESinglePlayerChallengeDialogUIController;
class PrettyButton;
class ScoreBarVisualizer;

struct SpChallengeSelectWindowContext : Object {
    // Read on each show, so set it beforehand; a later change waits for the next show. It counts
    // from 0 in the order of the country's challenges.
    int initialCakeIndex = 0;

    SafeEvent<> BackClicked, SettingsClicked;
    /// After the cake's intro dialogue.
    SafeEvent<Ref<MiniGameSequenceConfig>> PlayClicked;
    SafeEvent<Ref<ChallengeContext>> BakingGoalsClicked;
    // Relayed from the selector's own index event.
    SafeEvent<int> SelectedCakeIndex;
};

/// Pages through a country's cakes, over the scene that shows them.
class SpChallengeSelectWindow final : public WindowLoadableWithContext<SpChallengeSelectWindowContext>,
                                      public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<SpChallengeSelectWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    // Drops a play request that is still in its intro, so that a hidden window does not go on to
    // dispatch PlayClicked.
    void OnWindowHide() override { Routine::StopAndClear(playRoutine); }

    void OnSelected(Held<ChallengeContext> previous, Held<ChallengeContext> current);
    void OnBakingGoalsClicked(Ref<ChallengeContext> challenge) { Context()->BakingGoalsClicked.Dispatch(challenge); }
    void OnPlayClicked(Ref<MiniGameSequenceConfig> challenge);
    Steps IntroduceAndPlay(Ref<MiniGameSequenceConfig> challenge);

    Ref<PrettyButton> backButton, settingsButton;
    Ref<ChallengeSelectPlayButton> playButton;
    Ref<BakingGoalsButton> bakingGoalsButton;
    Ref<ChallengeVisualizer> challengeVisualizer;
    Ref<ScoreBarVisualizer> scoreBarVisualizer;
    Ref<FTUESinglePlayerChallengeDialogUIController> ftueController;
    Ref<ButtonChallengeSelector> selector;
    // Also the guard against repeated play clicks, as OnPlayClicked does nothing while it runs.
    Routine playRoutine;
    // This and the next belong to the current cake's context and are replaced at each selection.
    Subscription playClicked;
    Subscription bakingGoalsClicked;
};

}
