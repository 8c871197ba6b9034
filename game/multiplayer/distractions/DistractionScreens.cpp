/*
 * Fills the windows of a distraction turn from their context objects and turns clicks and picks
 * back into events on those contexts. A state opens a window with a context; OnWindowShow reads
 * it, and a button or a picked player is dispatched on it for the state to hear. The notices also
 * run a countdown of their own, close themselves and then dispatch Finished. Content is set in
 * OnWindowShow, so that a repeated show starts from the current context, while input listeners are
 * set up once in OnCreate.
 */
#include "game/multiplayer/distractions/DistractionScreens.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/Svc.h"
#include "game/multiplayer/lobby/PlayerLists.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/text/StyledText.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

// The offer.

void MpDistractionConfirmWindow::Reflect(TypeBuilder<MpDistractionConfirmWindow>& type) {
    using Self = MpDistractionConfirmWindow;
    // OnCreate and OnWindowShow use these three fields without a null check and rely on Required
    // for that.
    type.Base<WindowLoadable>()
        .Field("distractionVisualizer", &Self::distractionVisualizer)
        .Required()
        .Field("acceptButton", &Self::acceptButton)
        .Required()
        .Field("rejectButton", &Self::rejectButton)
        .Required();
}

void MpDistractionConfirmWindow::OnCreate() {
    WindowLoadableWithContext::OnCreate();
    acceptButton->OnClick().Subscribe(Relay(&DistractionConfirmContext::DistractionConfirmed));
    rejectButton->OnClick().Subscribe(Relay(&DistractionConfirmContext::DistractionRejected));
}

void MpDistractionConfirmWindow::OnWindowShow() {
    distractionVisualizer->Populate(Context()->selectedDistraction);
}

// The wait.

void MpDistractionAppearWindow::Reflect(TypeBuilder<MpDistractionAppearWindow>& type) {
    using Self = MpDistractionAppearWindow;
    type.Base<WindowLoadable>()
        .Field("playerRootVisualizer", &Self::playerRootVisualizer)
        .Required()
        .Field("distractionVisualizer", &Self::distractionVisualizer)
        .Required();
}

void MpDistractionAppearWindow::OnWindowShow() {
    // The distractor may be unknown on this device; clearing keeps a player from an earlier show
    // off the screen.
    if (Context()->selectedPlayer) {
        playerRootVisualizer->Populate(Context()->selectedPlayer);
    } else {
        playerRootVisualizer->Clear();
    }
    distractionVisualizer->Populate(Context()->selectedDistraction);
}

// The choice of a victim.

void MpDistractionTargetWindow::Reflect(TypeBuilder<MpDistractionTargetWindow>& type) {
    type.Base<WindowLoadable>();
}

void MpDistractionTargetWindow::OnCreate() {
    WindowLoadableWithContext::OnCreate();
    list = GetComponentInChildren<SelectablePlayerListVisualizer>(Inactive::Include);
    if (!list) return Log::Error("MpDistractionTargetWindow has no list of players to pick from");
    // Held until OnDestroy, across hides and shows, so refilling the list needs no new
    // subscription.
    playerSelected = list->PlayerSelected += {this, &MpDistractionTargetWindow::OnPlayerSelected};
}

void MpDistractionTargetWindow::OnDestroy() {
    playerSelected.Reset();
    WindowLoadableWithContext::OnDestroy();
}

void MpDistractionTargetWindow::OnWindowShow() {
    // SelectedPlayer answers null again until somebody is picked in this showing.
    selectedPlayer = nullptr;
    if (!list) return;
    // Emptied before the lobby is looked up, so a missing lobby leaves nobody from the last show
    // in the list.
    list->Clear();
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    if (!lobby) return;
    // Known players: those who have left during the game too.
    for (const auto& player : lobby->KnownPlayers()) {
        if (!player->IsMine()) list->Add(player);
    }
    list->Display();
}

void MpDistractionTargetWindow::OnWindowHide() {
    if (list) list->Clear();
}

void MpDistractionTargetWindow::OnPlayerSelected(Ref<SelectablePlayer> selected) {
    if (!selected || !Context()) return;
    // Stored before the dispatch, so a listener that asks for SelectedPlayer gets the new choice.
    selectedPlayer = selected->Player();
    Context()->DispatchPlayerSelected(selectedPlayer);
}

// The notices.

void MpDistractionUsedBaseWindow::Reflect(TypeBuilder<MpDistractionUsedBaseWindow>& type) {
    using Self = MpDistractionUsedBaseWindow;
    // Only descriptionText is Required. A notice may leave out the other fields, which is why
    // OnWindowShow and CloseLater test each of them before use.
    type.Base<WindowLoadable>()
        .Field("descriptionText", &Self::descriptionText)
        .Required()
        .Field("descriptionFontStyle", &Self::descriptionFontStyle)
        .Field("distractorPlayer", &Self::distractorPlayer)
        .Field("targetPlayer", &Self::targetPlayer)
        .Field("distractionVisualizer", &Self::distractionVisualizer)
        .Field("timeLeft", &Self::timeLeft);
}

// The search goes on behind the inserted name, so a name that itself contains the placeholder is
// not expanded again and the loop ends. With the name "Fire", "{[0]}! {[0]}!" first becomes "Fire!
// {[0]}!", the search resumes at 4, and the result is "Fire! Fire!". An empty name just removes
// the placeholder.
std::string MpDistractionUsedBaseWindow::Describe(const std::string& translated, const std::string& distractionName) {
    static constexpr std::string_view Placeholder = "{[0]}";
    std::string text = translated;
    for (std::size_t at = text.find(Placeholder); at != std::string::npos;
         at = text.find(Placeholder, at + distractionName.size())) {
        text.replace(at, Placeholder.size(), distractionName);
    }
    return text;
}

void MpDistractionUsedBaseWindow::OnWindowShow() {
    const Held<DistractionGivenContext>& context = Context();
    if (distractorPlayer && context->Distractor) distractorPlayer->Populate(context->Distractor);
    const std::string name = context->Config ? context->Config->DisplayName() : "";
    descriptionText->SetLiteralText(Describe(Localization::Translate(GetDescriptionLocalizationKey()), name));
    if (descriptionFontStyle) descriptionText->ApplyStyle(descriptionFontStyle);
    // The concrete notice decides through ShowsTarget, so a target in the context is not shown by
    // a notice that has no place for one.
    if (ShowsTarget() && targetPlayer && context->TargetPlayer) targetPlayer->Populate(context->TargetPlayer);
    if (distractionVisualizer && context->Config) distractionVisualizer->Populate(context->Config);
    // A countdown left from an earlier show is stopped first, so this one gets its full time.
    Routine::StopAndStart(closing, CloseLater(), this);
}

// If the window is hidden for another reason, the countdown must not go on to close it and
// dispatch Finished.
void MpDistractionUsedBaseWindow::OnWindowHide() {
    Routine::StopAndClear(closing);
}

Steps MpDistractionUsedBaseWindow::CloseLater() {
    constexpr float Duration = DistractionGivenContext::POPUP_VISIBLE_DURATION;
    // Frame times are added up, so the bar follows the clock at any frame rate: after 2 of 5
    // seconds the fill is 1 - 2 / 5 = 0.6. The loop ends without setting zero, which the line
    // after it does.
    for (float shown = 0; shown < Duration; shown += Time::Delta()) {
        if (timeLeft) timeLeft->SetFillAmount(1 - shown / Duration);
        co_yield NextFrame;
    }
    if (timeLeft) timeLeft->SetFillAmount(0);
    // Taken before Close, so Finished goes to the context this notice was shown with.
    // MpDistractionGivenState waits for that event to go on to the mini-game.
    const Held<DistractionGivenContext> context = Context();
    Close();
    if (context) context->DispatchFinished();
}

// What a config shows of itself.

void DistractionConfigDisplayNameVisualizer::Reflect(TypeBuilder<DistractionConfigDisplayNameVisualizer>& type) {
    type.Base<Component>().Field("text", &DistractionConfigDisplayNameVisualizer::text).Shorthand().Required();
}

void DistractionConfigDisplayNameVisualizer::OnDisplay() {
    // Without data a space takes the place of the name shown before.
    text->SetLiteralText(Data() ? Data()->DisplayName() : " ");
}

void DistractionConfigDisplayImageVisualizer::Reflect(TypeBuilder<DistractionConfigDisplayImageVisualizer>& type) {
    type.Base<Component>().Field("image", &DistractionConfigDisplayImageVisualizer::image).Shorthand().Required();
}

void DistractionConfigDisplayImageVisualizer::OnInitialize() {
    image->mode = UiImage::Mode::Fit;
}

void DistractionConfigDisplayImageVisualizer::OnDisplay() {
    if (!Data() || !Data()->DisplayImage()) return;
    if (const Ref<Sprite> sprite = Data()->DisplayImage().Get()) image->SetSprite(sprite);
}

}
