/*
 * Runs the settings screen and the language and credits pages below it. SettingsState remembers
 * the state it was opened from, and its close and back buttons lead there. The pages ask it for
 * that same state, so their close button skips the settings while back returns to them. Each state
 * opens its window with a context, and the clicks come back as events on that context. Help and
 * privacy share one resolver, which turns a configured name into an address to open.
 */
#include "game/flow/states/SettingsStates.h"

#include "engine/core/reflection/Validation.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/session/FtueFlagsManager.h"
#include "game/ui/messages/GenericMessageConfig.h"

namespace Corvane::Project {

namespace {

bool IsWebAddress(std::string_view page) {
    return page.starts_with("https://") || page.starts_with("http://");
}

}

void SupportPages::Reflect(TypeBuilder<SupportPages>& type) {
    type.Base<Asset>().Field("helpUrl", &SupportPages::helpUrl).Required();
    type.Field("privacyUrl", &SupportPages::privacyUrl).Required();
}

// An empty page passes this check, since both fields are already marked Required in Reflect.
void SupportPages::OnValidate(Validation& validation) {
    for (const std::string* page : {&helpUrl, &privacyUrl}) {
        validation.Expect(page->empty() || !AddressOf(*page).empty(),
                          "'{}' is neither a web address nor the name of a file in content/data", *page);
    }
}

// "Help.html" has no web prefix, so it is looked up among the content files and becomes that
// file's address. If the lookup finds nothing the result is empty, which OnValidate and Open both
// take as failure.
std::string SupportPages::AddressOf(const std::string& page) {
    if (IsWebAddress(page)) return page;
    const std::filesystem::path file = Folders::ContentFile(page);
    return file.empty() ? "" : Platform::FileAddress(file);
}

void SupportPages::Open(const std::string& page) {
    const std::string address = AddressOf(page);
    if (address.empty()) return Log::Error("There is no page '{}' to open", page);
    Platform::OpenAddress(address);
}

void SettingsState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    // Coming back from a page must not overwrite the origin, or close would lead to that page
    // again. Going MainMenu, Settings, Credits, Settings leaves returnState at MainMenu.
    if (previousState != GameStates::Language && previousState != GameStates::Credits) returnState = previousState;
    // The context outlives each visit, so the sliders' levels are read afresh before the window
    // opens with them.
    context->MusicVolume = Svc::Audio()->MusicVolumeFraction();
    context->SoundVolume = Svc::Audio()->SoundVolumeFraction();
    Svc::Window()->Open(WindowID::Settings(), context);
    ListenToVolumes(*context);
    TransitionOn(context->LanguageClickedEvent, GameStates::Language);
    Listen(context->HelpClickedEvent, {this, &SettingsState::OnHelpClicked});
    Listen(context->PrivacyClickedEvent, [] { SupportPages::Open(SupportPages::Instance()->privacyUrl); });
    TransitionOn(context->CreditsClickedEvent, GameStates::Credits);
    Listen(context->ResetDataClickedEvent, {this, &SettingsState::OnResetDataClicked});
    // The target is handed over here, so returnState must be settled before this line.
    TransitionOn(context->CloseClickedEvent, returnState);
}

void SettingsState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    Svc::Window()->Close(WindowID::Settings());
}

void SettingsState::OnHelpClicked() {
    Run(Ask(GenericMessageConfig::SettingsHelp(), GenericMessageButtonConfig::HelpVistara(), [](bool open) {
        if (open) SupportPages::Open(SupportPages::Instance()->helpUrl);
    }));
}

void SettingsState::OnResetDataClicked() {
    // Any answer but yes leaves the flags alone.
    const auto onAnswered = [this](bool reset) {
        if (reset) ResetData();
    };
    Run(Ask(GenericMessageConfig::SettingsResetData(), GenericMessageButtonConfig::ResetDataConfirm(),
            {this, onAnswered}));
}

void SettingsState::ResetData() {
    FtueFlagsManager::ResetDeviceFtueFlags();
    Run(Tell(GenericMessageConfig::SettingsResetDataConfirmation()));
}

void SettingsPageState::ListenToNavigation(SafeEvent<>& backClicked, SafeEvent<>& closeClicked) {
    TransitionOn(backClicked, GameStates::Settings);
    // Read once, as the page is entered. It still holds the origin then, because SettingsState
    // does not replace it when coming back from a page.
    TransitionOn(closeClicked, (*StateMachine())[GameStates::Settings].As<SettingsState>()->ReturnState());
}

void LanguageState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Svc::Window()->Open(WindowID::LanguageSelect(), context);
    ListenToNavigation(context->BackClicked, context->CloseClicked);
}

void LanguageState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    Svc::Window()->Close(WindowID::LanguageSelect());
}

void CreditsState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Svc::Window()->Open(WindowID::Credits(), context);
    ListenToNavigation(context->BackClicked, context->CloseClicked);
}

void CreditsState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    Svc::Window()->Close(WindowID::Credits());
}

}
