/*
 * Builds the game's state graph and starts it. `OnCreate` makes the states, then the table of
 * allowed transitions, and enters the start state last, when the graph is complete. `OnStart` then
 * registers the machine under two types, so that buttons and music can find it, and `OnDestroy`
 * takes both entries back. Requests normally go through `TransitionTo` and the table;
 * `ForceTransitionTo` is the way around it.
 */
#include "game/flow/GameStateMachine.h"

#include "framework/core/app/BuildEnvironment.h"
#include "game/flow/states/ApplicationStates.h"
#include "game/flow/states/ChoosingStates.h"
#include "game/flow/states/DeepLinkStates.h"
#include "game/flow/states/MainMenuState.h"
#include "game/flow/states/PlayingStates.h"
#include "game/flow/states/RevealStates.h"
#include "game/flow/states/SettingsStates.h"
#include "game/flow/states/SpPauseState.h"
#include "game/multiplayer/distractions/DistractionStates.h"
#include "game/multiplayer/entry/EntryStates.h"
#include "game/multiplayer/entry/MpReconnectState.h"
#include "game/multiplayer/judging/JudgingStates.h"
#include "game/multiplayer/lobby/LobbyStates.h"
#include "game/multiplayer/postsession/MpPostSessionState.h"
#include "game/multiplayer/states/MpChallengeStates.h"
#include "game/multiplayer/states/MpCreateAvatarState.h"
#include "game/multiplayer/states/MpRevealStates.h"
#include "game/multiplayer/steps/StepStates.h"

namespace Corvane::Project {

void GameStateMachine::OnCreate() {
    AddStates();
    AddTransitions();
    // One line a state, so that a log tells where a player went.
    OnAnyStateChangedEvent.Subscribe({this, [](Ref<IState>, Ref<IState> entered) {
                                          // The event hands over the plain `IState`, so its
                                          // numeric id is cast back to `GameStates` to get a
                                          // readable name.
                                          Log::Info("Game state {}", EnumName(GameStates(entered->StateId())));
                                      }});
    SetStartState(GameStates::Initial);
    EnterStartState();
}

void GameStateMachine::OnStart() {
    // `Initial` was entered before this registration, so code that runs on its entry cannot count
    // on finding the machine here yet.
    ServiceLocator::RegisterInstance<GameStateMachine>(this);
    ServiceLocator::RegisterInstance<IGameFlow>(this);
}

void GameStateMachine::OnDestroy() {
    ServiceLocator::RemoveInstance<GameStateMachine>(this);
    ServiceLocator::RemoveInstance<IGameFlow>(this);
}

// Pairs `GameStates` values with the classes that handle them. Every value that `AddTransitions`
// names has its line here, and a new state needs one too before the table can lead to it.
void GameStateMachine::AddStates() {
    AddState<InitialState>(GameStates::Initial);
    AddState<MainMenuIntroState>(GameStates::MainMenuIntro);
    AddState<MainMenuState>(GameStates::MainMenu);
    AddState<ProcessUserChangeState>(GameStates::ProcessUserChange);
    AddState<DeepLinkState>(GameStates::DeepLink);
    AddState<DeepLinkToJoinGameState>(GameStates::DeepLinkToJoinGame);
    AddState<SettingsState>(GameStates::Settings);
    AddState<LanguageState>(GameStates::Language);
    AddState<CreditsState>(GameStates::Credits);
    AddState<SpWorldMapState>(GameStates::SpWorldMap);
    AddState<SpLocationRevealState>(GameStates::SpLocationReveal);
    AddState<SpChallengeSelectState>(GameStates::SpChallengeSelect);
    AddState<SpBakingGoalsState>(GameStates::SpBakingGoals);
    AddState<SpChallengeOutroState>(GameStates::SpChallengeOutro);
    AddState<SpPreSessionState>(GameStates::SpPreSession);
    AddState<SpPreGameState>(GameStates::SpPreGame);
    AddState<SpInGameState>(GameStates::SpInGame);
    AddState<SpPauseState>(GameStates::SpPause);
    AddState<SpPostGameState>(GameStates::SpPostGame);
    AddState<SpRevealState>(GameStates::SpReveal);
    AddState<SpPostSessionState>(GameStates::SpPostSession);

    // Avatars and reveals
    AddState<MpCreateAvatarState>(GameStates::MpCreateAvatar);
    AddState<MpRevealState>(GameStates::MpReveal);
    AddState<MpRevealSnapshotState>(GameStates::MpRevealSnapshot);
    AddState<MpLocationRevealState>(GameStates::MpLocationReveal);
    AddState<MpChallengeRevealState>(GameStates::MpChallengeReveal);

    // Multiplayer, from the menu to the lobby
    AddState<MultiplayerState>(GameStates::Multiplayer);
    AddState<MpHostGameState>(GameStates::MpHostGame);
    AddState<MpJoinGameState>(GameStates::MpJoinGame);
    AddState<MpJudgeState>(GameStates::MpJudge);
    AddState<MpLobbyState>(GameStates::MpLobby);
    AddState<MpPreSessionState>(GameStates::MpPreSession);

    // The steps of a multiplayer game, and its end.
    AddState<MpPreGameState>(GameStates::MpPreGame);
    AddState<MpInGameState>(GameStates::MpInGame);
    AddState<MpWaitingRoomState>(GameStates::MpWaitingRoom);
    AddState<MpAllowReconnectState>(GameStates::MpAllowReconnect);
    AddState<MpPostGameState>(GameStates::MpPostGame);
    AddState<MpPostSessionState>(GameStates::MpPostSession);

    // The votes and the results of a multiplayer game.
    AddState<MpVoteState>(GameStates::MpVote);
    AddState<MpCountVotesState>(GameStates::MpCountVotes);
    AddState<MpResultsState>(GameStates::MpResults);

    // Rejoining a game after a drop.
    AddState<MpReconnectState>(GameStates::MpReconnect);

    // A step's distraction turn.
    AddState<MpDistractionState>(GameStates::MpDistraction);
    AddState<MpDistractionConfirmState>(GameStates::MpDistractionConfirm);
    AddState<MpDistractionAppearState>(GameStates::MpDistractionAppear);
    AddState<MpDistractionTargetState>(GameStates::MpDistractionTarget);
    AddState<MpDistractionGivenState>(GameStates::MpDistractionGiven);
}

// Each row lists where a state may go. A state without a row of its own, such as `MpJudge` or
// `ProcessUserChange`, can only go to the targets of the from-any loop at the end.
void GameStateMachine::AddTransitions() {
    using enum GameStates;
    CreateTransitions(Initial, {MainMenuIntro});
    CreateTransitions(MainMenu, {Multiplayer, SpWorldMap, MpReconnect});
    CreateTransitions(MpHostGame, {MainMenu, MpCreateAvatar, Multiplayer});
    CreateTransitions(MpJoinGame, {MainMenu, MpCreateAvatar, Multiplayer, MpJudge});
    CreateTransitions(MpLobby, {MainMenu, MpPreSession, MpLocationReveal});
    // A single-player session runs from `SpPreSession` through `SpPreGame`, `SpInGame` and
    // `SpPostGame`, then back to `SpPreGame` or on to `SpReveal` and `SpPostSession`. Three rounds
    // thus pass `SpPreGame` three times and `SpReveal` once.
    CreateTransitions(SpPreGame, {SpInGame, SpPause});
    CreateTransitions(SpInGame, {SpPostGame, SpPause});
    CreateTransitions(SpPostGame, {SpPreGame, SpPause, SpReveal});
    CreateTransitions(SpPreSession, {MainMenu, SpPreGame, SpPause});
    CreateTransitions(MpCreateAvatar, {MainMenu, MpLobby});
    // Leads back to each of the four states whose rows open the pause, so a state that gains
    // `SpPause` in its row must be added here to be resumed. `SpLocationReveal` is the one exit
    // that is not a way back.
    CreateTransitions(SpPause, {SpPreGame, SpInGame, SpPostGame, SpPreSession, SpLocationReveal});
    CreateTransitions(Multiplayer, {MainMenu, MpHostGame, MpJoinGame});
    CreateTransitions(SpPostSession, {MainMenu, SpPreSession, SpLocationReveal});
    CreateTransitions(MpPreSession, {MpPreGame});
    CreateTransitions(MpPreGame, {MpInGame, MpDistraction});
    CreateTransitions(MpInGame, {MainMenu, MpReconnect, MpWaitingRoom});
    CreateTransitions(MpPostSession, {MainMenu, MpLobby, Multiplayer});
    CreateTransitions(MpReveal, {MainMenu, MpRevealSnapshot});
    CreateTransitions(MpVote, {MainMenu, MpCountVotes});
    CreateTransitions(MpResults, {MainMenu, MpLobby, MpPostSession});
    CreateTransitions(MpLocationReveal, {MpChallengeReveal});
    CreateTransitions(SpWorldMap, {MainMenu, SpLocationReveal});
    CreateTransitions(SpLocationReveal, {SpChallengeSelect});
    CreateTransitions(SpChallengeSelect, {SpWorldMap, SpBakingGoals, SpChallengeOutro});
    CreateTransitions(MpChallengeReveal, {MpPreSession});
    CreateTransitions(MpCountVotes, {MpResults});
    CreateTransitions(SpBakingGoals, {SpChallengeSelect});
    // The distraction turn sits between `MpPreGame` and `MpInGame`. Whichever branch is taken, it
    // ends in `MpDistractionGiven`, the only one of these states whose row leads on to the game.
    CreateTransitions(MpDistraction, {MpDistractionConfirm, MpDistractionAppear});
    CreateTransitions(MpDistractionConfirm, {MpDistractionTarget, MpDistractionGiven});
    CreateTransitions(MpDistractionAppear, {MpDistractionGiven});
    CreateTransitions(MpDistractionTarget, {MpDistractionGiven});
    CreateTransitions(MpDistractionGiven, {MpInGame});
    CreateTransitions(SpReveal, {SpPostSession});
    CreateTransitions(SpChallengeOutro, {SpPreSession});
    CreateTransitions(MainMenuIntro, {MainMenu});
    // There is no direct way from here into `MpInGame`. Through `MpAllowReconnect`, for example,
    // the rows lead to `MpPostGame` and `MpPreGame` before it.
    CreateTransitions(MpReconnect, {MainMenu, MpLobby, MpCreateAvatar, MpAllowReconnect});
    CreateTransitions(MpWaitingRoom, {MpAllowReconnect, MpPostGame});
    CreateTransitions(MpAllowReconnect, {MpPostGame});
    CreateTransitions(MpPostGame, {MpPreGame, MpReveal});
    CreateTransitions(MpRevealSnapshot, {MpPostSession, MpVote});
    CreateTransitions(DeepLink, {MainMenu, DeepLinkToJoinGame});
    CreateTransitions(DeepLinkToJoinGame, {MainMenu, MpJoinGame});

    // These can be asked for whatever the current state is. `EnterUserChange` and `EnterDeepLink`
    // depend on it, as they call `TransitionTo` without looking at that state.
    for (const GameStates to : {MainMenu, Settings, Language, Credits, MpReconnect, DeepLink, ProcessUserChange}) {
        CreateFromAnyTransition(to);
    }
    // These screens need a way back to wherever they were opened: `SpPreGame`, for example, may go
    // to `Settings` by the loop above, and `Settings` may return to it only thanks to this line.
    for (const GameStates from : {Settings, Language, Credits}) CreateToAnyTransition(from);
}

void GameStateMachine::ForceTransitionTo(GameStates to) {
    Log::Warning("You are using ForceTransitionTo in runtime, Only use this for cheat functionality or editor, but "
                 "never use this for gameplay code!");
    if (!BuildEnvironment::Instance()->DebugModeEnabled()) return;
    // A state that is already current keeps its running visit, with its routines and listeners,
    // instead of being changed to itself.
    if (CurrentState() && CurrentState()->StateType() == to)
        return Log::Info("Not forcing {}, which is the current state already", EnumName(to));
    ChangeState(to);
}

// The current state decides. By default it agrees at once, so the callback can run before this
// returns; a state that first asks the player answers later.
void GameStateMachine::ConfirmExitForDeepLink(Action<bool> confirmationCallback) {
    CurrentState()->ConfirmExitForDeepLink(std::move(confirmationCallback));
}

}
