/*
 * Ties tutorial dialogues to real controls of the screen. On Show, ListenToControls hands a
 * subclass's signals to ListenTo, which subscribes Advance to them and keeps the subscriptions in
 * `controls`; finishing or cancelling clears that list. The main menu's dialogue works the other
 * way round and sends a click of its own once it has finished.
 */
#include "game/narrative/box/FtueControllers.h"

#include "engine/core/Reflection.h"
#include "game/flow/mainmenu/MainMenuWindow.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/text/PrettyInputField.h"

namespace Corvane::Project {

void FTUEMainMenuIntroDialogUIController::Reflect(TypeBuilder<FTUEMainMenuIntroDialogUIController>& type) {
    type.Base<AdvancedDialogUIController>();
    type.Field("mainMenuWindow", &FTUEMainMenuIntroDialogUIController::mainMenuWindow).Required();
}

void FTUEMainMenuIntroDialogUIController::FinishedDialog() {
    // The service gets its dialogue back first, so the click comes when the welcome is over.
    // Cancel does not pass through here, so an aborted welcome makes no click.
    AdvancedDialogUIController::FinishedDialog();
    mainMenuWindow->UIContext()->DispatchSinglePlayerClick();
}

void ControlLedDialogUIController::Show(Ref<DialogueConfig> targetDialogueConfig) {
    // Dropping the old subscriptions first keeps a second Show from wiring each control twice.
    controls.clear();
    ListenToControls();
    AdvancedDialogUIController::Show(std::move(targetDialogueConfig));
}

void ControlLedDialogUIController::Cancel() {
    controls.clear();
    AdvancedDialogUIController::Cancel();
}

void ControlLedDialogUIController::FinishedDialog() {
    // This has to come before the base call, in which the service may show its next dialogue on
    // this controller; clearing afterwards would drop the new subscriptions.
    controls.clear();
    AdvancedDialogUIController::FinishedDialog();
}

void ControlLedDialogUIController::ListenTo(Signal<>& signal) {
    // The signal goes straight to Advance, past the checks in OnClickAdvance, so it can also end a
    // step that a tap cannot. Advance still ignores it between steps.
    controls.push_back(signal += {this, &DialogueUIControllerBase::Advance});
}

void FTUESinglePlayerIntroDialogUIController::Reflect(TypeBuilder<FTUESinglePlayerIntroDialogUIController>& type) {
    using Self = FTUESinglePlayerIntroDialogUIController;
    // ControlLedDialogUIController has no Reflect of its own, so its subclasses name the class
    // above it as their base.
    type.Base<AdvancedDialogUIController>();
    type.Field("nextCountryButton", &Self::nextCountryButton).Required();
    type.Field("prevCountryButton", &Self::prevCountryButton).Required();
    type.Field("letsPlayButton", &Self::letsPlayButton).Required();
}

void FTUESinglePlayerIntroDialogUIController::ListenToControls() {
    // The three buttons count alike: a press on one of them moves a single step on. A button that
    // is not set is skipped.
    for (const auto& button : {nextCountryButton, prevCountryButton, letsPlayButton}) {
        if (button) ListenTo(button->OnClick());
    }
}

void FTUESinglePlayerChallengeDialogUIController::Reflect(
    TypeBuilder<FTUESinglePlayerChallengeDialogUIController>& type) {
    using Self = FTUESinglePlayerChallengeDialogUIController;
    type.Base<AdvancedDialogUIController>();
    type.Field("nextCakeButton", &Self::nextCakeButton).Required();
    type.Field("prevCakeButton", &Self::prevCakeButton).Required();
    type.Field("playRightButton", &Self::playRightButton).Required();
}

void FTUESinglePlayerChallengeDialogUIController::ListenToControls() {
    for (const auto& button : {nextCakeButton, prevCakeButton, playRightButton}) {
        if (button) ListenTo(button->OnClick());
    }
}

void FTUEMultiplayerIntroDialogUIController::Reflect(TypeBuilder<FTUEMultiplayerIntroDialogUIController>& type) {
    using Self = FTUEMultiplayerIntroDialogUIController;
    type.Base<AdvancedDialogUIController>();
    type.Field("hostGameButton", &Self::hostGameButton).Required();
}

void FTUEMultiplayerIntroDialogUIController::ListenToControls() {
    if (hostGameButton) ListenTo(hostGameButton->OnClick());
}

void FTUEMultiplayerShareCodeDialogUIController::Reflect(
    TypeBuilder<FTUEMultiplayerShareCodeDialogUIController>& type) {
    using Self = FTUEMultiplayerShareCodeDialogUIController;
    type.Base<AdvancedDialogUIController>();
    type.Field("shareRoomCodeButton", &Self::shareRoomCodeButton).Required();
}

void FTUEMultiplayerShareCodeDialogUIController::ListenToControls() {
    if (shareRoomCodeButton) ListenTo(shareRoomCodeButton->OnClick());
}

void FTUEMultiplayerEnterCodeDialogUIController::Reflect(
    TypeBuilder<FTUEMultiplayerEnterCodeDialogUIController>& type) {
    using Self = FTUEMultiplayerEnterCodeDialogUIController;
    type.Base<AdvancedDialogUIController>();
    type.Field("inputField", &Self::inputField).Required();
}

void FTUEMultiplayerEnterCodeDialogUIController::ListenToControls() {
    // Selecting the field is enough to advance; nothing here waits for a code to be typed.
    if (inputField) ListenTo(inputField->GetInputField()->onSelect);
}

}
