/*
 * Registers with the reflection system the types of the start-up, the state machine with its
 * buttons and music, and the screens for settings, challenges, pregame and post-session. Types
 * with a `Reflect` of their own, such as `TransitionToGameStateButton`, describe their fields
 * there; here they are only named. A type put into a list needs its header included above.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/Reflection.h"
#include "game/boot/Initializer.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/StateButtons.h"
#include "game/flow/StateMusic.h"
#include "game/flow/screens/challenges/BakingGoalsWindow.h"
#include "game/flow/screens/challenges/ChallengeWidgets.h"
#include "game/flow/screens/challenges/SpChallengeSelectWindow.h"
#include "game/flow/screens/postsession/RewardSequenceWindow.h"
#include "game/flow/screens/postsession/RewardWidgets.h"
#include "game/flow/screens/postsession/SpPostSessionWindow.h"
#include "game/flow/screens/pregame/MiniGameWidgets.h"
#include "game/flow/screens/pregame/OneButtonWindows.h"
#include "game/flow/screens/pregame/PreGameWindow.h"
#include "game/flow/states/SettingsStates.h"

namespace Corvane::Project {

void RegisterFlowTypes() {
    Types::Add<Initializer, SplashScreen>();
    // The shared base `StateButton` does not appear, being abstract: only a concrete button, which
    // defines `OnClick`, can be put on an object. `StateMusic` and these buttons reach the
    // `GameStateMachine` through `Svc`.
    Types::Add<GameStateMachine, StateMusic, TransitionToGameStateButton, TransitionToPreviousStateButton>();
    Types::Add<SettingsWindow, SupportPages, CreditsWindow, AutoScrollScrollView>();
    Types::Add<SpChallengeSelectWindow, ButtonChallengeSelector, ChallengeTabIndicator, ChallengeVisualizer,
               ChallengeSelectPlayButton, BakingGoalsButton, BakingGoalsWindow, BakingGoalVisualizer>();
    Types::Add<PreGameWindow, PreGameSequence, PreSessionWindow, PostGameWindow, SingleplayerWindow>();
    Types::Add<MiniGameRootVisualizer, MiniGameListVisualizer, MiniGameNameVisualizer, MiniGameDescriptionVisualizer,
               MiniGameStepNumberVisualizer, MiniGameSequenceNameVisualizer, MiniGameDurationVisualizer,
               MiniGamePreviewVisualizer, MiniGameIconVisual, UiMiniGameContextSelector, MiniGameTabIndicator>();
    Types::Add<SpPostSessionWindow, RewardSequenceWindow, SinglePlayerRewardBaseRootVisualizer,
               SinglePlayerRewardDescription, SinglePlayerRewardToggle, SinglePlayerRewardVisualInstantiater>();
}

}
