/*
 * Lets the host page through the free-form challenges while the other devices follow. The context
 * owns the options and the selected index, and the window draws them and passes clicks back. A
 * click changes the index, sends it as an event and raises SelectionChanged; on a receiving device
 * the event sets the index and raises the same signal, so both redraw by one path. Start opens the
 * window and subscribes, and Stop undoes both.
 */
#include "game/multiplayer/lobby/FreeformSelection.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/ui/graphics/Localize.h"
#include "game/Svc.h"
#include "game/flow/FlowSteps.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {
namespace {

// The label pops from 70 percent to full size in a quarter of a second.
constexpr float ScaleFrom = 0.7f, ScaleSeconds = 0.25f;

}

// The options are read once, so a challenge unlocked later doesn't appear in this context. Only an
// index travels while browsing, so it means the same challenge only where the lists agree.
MpFreeformSelectionContext::MpFreeformSelectionContext() : freeformSequences(Options()) {}

std::vector<Ref<FreeformSequenceConfig>> MpFreeformSelectionContext::Options() {
    std::vector<Ref<FreeformSequenceConfig>> options;
    for (const Ref<FreeformSequenceConfig>& config : MiniGameSequenceConfigs::GetFreeformSequenceConfigs()) {
        if (!config->IsLockedInUi()) options.push_back(config);
    }
    return options;
}

int MpFreeformSelectionContext::Wrapped(int index) const {
    const int count = OptionCount();
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // options, -1 gives -1 + 5 = 4 and 5 gives 0. The test for 0 avoids a division by zero.
    return count == 0 ? 0 : ((index % count) + count) % count;
}

Ref<FreeformSequenceConfig> MpFreeformSelectionContext::SelectedItem() const {
    // Also covers an empty list, where index 0 is already out of range.
    if (selectedIndex < 0 || selectedIndex >= OptionCount()) return nullptr;
    return freeformSequences[size_t(selectedIndex)];
}

void MpFreeformSelectionContext::Start(int index) {
    if (isActive) return;
    // Leaves before anything is subscribed or opened, so isActive stays false and Stop has nothing
    // to undo.
    if (freeformSequences.empty()) return Log::Error("There is no free-form challenge to choose from");
    const std::shared_ptr<IPlayer> local = Svc::NetworkSystem()->LocalPlayer();
    canSelect = local && local->IsHost();
    lobby = Svc::NetworkSystem()->CurrentLobby();
    if (lobby) hostSwitched = lobby->HostSwitched += {this, &MpFreeformSelectionContext::OnHostSwitched};
    freeformSelectionChangedSubscription = Svc::NetworkSystem()->Subscribe<FreeformSelectionChangedEvent>(
        {this, &MpFreeformSelectionContext::OnSelectionChanged});
    // Set directly, so opening sends no event; devices begin on the same option only if each is
    // started with the same index. The index and canSelect must be ready before the window opens,
    // because its show handler reads both.
    selectedIndex = Wrapped(index);
    Svc::Window()->Open(WindowID::MpFreeformSelection(), this);
    isActive = true;
}

void MpFreeformSelectionContext::Stop(bool showCancellationMessage) {
    if (!isActive) return;
    if (Svc::Window()) Svc::Window()->Close(WindowID::MpFreeformSelection());
    // Dropped while the lobby that raises the event is still held.
    hostSwitched.Reset();
    lobby = nullptr;
    freeformSelectionChangedSubscription.Reset();
    isActive = false;
    // Runs as a routine of its own, so Stop returns without waiting for the message.
    if (showCancellationMessage) Routine::Start(Tell(GenericMessageConfig::MpCancelCountdown()));
}

void MpFreeformSelectionContext::SetSelectedIndex(int value) {
    value = Wrapped(value);
    // Compared after wrapping: with a single option, next turns 0 into 1 and back into 0, and
    // nothing is sent.
    if (value == selectedIndex) return;
    selectedIndex = value;
    Svc::NetworkSystem()->SendEvent(FreeformSelectionChangedEvent{value}).WarnIfFailed("Sending the freeform choice");
    SelectionChanged.Dispatch();
}

void MpFreeformSelectionContext::SetCanSelect(bool value) {
    // The exchange returns the old value, so listeners hear only real changes.
    if (std::exchange(canSelect, value) != value) ButtonInteractabilityChanged.Dispatch();
}

// Asks the local player again, whoever the new host is. This one path gives the buttons to a new
// host and takes them from a former one.
void MpFreeformSelectionContext::OnHostSwitched(std::shared_ptr<IPlayer>) {
    const std::shared_ptr<IPlayer> local = Svc::NetworkSystem()->LocalPlayer();
    SetCanSelect(local && local->IsHost());
}

void MpFreeformSelectionContext::OnSelectionChanged(const FreeformSelectionChangedEvent& event) {
    // Only the host browses, and an index from elsewhere must name an option here.
    if (event.selectedIndex < 0 || event.selectedIndex >= OptionCount()) {
        return Log::Warning("A free-form choice outside the {} options: {}", OptionCount(), event.selectedIndex);
    }
    // Not done through SetSelectedIndex, which would send the received choice out again.
    selectedIndex = event.selectedIndex;
    SelectionChanged.Dispatch();
}

void MpFreeformSelectionContext::ConfirmSelection() {
    const Ref<FreeformSequenceConfig> selected = SelectedItem();
    if (!selected) return;
    Svc::NetworkSystem()
        ->SendEvent(FreeformSelectionConfirmedEvent{selected})
        .WarnIfFailed("Confirming the freeform choice");
    // The confirmation goes out first, then the selection closes without the cancellation message.
    // Stop itself sends nothing, so it closes this device's window only.
    Stop(false);
}

void MpFreeformSelectionWindow::Reflect(TypeBuilder<MpFreeformSelectionWindow>& type) {
    using Self = MpFreeformSelectionWindow;
    type.Base<WindowLoadable>().Field("previousButton", &Self::previousButton).Required();
    type.Field("nextButton", &Self::nextButton).Required().Field("selectButton", &Self::selectButton).Required();
    type.Field("themeLocalize", &Self::themeLocalize).Required();
}

void MpFreeformSelectionWindow::OnCreate() {
    // Clicks are subscribed once, at creation, while the context is looked up on each click and
    // may be absent.
    previousButton->OnClick().Subscribe({this, [this] {
                                             if (Context()) Context()->SelectPrevious();
                                         }});
    nextButton->OnClick().Subscribe({this, [this] {
                                         if (Context()) Context()->SelectNext();
                                     }});
    selectButton->OnClick().Subscribe({this, [this] {
                                           if (Context()) Context()->ConfirmSelection();
                                       }});
    for (const Ref<PrettyButton>& button : {previousButton, nextButton, selectButton}) button->ToggleEnabled(true);
}

void MpFreeformSelectionWindow::OnWindowShow() {
    // Draws the current state without animation first, since the signals subscribed below report
    // only later changes. OnWindowHide drops them again.
    ShowSelection(false);
    ApplyButtonRule();
    buttonInteractabilityChanged = Context()->ButtonInteractabilityChanged +=
        {this, &MpFreeformSelectionWindow::ApplyButtonRule};
    selectionChanged = Context()->SelectionChanged += {this, &MpFreeformSelectionWindow::OnSelectionChanged};
}

void MpFreeformSelectionWindow::OnWindowHide() {
    buttonInteractabilityChanged.Reset();
    selectionChanged.Reset();
}

void MpFreeformSelectionWindow::ApplyButtonRule() {
    const bool canSelect = Context()->CanSelect();
    for (const Ref<PrettyButton>& button : {previousButton, nextButton, selectButton}) {
        // Players who can't select don't see the buttons at all, rather than seeing them greyed
        // out.
        if (button->Owner()->ActiveSelf() != canSelect) button->Owner()->SetActive(canSelect);
    }
}

void MpFreeformSelectionWindow::ShowSelection(bool animate) {
    const Ref<FreeformSequenceConfig> selected = Context()->SelectedItem();
    if (!selected) return;
    const Ref<FreeformThemeConfig>& theme = selected->GetFreeformThemeConfig();
    // A challenge without a theme gets a blank term, so the previous option's term isn't left on
    // the label.
    themeLocalize->SetTerm(theme ? theme->ThemeKey() : " ");
    if (!animate || shownIndex == Context()->SelectedIndex()) return;
    shownIndex = Context()->SelectedIndex();
    const Ref<SceneObject> label = themeLocalize->Owner();
    // Quick clicks can arrive during a running tween; it is ended first so that two don't drive
    // the same scale.
    Tweens::Kill(label);
    label->SetLocalScale(Vector3(ScaleFrom, ScaleFrom, 1));
    // OutBack overshoots full size slightly before settling on it.
    Tweens::Scale(label, Vector3(1), ScaleSeconds).SetEase(Ease::OutBack);
}

}
