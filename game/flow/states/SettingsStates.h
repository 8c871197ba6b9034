#pragma once

#include "framework/core/app/SingletonAsset.h"
#include "game/flow/screens/settings/CreditsWindow.h"
#include "game/flow/screens/settings/SettingsWindow.h"
#include "game/flow/states/VolumeState.h"
#include "game/ui/language/LanguageContext.h"

// Any state can open the settings, and they return to it.
namespace Corvane::Project {

/// The web pages that the settings open.
class SupportPages final : public SingletonAsset<SupportPages> {
public:
    static void Reflect(TypeBuilder<SupportPages>& type);

    std::string helpUrl;
    std::string privacyUrl;
};

class SettingsState final : public VolumeState {
public:
    /// Where the settings were opened from.
    GameStates ReturnState() const { return returnState; }

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override { TransitionTo(returnState); }

    void OnHelpClicked();
    void OnResetDataClicked();
    void ResetData();

    std::shared_ptr<SettingsWindowContext> context = std::make_shared<SettingsWindowContext>();
    GameStates returnState = GameStates::MainMenu;
};

/// A screen below the settings: back leads to them, and close past them.
class SettingsPageState : public GameState {
protected:
    void ListenToNavigation(SafeEvent<>& backClicked, SafeEvent<>& closeClicked);
    void OnBackButtonClick() override { TransitionTo(GameStates::Settings); }
};

class LanguageState final : public SettingsPageState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;

    std::shared_ptr<LanguageWindowContext> context = std::make_shared<LanguageWindowContext>();
};

class CreditsState final : public SettingsPageState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;

    std::shared_ptr<CreditsWindowContext> context = std::make_shared<CreditsWindowContext>();
};

}
