#pragma once

#include "framework/core/app/SingletonAsset.h"
#include "game/flow/screens/settings/CreditsWindow.h"
#include "game/flow/screens/settings/SettingsWindow.h"
#include "game/flow/states/VolumeState.h"
#include "game/ui/language/LanguageContext.h"

// Any state can open the settings, and they return to it.
namespace Corvane::Project {

/// The pages that the settings open in the player's browser. Each is a web address, or the plain file name of a page
/// that comes with the content, such as "Help.html".
class SupportPages final : public SingletonAsset<SupportPages> {
public:
    static void Reflect(TypeBuilder<SupportPages>& type);
    void OnValidate(Validation& validation) override;

    /// A web address as it is, and a page of the content as its file's address. Empty for anything else, or for a page
    /// that is not installed.
    static std::string AddressOf(const std::string& page);
    /// Shows the page, or logs why it cannot.
    static void Open(const std::string& page);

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
