/*
 * Lets a player pick a game mode from a window of buttons, and shows the button that leads there
 * to those who may use it. Showing the window fills the list with a button per configured mode; a
 * click runs from the button through its context's event to the list, which records the mode, and
 * on to the window, which copies it into its own context and closes. Hiding undoes the
 * subscription and empties the list, so show and hide have to come in pairs.
 */
#include "game/multiplayer/entry/ModeSelection.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "game/Svc.h"
#include "game/ui/buttons/PrettyButton.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

void ModeSelectionList::Add(Ref<IGameMode> gameMode) {
    auto context = std::make_shared<ModeSelectionButtonContext>(std::move(gameMode));
    context->ClickEvent.Subscribe({this, [this](Ref<IGameMode> mode) {
                                       // Set before the event goes out, because the event carries
                                       // no mode and its listener reads this field.
                                       SelectedGameMode = mode;
                                       GameModeClicked.Dispatch();
                                   }});
    contexts.push_back(std::move(context));
    // The whole list is handed over again after each addition, so three modes mean three calls,
    // with one, two and three contexts.
    Populate<ModeSelectionButtonRootVisualizer>(contexts);
}

void ModeSelectionList::Clear() {
    // Each context's click is bound to this list only, so dropping the contexts unbinds them.
    contexts.clear();
    ListVisualizerComponent::Clear();
}

void ModeSelectionButtonVisualizer::Reflect(TypeBuilder<ModeSelectionButtonVisualizer>& type) {
    using Self = ModeSelectionButtonVisualizer;
    type.Base<Component>().Field("titleLocalize", &Self::titleLocalize).Required();
    type.Field("descriptionLocalize", &Self::descriptionLocalize).Required().Field("button", &Self::button).Required();
}

void ModeSelectionButtonVisualizer::OnCreate() {
    button->OnClick().Subscribe({this, [this] {
                                     // Data is looked up at the click, not captured at creation,
                                     // so the button acts for whatever mode it shows then.
                                     if (Data()) Data()->DispatchClick();
                                 }});
}

void ModeSelectionButtonVisualizer::OnDisplay() {
    if (!Data()) return;
    if (const Ref<Sprite> icon = Data()->GameMode->IconSprite()) button->SetIcon(icon);
    titleLocalize->SetTerm(Data()->GameMode->TitleTerm());
    descriptionLocalize->SetTerm(Data()->GameMode->DescriptionTerm());
}

void FreeformModeButtonLockIcon::Reflect(TypeBuilder<FreeformModeButtonLockIcon>& type) {
    type.Base<Component>().Field("lockIcon", &FreeformModeButtonLockIcon::lockIcon).Required();
}

void FreeformModeButtonLockIcon::OnDisplay() {
    const bool locked =
        Data() && Data()->GameMode == GameModeConfig::Freeform() && ModeSelectionWindow::IsFreeformLocked();
    if (lockIcon->ActiveSelf() != locked) lockIcon->SetActive(locked);
}

void ModeSelectionWindow::Reflect(TypeBuilder<ModeSelectionWindow>& type) {
    using Self = ModeSelectionWindow;
    type.Base<WindowLoadable>().Field("closeButton", &Self::closeButton).Required();
    type.Field("modeSelectionList", &Self::modeSelectionList).Required();
}

void ModeSelectionWindow::OnCreate() {
    closeButton->OnClick().Subscribe({this, [this] { Close(); }});
}

void ModeSelectionWindow::OnWindowShow() {
    // Both start on the initial mode, so closing without a click leaves that mode as the result.
    Context()->SelectedGameMode = Context()->InitialGameMode;
    modeSelectionList->SelectedGameMode = Context()->InitialGameMode;
    for (const Ref<GameModeConfig>& mode : GameModeConfig::Values()->Items()) modeSelectionList->Add(mode);
    gameModeClicked = modeSelectionList->GameModeClicked += {this, &ModeSelectionWindow::OnGameModeClicked};
}

void ModeSelectionWindow::OnGameModeClicked() {
    if (Context()) Context()->SelectedGameMode = modeSelectionList->SelectedGameMode;
    Close();
}

void ModeSelectionWindow::OnWindowHide() {
    gameModeClicked.Reset();
    modeSelectionList->Clear();
}

void GameModeButton::Reflect(TypeBuilder<GameModeButton>& type) {
    type.Base<Component>().Field("buttonContainer", &GameModeButton::buttonContainer).Required();
    type.Field("button", &GameModeButton::button).Required();
}

Signal<>& GameModeButton::OnClick() {
    return button->OnClick();
}

void GameModeButton::ToggleEnabled(bool isInteractable) {
    button->ToggleEnabled(isInteractable);
}

void GameModeButton::SetButtonActive(bool active) {
    if (buttonContainer->ActiveSelf() != active) buttonContainer->SetActive(active);
}

void GameModeButton::OnWindowShow(const AnyObject&) {
    lobby = Svc::NetworkSystem() ? Svc::NetworkSystem()->CurrentLobby() : nullptr;
    if (!lobby) return SetButtonActive(true);
    hostSwitched = lobby->HostSwitched += {this, &GameModeButton::OnHostSwitched};
    // No switch has been reported yet at this point, so the handler is called by hand to set the
    // button's first state.
    OnHostSwitched(lobby->Host());
}

void GameModeButton::OnHostSwitched(std::shared_ptr<IPlayer>) {
    const std::shared_ptr<IPlayer> local = Svc::NetworkSystem() ? Svc::NetworkSystem()->LocalPlayer() : nullptr;
    // The host passed in is not used: the local player's own role decides, and without a local
    // player the button is hidden.
    SetButtonActive(local && local->IsHost());
}

void GameModeButton::OnWindowHide() {
    hostSwitched.Reset();
    lobby = nullptr;
}

}
