/*
 * Takes the player from the world map through a country's intro to its cakes and their goals, and
 * by way of the outro to the pre-session. Window contexts carry clicks to the states, which answer
 * with a transition or with a routine that hides, loads or unloads first. The menu's scene and the
 * country's scenes replace each other behind the loading screen. The reveal, selection and outro
 * states work on one ChallengeSelectSceneContext, while the chosen country and cake travel through
 * the world map controller.
 */
#include "game/flow/states/ChoosingStates.h"

#include "game/flow/FlowSteps.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/challengeselect/ChallengeSelectSceneContext.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/flow/screens/challenges/BakingGoalsWindow.h"
#include "game/flow/screens/challenges/SpChallengeSelectWindow.h"
#include "game/flow/worldmap/CountryDoors.h"
#include "game/flow/worldmap/SpWorldMapWindow.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "presentation/audio/AudioService.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project {
namespace {

// Shows the loading screen first, so that the player does not see the scenes go. Nothing here
// hides it again: SpWorldMapState closes it on entry, and on the way into a challenge the pre-game
// does so once its mini-game is ready.
Steps UnloadChallengeScenes() {
    co_yield ShowLoading();
    co_yield UnloadScene(SceneConfig::SpChallengeSelect());
    co_yield UnloadCountrySet();
}

}

SpWorldMapState::SpWorldMapState()
    : context(std::make_shared<SpWorldMapWindowContext>()), mainMenuCinematics(this), countryDoors(this) {}

void SpWorldMapState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    // The country is set and the listeners are attached before the window opens, because the
    // window may report a selection while opening, and OnSelectionChanged must hear it.
    context->SetInitialCountryConfig(Svc::WorldMapController()->SelectedCountry());
    Listen(context->BackClicked, {this, &SpWorldMapState::OnBackButtonClick});
    Listen(context->PlayClicked, {this, &SpWorldMapState::OnPlayClicked});
    TransitionOn(context->SettingsClicked, GameStates::Settings);
    Listen(context->SelectionChanged, {this, &SpWorldMapState::OnSelectionChanged});
    Svc::Window()->Close(WindowID::Loading());
    Svc::Window()->Open(WindowID::SpWorldMap(), context);
    vistaraButtonHelper.RetainIfNeeded();
    mainMenuCinematics->PlaySpCinematic(true);
    // The window's first selection may have been another country than the one it was given.
    Svc::Camera()->Transition().SetCamera(Svc::WorldMapController()->SelectedCountry()->CountrySelectCamera());
}

void SpWorldMapState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    vistaraButtonHelper.ReleaseIfNeeded();
    // The map's window stays open under the settings, and closes for any other next state.
    if (nextState != GameStates::Settings) Svc::Window()->Close(WindowID::SpWorldMap());
}

// Keeps the door shown and the controller's country in step, since EnterState and the reveal read
// the country from the controller.
void SpWorldMapState::OnSelectionChanged(Ref<CountryConfig> country) {
    countryDoors->SelectDoor(country);
    Svc::WorldMapController()->SelectCountry(country);
}

// Leaving takes several frames, so the platform's button is released and the window closed at the
// start instead of waiting for ExitState, which does both again.
Steps SpWorldMapState::TransitionToLocationRevealEnumerator(Ref<CountryConfig> country) {
    vistaraButtonHelper.ReleaseIfNeeded();
    Svc::Window()->Close(WindowID::SpWorldMap());
    bool isDoorOpen = false;
    // The callback just sets a flag in the coroutine's frame, and the loop polls it once a frame.
    // The loading screen therefore does not cover the door before it has opened.
    countryDoors->OpenDoor(country, WhileCurrent<>({this, [&isDoorOpen] { isDoorOpen = true; }}));
    while (!isDoorOpen) co_yield NextFrame;
    Svc::WorldMapController()->SelectCountry(country);
    co_yield ShowLoading();
    TransitionTo(GameStates::SpLocationReveal);
}

Steps SpWorldMapState::TransitionBackEnumerator() {
    // Going back drops the player's choice, so the next entry, which reads SelectedCountry, begins
    // with the initial country.
    Svc::WorldMapController()->ResetToInitialCountry();
    co_yield HideWindow(WindowID::SpWorldMap());
    TransitionTo(GameStates::MainMenu);
}

SpLocationRevealState::SpLocationRevealState() : sceneContext(this) {}

void SpLocationRevealState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    const Ref<WorldMapController> worldMap = Svc::WorldMapController();
    // The index is copied to the scene's context before the controller consumes it.
    // SpChallengeSelectState reads it later from that context, as InitialCakeIndex.
    sceneContext->SetInitialCakeIndex(worldMap->SelectedCakeIndex());
    worldMap->ConsumeSelectedCakeIndex();
    TransitionOn(sceneContext->IntroCompleted, GameStates::SpChallengeSelect);
    TransitionOn(sceneContext->IntroSkipped, GameStates::SpChallengeSelect);
    Svc::Audio()->SetBackgroundMusic(worldMap->SelectedCountry()->CountryLobbyMusic());
    Run(LoadScenesEnumerator());
}

// The intro is dispatched when both the scene and the country's set are loaded, so that what plays
// it exists, and before the loading screen goes, so that the player does not see the scene
// waiting.
Steps SpLocationRevealState::LoadScenesEnumerator() {
    co_yield UnloadScene(SceneConfig::MainMenu());
    co_yield LoadScene(SceneConfig::SpChallengeSelect());
    co_yield LoadCountrySet();
    sceneContext->DispatchIntroStarted();
    co_yield HideLoading();
}

SpChallengeSelectState::SpChallengeSelectState()
    : challengeSelectSceneContext(std::make_shared<ChallengeSelectSceneContext>()),
      windowContext(std::make_shared<SpChallengeSelectWindowContext>()) {
    // Registered in the constructor and not on entry, because SpLocationRevealState uses the
    // context before this state is first entered.
    ServiceLocator::RegisterInstance<ChallengeSelectSceneContext>(challengeSelectSceneContext);
}

void SpChallengeSelectState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    windowContext->initialCakeIndex = challengeSelectSceneContext->InitialCakeIndex();
    Svc::Window()->Open(WindowID::SpChallengeSelect(), windowContext);
    Listen(windowContext->BackClicked, {this, &SpChallengeSelectState::OnBackButtonClick});
    Listen(windowContext->PlayClicked, {this, &SpChallengeSelectState::OnPlayClicked});
    TransitionOn(windowContext->SettingsClicked, GameStates::Settings);
    Listen(windowContext->BakingGoalsClicked, {this, &SpChallengeSelectState::OnBakingGoalsClicked});
    // The window's selection goes straight to the scene's context, with no step in this state.
    Listen(windowContext->SelectedCakeIndex,
           {challengeSelectSceneContext.get(), &ChallengeSelectSceneContext::DispatchSelectedCakeIndex});
}

void SpChallengeSelectState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    // The goals and the settings appear over this window, so it stays open for them.
    if (nextState == GameStates::SpBakingGoals || nextState == GameStates::Settings) return;
    Svc::Window()->Close(WindowID::SpChallengeSelect());
}

void SpChallengeSelectState::OnPlayClicked(Ref<MiniGameSequenceConfig> challengeConfig) {
    // The session starts before the outro, because SpPreSessionState, which follows the outro,
    // takes its challenge from the current sequence.
    Svc::GameController()->StartSession(challengeConfig, true, false);
    TransitionTo(GameStates::SpChallengeOutro);
}

void SpChallengeSelectState::OnBakingGoalsClicked(Ref<ChallengeContext> challenge) {
    // Kept for SpBakingGoalsState, which fetches it from this state through GetChallengeContext.
    challengeContext = challenge;
    TransitionTo(GameStates::SpBakingGoals);
}

Steps SpChallengeSelectState::ToWorldMapEnumerator() {
    co_yield HideWindow(WindowID::SpChallengeSelect());
    co_yield UnloadChallengeScenes();
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::SpWorldMap);
}

SpBakingGoalsState::SpBakingGoalsState() : windowContext(std::make_shared<BakingGoalsWindowContext>()) {}

void SpBakingGoalsState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    // The challenge comes from the previous state object itself, so entering from any other state
    // throws before a window is opened.
    const auto selection = StateMachine()->PreviousState().As<SpChallengeSelectState>();
    if (!selection) throw InvalidOperationError("Should only enter SpBakingGoalsState from SpChallengeSelectState");
    windowContext->challengeContext = selection->GetChallengeContext();
    Svc::Window()->Open(WindowID::BakingGoals(), windowContext);
    TransitionOn(windowContext->BackClicked, GameStates::SpChallengeSelect);
}

void SpBakingGoalsState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    Svc::Window()->Close(WindowID::BakingGoals());
}

SpChallengeOutroState::SpChallengeOutroState() : sceneContext(this) {}

void SpChallengeOutroState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    // Listens before dispatching, so that an outro that ends at once is still heard. The loading
    // screen comes up after the outro, not over it.
    Listen(sceneContext->OutroCompleted, {this, [this] { Leave(ToPreSessionEnumerator()); }});
    sceneContext->DispatchOutroStarted();
}

Steps SpChallengeOutroState::ToPreSessionEnumerator() {
    co_yield UnloadChallengeScenes();
    TransitionTo(GameStates::SpPreSession);
}

}
