#pragma once

#include "game/flow/states/MainMenuState.h"

// From the world map to the start of a challenge.
namespace Corvane::Project {

class ChallengeContext;
class CountryConfig;
class ICountryDoors;
class MiniGameSequenceConfig;
struct BakingGoalsWindowContext;
class ChallengeSelectSceneContext;
struct SpChallengeSelectWindowContext;
class SpWorldMapWindowContext;

/// The countries' doors, in the menu's scene.
class SpWorldMapState final : public GameState {
public:
    SpWorldMapState();

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override { Leave(TransitionBackEnumerator()); }

    void OnSelectionChanged(Ref<CountryConfig> country);
    void OnPlayClicked(Ref<CountryConfig> country) { Leave(TransitionToLocationRevealEnumerator(country)); }
    Steps TransitionToLocationRevealEnumerator(Ref<CountryConfig> country);
    Steps TransitionBackEnumerator();

    std::shared_ptr<SpWorldMapWindowContext> context;
    RetainReleaseHelper vistaraButtonHelper = MakeVistaraButtonHelper();
    Injected<IMainMenuCinematics> mainMenuCinematics;
    Injected<ICountryDoors> countryDoors;
};

/// Swaps the menu's scene for the country's, and plays its intro.
class SpLocationRevealState final : public GameState {
public:
    SpLocationRevealState();

private:
    void EnterState(GameStates previousState) override;
    Steps LoadScenesEnumerator();

    Injected<ChallengeSelectSceneContext> sceneContext;
};

/// The country's cakes. It makes and registers the context that the scene and the neighbouring states share.
class SpChallengeSelectState final : public GameState {
public:
    SpChallengeSelectState();

    /// The cake whose goals were last asked for.
    const Ref<ChallengeContext>& GetChallengeContext() const { return challengeContext; }

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override { Leave(ToWorldMapEnumerator()); }

    void OnPlayClicked(Ref<MiniGameSequenceConfig> challengeConfig);
    void OnBakingGoalsClicked(Ref<ChallengeContext> challenge);
    Steps ToWorldMapEnumerator();

    std::shared_ptr<ChallengeSelectSceneContext> challengeSelectSceneContext;
    std::shared_ptr<SpChallengeSelectWindowContext> windowContext;
    Ref<ChallengeContext> challengeContext;
};

/// One cake's goals, over the challenge selection.
class SpBakingGoalsState final : public GameState {
public:
    SpBakingGoalsState();

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override { TransitionTo(GameStates::SpChallengeSelect); }

    std::shared_ptr<BakingGoalsWindowContext> windowContext;
};

/// Plays the country's outro and unloads its scenes.
class SpChallengeOutroState final : public GameState {
public:
    SpChallengeOutroState();

private:
    void EnterState(GameStates previousState) override;
    Steps ToPreSessionEnumerator();

    Injected<ChallengeSelectSceneContext> sceneContext;
};

}
