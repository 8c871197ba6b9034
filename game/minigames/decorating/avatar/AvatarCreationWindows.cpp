/*
 * Drives the screens on which a player picks a figure, decorates it and names the result, along
 * with the prompts of that scene. The windows don't call each other: they read from and report to
 * a shared CreateAvatarContext. A click on a figure passes from the selection handler to
 * AvatarBase::Select, and the first window hears of a choice through its list's ItemSelected. The
 * decorating window is tied to one context from show to hide, so its subscriptions are rebuilt at
 * every show.
 */
#include "game/minigames/decorating/avatar/AvatarCreationWindows.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/core/scenes/SpriteExtensions.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/hud/ingame/GameTimerVisualizer.h"
#include "game/minigames/decorating/avatar/AvatarCreationGame.h"
#include "game/multiplayer/avatar/DisplayName.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/buttons/SlideButton.h"
#include "game/ui/text/PrettyInputField.h"

namespace Corvane::Project {

Ref<DecorationConfig> AvatarBase::GetDecorationConfig() const {
    return config->GetDecorationConfig();
}

Ref<Sprite> AvatarBase::DisplayImage() const {
    return config->PreviewImage();
}

void AvatarBase::Select() {
    // Selecting a figure twice raises Selected once. The flag is set before the dispatch, so a
    // handler that asks IsSelected already gets true. Other figures are not touched here; clearing
    // them is up to whoever listens.
    if (isSelected) return;
    isSelected = true;
    Selected.Dispatch(this);
}

void AvatarBase::Deselect() {
    // Mirrors Select: a figure that was not selected stays silent, so Deselected always follows an
    // earlier Selected.
    if (!isSelected) return;
    isSelected = false;
    Deselected.Dispatch(this);
}

void AvatarBaseDisplayImageVisualizer::Reflect(TypeBuilder<AvatarBaseDisplayImageVisualizer>& type) {
    type.Base<Component>().Field("image", &AvatarBaseDisplayImageVisualizer::image).Shorthand().Required();
}

void AvatarBaseDisplayImageVisualizer::OnDisplay() {
    if (Data()) image->SetSprite(Data()->DisplayImage());
}

void AvatarBaseSelectionVisualizer::Reflect(TypeBuilder<AvatarBaseSelectionVisualizer>& type) {
    type.Base<Component>().Field("image", &AvatarBaseSelectionVisualizer::image).Shorthand().Required();
}

void AvatarBaseSelectionVisualizer::OnCreateVisualizer() {
    // Keeps the highlight dark until OnDisplay has looked at the data, whatever state the scene
    // object was saved in.
    image->SetActive(false);
}

void AvatarBaseSelectionVisualizer::OnDisplay() {
    // Without data the highlight goes off too, so an emptied entry can't keep the mark of its last
    // figure.
    image->SetActive(Data() && Data()->IsSelected());
}

void AvatarBaseSelectionHandler::Reflect(TypeBuilder<AvatarBaseSelectionHandler>& type) {
    type.Base<Component>()
        .Field("avatarBaseRootVisualizer", &AvatarBaseSelectionHandler::avatarBaseRootVisualizer)
        .Shorthand()
        .Required();
}

void AvatarBaseSelectionHandler::OnPointerClick(const PointerEventData&) {
    // An entry may hold no figure, in which case the click does nothing. Otherwise only the model
    // changes here; the highlight follows when its visualizer next displays.
    if (const Held<IAvatarBase>& base = avatarBaseRootVisualizer->Data()) base->Select();
}

// Choosing a figure

void MpSelectAvatarBaseWindow::Reflect(TypeBuilder<MpSelectAvatarBaseWindow>& type) {
    using Self = MpSelectAvatarBaseWindow;
    type.Base<WindowLoadable>().Field("confirmButton", &Self::confirmButton).Required();
    type.Field("backButton", &Self::backButton).Required();
}

void MpSelectAvatarBaseWindow::OnCreate() {
    // Inactive children are included because the list may still be switched off when the window is
    // created.
    avatarBaseListGui = GetComponentInChildren<AvatarBaseListVisualizer>(Inactive::Include);
    // Subscribed once for the window's whole life. Showing and hiding change what the list
    // contains, not the list itself, so this needs no renewal until OnDestroy drops it.
    itemSelected = avatarBaseListGui->ItemSelected += {this, &MpSelectAvatarBaseWindow::OnItemSelected};
    // Both buttons are relayed to context methods by member pointer, so no handler of this window
    // stands between the click and Confirm or GoBack.
    confirmButton->OnClick().Subscribe(Relay(&CreateAvatarContext::Confirm));
    backButton->OnClick().Subscribe(Relay(&CreateAvatarContext::GoBack));
}

void MpSelectAvatarBaseWindow::OnDestroy() {
    itemSelected.Reset();
}

void MpSelectAvatarBaseWindow::OnWindowShow() {
    selectedAvatarBase = nullptr;
    // The list is emptied before the figures it displays are released, here and in OnWindowHide.
    // The other order could leave entries pointing at destroyed figures.
    avatarBaseListGui->Clear();
    bases.clear();
    for (const Ref<AvatarBaseConfig>& config : Enum<AvatarBaseConfig>::Values()->Items()) {
        // Each show builds new figures, so none starts out selected from an earlier visit. As the
        // vector grows it moves the shared pointers but not the figures, whose addresses
        // OnItemSelected later compares.
        avatarBaseListGui->Add(bases.emplace_back(std::make_shared<AvatarBase>(config)));
    }
    // Read after the list is filled: the button stays disabled unless a selection arrived while
    // figures were being added.
    confirmButton->ToggleEnabled(bool(selectedAvatarBase));
}

void MpSelectAvatarBaseWindow::OnItemSelected(Ref<IAvatarBase> item) {
    selectedAvatarBase = item;
    // The list reports a Ref, while the context is given a shared holder. Matching by address
    // finds the pointer in bases that owns the same figure, so the context can keep it after bases
    // is cleared on hide.
    const auto shared = std::ranges::find_if(bases, [&](const auto& base) { return base.get() == item.Get(); });
    if (Context() && shared != bases.end()) Context()->SetSelectedAvatarBase(Held<IAvatarBase>(*shared));
    confirmButton->ToggleEnabled(true);
}

void MpSelectAvatarBaseWindow::OnWindowHide() {
    avatarBaseListGui->Clear();
    bases.clear();
}

// Decorating

void MpCreateAvatarWindow::Reflect(TypeBuilder<MpCreateAvatarWindow>& type) {
    using Self = MpCreateAvatarWindow;
    type.Base<WindowLoadable>().Field("gameTimerVisualizer", &Self::gameTimerVisualizer).Required();
    type.Field("previousButton", &Self::previousButton).Required().Field("nextButton", &Self::nextButton).Required();
    type.Field("slideButton", &Self::slideButton).Required();
}

void MpCreateAvatarWindow::OnCreate() {
    previousButton->OnClick().Subscribe({this, &MpCreateAvatarWindow::OnPrevious});
    nextButton->OnClick().Subscribe({this, &MpCreateAvatarWindow::OnNext});
}

void MpCreateAvatarWindow::OnDestroy() {
    // Destruction may come without a hide, so the same cleanup runs here. After an ordinary hide
    // it finds nothing left to do.
    OnWindowHide();
}

void MpCreateAvatarWindow::OnWindowShow() {
    // Drops whatever an earlier show left behind, so showing twice in a row doesn't leave handlers
    // on the previous context.
    OnWindowHide();
    slideButton->SetValue(0);
    slideButton->ToggleVisible(true);
    // Holds the context as a shared pointer, so it outlives the subscriptions made on it below and
    // stays the same one until hide.
    listening = Context().Shared();
    startTimer = listening->StartTimer += {this, &MpCreateAvatarWindow::OnStartTimer};
    timerStopped = listening->TimerStopped += {this, &MpCreateAvatarWindow::OnTimerStopped};
    selectedIndexChanged = listening->SelectedIndexChanged += {this, &MpCreateAvatarWindow::OnIndexOrCountChanged};
    itemCountUpdated = listening->ItemCountUpdated += {this, &MpCreateAvatarWindow::OnIndexOrCountChanged};
    finishedDrag = slideButton->OnFinishedDragEvent += {this, &MpCreateAvatarWindow::OnFinishedDrag};
    // The events report only later changes, so the arrows are set once from the index and count as
    // they are now.
    RefreshArrows();
    // If the timer was started before this window subscribed, StartTimer won't be heard; an
    // existing timer context stands in for the missed event.
    if (listening->gameTimerContext) OnStartTimer();
}

void MpCreateAvatarWindow::OnWindowHide() {
    timerStarted = false;
    // This subscription is on the slide button rather than the context, so it ends even when there
    // is no context to leave.
    finishedDrag.Reset();
    if (!listening) return;
    startTimer.Reset();
    timerStopped.Reset();
    selectedIndexChanged.Reset();
    itemCountUpdated.Reset();
    // Released last, once nothing is subscribed to it any more. A null value also turns the arrow
    // and slide handlers into no-ops.
    listening = nullptr;
}

void MpCreateAvatarWindow::OnPrevious() {
    if (!listening) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires: with no
    // items it is max(0, -1) = 0. At index 0 the step back gives clamp(-1, 0, ...) = 0, so the
    // first item stays selected.
    listening->DispatchSelectedIndexChanged(
        std::clamp(listening->SelectedIndex() - 1, 0, std::max(0, listening->ItemCount() - 1)));
}

void MpCreateAvatarWindow::OnNext() {
    if (!listening) return;
    // With five items, index 4 gives clamp(5, 0, 4) = 4, so stepping past the end stays on the
    // last item rather than wrapping round.
    listening->DispatchSelectedIndexChanged(
        std::clamp(listening->SelectedIndex() + 1, 0, std::max(0, listening->ItemCount() - 1)));
}

void MpCreateAvatarWindow::RefreshArrows() {
    if (!listening) return;
    previousButton->ToggleEnabled(listening->SelectedIndex() > 0);
    // With five items, index 4 fails 4 < 4 and the next arrow goes off. With none, 0 < -1 fails as
    // well, so both arrows are disabled.
    nextButton->ToggleEnabled(listening->SelectedIndex() < listening->ItemCount() - 1);
}

void MpCreateAvatarWindow::OnStartTimer() {
    gameTimerVisualizer->Initialize(listening->gameTimerContext);
    // Draws at once, so the time is visible before the first OnUpdate.
    gameTimerVisualizer->Display();
    timerStarted = true;
}

void MpCreateAvatarWindow::OnUpdate() {
    // Once the timer stops, redrawing stops too and the visualizer keeps the last time it drew.
    if (timerStarted) gameTimerVisualizer->Display();
}

void MpCreateAvatarWindow::OnFinishedDrag(bool completed) {
    // A drag released short of the end also arrives here, with completed false, and leaves the
    // slide in place for another try.
    if (!completed || !listening) return;
    // Hidden before the context is told, so the player can't finish the slide again; the next
    // OnWindowShow brings it back at 0.
    slideButton->ToggleVisible(false);
    listening->DispatchSlideToComplete();
}

// Naming

void MpFinaliseAvatarWindow::Reflect(TypeBuilder<MpFinaliseAvatarWindow>& type) {
    using Self = MpFinaliseAvatarWindow;
    type.Base<WindowLoadable>().Field("displayNameInput", &Self::displayNameInput).Required();
    type.Field("continueButton", &Self::continueButton).Required().Field("avatarImage", &Self::avatarImage);
}

void MpFinaliseAvatarWindow::OnCreate() {
    displayNameInput->SetCharacterLimit(MaxDisplayNameLength);
    valueChanged = displayNameInput->OnValueChanged() += {this, &MpFinaliseAvatarWindow::OnValueChanged};
    continueButton->OnClick().Subscribe({this, &MpFinaliseAvatarWindow::OnContinue});
}

void MpFinaliseAvatarWindow::OnDestroy() {
    valueChanged.Reset();
}

void MpFinaliseAvatarWindow::OnWindowShow() {
    // Empty for a first name; otherwise the one this player had, which continue takes as it stands.
    const std::string offered = Context() ? CapDisplayName(Context()->OfferedDisplayName()) : "";
    displayNameInput->SetText(offered);
    // Set directly from the offered name, so the lock is right even if setting the text raises no
    // change event.
    continueButton->ToggleLocked(!IsUsableDisplayName(offered));
    // The image is the one field here not marked as required, so a layout without it is valid and
    // skips the picture.
    if (!avatarImage) return;
    // Remembers the layout's own sprite before the first replacement. A later show without a
    // created avatar puts it back instead of leaving the previous picture.
    if (!avatarSprite) avatarSprite = avatarImage->GetSprite();
    const Ref<Texture>& avatar = Context()->CreatedAvatar();
    avatarImage->SetSprite(avatar ? ToSprite(avatar) : avatarSprite);
}

void MpFinaliseAvatarWindow::OnValueChanged(const std::string& value) {
    continueButton->ToggleLocked(!IsUsableDisplayName(value));
}

void MpFinaliseAvatarWindow::OnContinue() {
    // Capped before the check, so the name that is judged is exactly the one sent. The check
    // repeats the button's lock because that was decided on the uncapped text.
    const std::string name = CapDisplayName(displayNameInput->GetText());
    if (Context() && IsUsableDisplayName(name)) Context()->DispatchDisplayNameSelected(name);
}

void GamePromptsGuiAvatarCreation::RegisterEvents() {
    // The service is registered under its interface, but the prompt events are on the concrete
    // game. Without such a game nothing is subscribed and DeregisterEvents returns early.
    game = ServiceLocator::GetInstance<IAvatarCreationGame>().As<AvatarCreationGame>();
    if (!game) return;
    showPrompt = game->OnShowPromptEvent += {this, &GamePromptsGuiBase::ShowPrompt};
    hidePrompt = game->OnHidePromptEvent += {this, &GamePromptsGuiBase::HidePrompt};
}

void GamePromptsGuiAvatarCreation::DeregisterEvents() {
    if (!game) return;
    showPrompt.Reset();
    hidePrompt.Reset();
    // Clearing the reference makes a second deregistration harmless and lets a later
    // RegisterEvents look the game up afresh.
    game = nullptr;
}

}
