/*
 * Draws the lobby screen from the lobby context and hands its button clicks back to it; the
 * decisions on them are taken by the lobby state. Showing the window first subscribes to the
 * context and then draws everything once, after which each event redraws only what depends on it.
 * The small row visualizers show one player each, and a change of that player's properties
 * displays the row again. The window's refresh methods read the context without a null check, so
 * they count on one being there while the window is shown.
 */
#include "game/multiplayer/lobby/LobbyWindow.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/core/scenes/SpriteExtensions.h"
#include "game/Svc.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/multiplayer/entry/ModeSelection.h"
#include "game/multiplayer/lobby/FreeformSelection.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/text/StyledText.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {
namespace {

// Asked anew at each use, because the host can change while the window is open. Without a network
// system or a local player the answer is no.
bool IsLocalPlayerHost() {
    const std::shared_ptr<IPlayer> local = Svc::NetworkSystem() ? Svc::NetworkSystem()->LocalPlayer() : nullptr;
    return local && local->IsHost();
}

}

void LobbyCountDownGui::Reflect(TypeBuilder<LobbyCountDownGui>& type) {
    using Self = LobbyCountDownGui;
    type.Base<Component>().Field("countdownAnimator", &Self::countdownAnimator).Required();
    type.Field("numberText", &Self::numberText).Required().Field("countdownSound", &Self::countdownSound);
}

void LobbyCountDownGui::OnCreate() {
    // Nothing is to be seen before the first digit, so the animator is sent to its hidden state at
    // creation.
    countdownAnimator->SetTrigger("Hide");
}

// Called once per digit, so a full countdown runs through here with 3, 2 and 1. The text is set
// before the trigger, so that the animation does not begin on the previous digit.
void LobbyCountDownGui::ShowCountdown(int number) {
    numberText->SetText(std::to_string(number));
    countdownAnimator->SetTrigger("Show");
    countdownSound.Play(Owner());
}

void MpLobbyWindow::Reflect(TypeBuilder<MpLobbyWindow>& type) {
    using Self = MpLobbyWindow;
    type.Base<WindowLoadable>().Field("backButton", &Self::backButton).Required();
    type.Field("continueButton", &Self::continueButton).Required();
    type.Field("continueButtonContainer", &Self::continueButtonContainer).Required();
    type.Field("descriptionLocalize", &Self::descriptionLocalize).Required();
    type.Field("gameModeRootDataVisualizer", &Self::gameModeRootDataVisualizer).Required();
    type.Field("gameModeButton", &Self::gameModeButton).Required();
    type.Field("playerListGui", &Self::playerListGui).Required().Field("countDownGui", &Self::countDownGui).Required();
}

void MpLobbyWindow::OnCreate() {
    // Remembers the font and material as laid out, because RefreshDescription puts them back
    // before it chooses a text.
    if (const Ref<Text> text = descriptionLocalize->GetComponent<Text>()) {
        descriptionFontAsset = text->font;
        descriptionFontMaterial = text->material;
    }
    // Subscribed once for the window's life, while each visit of the lobby brings a new context.
    // Looking the context up at the click sends it to the current one, or nowhere if there is
    // none.
    backButton->OnClick().Subscribe({this, [this] {
                                         if (Context()) Context()->DispatchBackClicked();
                                     }});
    continueButton->OnClick().Subscribe({this, [this] {
                                             if (Context()) Context()->DispatchContinueClicked();
                                         }});
    gameModeButton->OnClick().Subscribe({this, [this] {
                                             if (Context()) Context()->DispatchGameModeClicked();
                                         }});
}

// Events tell only of changes, so the present state has to be read as well. The lobby state, for
// one, turns interaction off before it opens this window, and only ApplyInteractionRule picks that
// up here.
void MpLobbyWindow::OnWindowShow() {
    ListenToContext();
    RefreshPlayerList();
    RefreshRoom();
    RefreshGameMode();
    ApplyInteractionRule();
}

void MpLobbyWindow::OnWindowHide() {
    // Ends the subscriptions, so that no handler runs on a hidden window.
    listening.clear();
    playerListGui->Clear();
}

void MpLobbyWindow::ListenToContext() {
    // A second show must not add to the first one's subscriptions: a joining player would then get
    // two rows.
    listening.clear();
    const Held<MpLobbyContext>& context = Context();
    if (!context) return;
    const auto bind = [this](auto& event, auto handler) { listening.push_back(event += handler); };
    bind(context->IsUserInteractionEnabledChanged, Action<bool>{this, &MpLobbyWindow::OnInteractionChanged});
    // A new host changes the continue button's visibility, its enabled state and the description,
    // hence the whole room refresh.
    bind(context->HostChanged, Action<>{this, &MpLobbyWindow::RefreshRoom});
    bind(context->PlayerAdded, Action<std::shared_ptr<IPlayer>>{this, &MpLobbyWindow::OnPlayerAdded});
    bind(context->PlayerRemoved, Action<std::shared_ptr<IPlayer>>{this, &MpLobbyWindow::OnPlayerRemoved});
    bind(context->PlayerReadyChanged, Action<>{this, &MpLobbyWindow::RefreshRoom});
    bind(context->PlayerEnteredState, Action<>{this, &MpLobbyWindow::RefreshRoom});
    bind(context->GameModeChanged, Action<>{this, &MpLobbyWindow::RefreshGameMode});
    bind(context->CountDownDigit, Action<int>{this, &MpLobbyWindow::OnCountDownDigit});
}

void MpLobbyWindow::RefreshPlayerList() {
    playerListGui->Clear();
    for (const std::shared_ptr<IPlayer>& player : Context()->Players()) playerListGui->Add(player);
}

void MpLobbyWindow::RefreshRoom() {
    RefreshHost();
    RefreshDescription();
    RefreshContinueButton();
}

void MpLobbyWindow::OnPlayerAdded(std::shared_ptr<IPlayer> player) {
    playerListGui->Add(player);
    RefreshRoom();
}

void MpLobbyWindow::OnPlayerRemoved(std::shared_ptr<IPlayer> player) {
    playerListGui->Remove(player);
    RefreshRoom();
}

void MpLobbyWindow::RefreshHost() {
    const bool isHost = IsLocalPlayerHost();
    if (continueButtonContainer->ActiveSelf() != isHost) continueButtonContainer->SetActive(isHost);
}

// For anyone but the host the button is hidden with its container and keeps its last state. On
// becoming host, RefreshRoom shows the container and then comes here to bring the button up to
// date.
void MpLobbyWindow::RefreshContinueButton() {
    if (!IsLocalPlayerHost()) return;
    // Free-form without a theme to choose cannot be played: the host picks another mode first.
    const bool playable =
        Context()->GameMode() != GameModeConfig::Freeform() || !MpFreeformSelectionContext::Options().empty();
    continueButton->ToggleEnabled(Context()->CanStartGame() && Context()->IsUserInteractionEnabled() && playable);
}

void MpLobbyWindow::RefreshGameMode() {
    gameModeRootDataVisualizer->Populate(Context()->GameMode());
    // Whether the game can start depends on the mode too: going from a free-form mode without
    // themes to Classic can enable the button.
    RefreshContinueButton();
}

// The back button is left alone here, so it stays usable while interaction is off.
void MpLobbyWindow::ApplyInteractionRule() {
    gameModeButton->ToggleEnabled(Context()->IsUserInteractionEnabled());
    RefreshContinueButton();
}

// The first case that holds wins, from the strongest obstacle to none: too few players, someone
// not in the lobby, someone switched away, ready. The two ready texts are true only because the
// earlier cases have been ruled out.
void MpLobbyWindow::RefreshDescription() {
    if (const Ref<Text> text = descriptionLocalize->GetComponent<Text>()) {
        text->font = descriptionFontAsset;
        text->material = descriptionFontMaterial;
    }
    const std::shared_ptr<ILobby>& lobby = Context()->CurrentLobby();
    const int known = lobby ? int(lobby->KnownPlayers().size()) : 0;
    // Those who dropped out are known still, but a party starts only with enough bakers here: a host left alone by
    // the last game's others is not told that everyone is in.
    const int here = int(Context()->Players().size());
    // The smaller count decides. With a minimum of 2, three known players of whom one is connected
    // give min(3, 1) = 1, and the text asks for 2. Without a room the known count is 0.
    if (std::min(known, here) < Context()->MinimumPlayerCount()) {
        descriptionLocalize->SetParameter("0", std::to_string(Context()->MinimumPlayerCount()));
        descriptionLocalize->SetTerm("MpLobbyWindow.NotEnoughPlayers");
    } else if (const std::shared_ptr<IPlayer> away = FirstNotInLobby()) {
        // Nobody is told that everyone is in while a player is still on the way: making an avatar, or still deciding
        // after the last game.
        const std::string name = ShownName(*away);
        // Without a name there is nothing to put into the text, so it falls back to the one that
        // takes no parameter.
        if (name.empty() || Svc::MultiplayerStateTracker()->IsInState(*away, GameStates::MpCreateAvatar)) {
            descriptionLocalize->SetTerm("MpLobbyWindow.WaitingForAvatar");
        } else {
            descriptionLocalize->SetParameter("0", name);
            descriptionLocalize->SetTerm("MpLobbyWindow.WaitingForPlayer");
        }
    } else if (const std::shared_ptr<IPlayer> gone = FirstSwitchedAway()) {
        // Everyone is in, but one has switched away, and the party waits for them to come back.
        descriptionLocalize->SetParameter("0", ShownName(*gone));
        descriptionLocalize->SetTerm("MpLobbyWindow.WaitingForReturn");
    } else if (IsLocalPlayerHost()) {
        descriptionLocalize->SetTerm("MpLobbyWindow.HostReady");
    } else {
        const std::shared_ptr<IPlayer> host = lobby->Host();
        descriptionLocalize->SetParameter("0", host ? ShownName(*host) : "");
        descriptionLocalize->SetTerm("MpLobbyWindow.ClientReady");
    }
    // Comes after every case, so that a new parameter shows even under the same term: when one
    // awaited player arrives and another is still missing, only the name differs.
    descriptionLocalize->Refresh();
}

// Reconnecting players are passed over, and the local player is not. Without a tracker nobody
// counts as missing.
std::shared_ptr<IPlayer> MpLobbyWindow::FirstNotInLobby() const {
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    if (!tracker) return nullptr;
    for (const std::shared_ptr<IPlayer>& player : Context()->Players()) {
        if (!player->IsReconnecting() && !tracker->IsInState(*player, GameStates::MpLobby)) return player;
    }
    return nullptr;
}

// Gives the first in the context's order, so with two away the second is named once the first is
// back.
std::shared_ptr<IPlayer> MpLobbyWindow::FirstSwitchedAway() const {
    for (const std::shared_ptr<IPlayer>& player : Context()->Players()) {
        if (!player->IsMine() && !player->AppInForeground()) return player;
    }
    return nullptr;
}

void MpLobbyWindow::OnCountDownDigit(int digit) {
    countDownGui->ShowCountdown(digit);
}

void RoomCodeLabel::Reflect(TypeBuilder<RoomCodeLabel>& type) {
    type.Base<Component>().Field("text", &RoomCodeLabel::text).Shorthand().Required();
}

// The code is read at each show, so reopening the window after rejoining a room reads it again.
// Without a room the label holds a single space.
void RoomCodeLabel::OnWindowShow(const AnyObject&) {
    const std::shared_ptr<ILobby> lobby = Svc::NetworkSystem() ? Svc::NetworkSystem()->CurrentLobby() : nullptr;
    text->SetLiteralText(lobby ? lobby->Code() : " ");
}

void RoomCodeLabelDescriptionAligner::Reflect(TypeBuilder<RoomCodeLabelDescriptionAligner>& type) {
    using Self = RoomCodeLabelDescriptionAligner;
    type.Base<Component>().Field("descriptionTransform", &Self::descriptionTransform).Required();
    type.Field("codeTransform", &Self::codeTransform).Required();
}

void RoomCodeLabelDescriptionAligner::OnWindowShow(const AnyObject&) {
    const Ref<RectTransform>& second = Localization::IsRightToLeft() ? codeTransform : descriptionTransform;
    // Indices start at 0, so this is the second place. With just these two under the parent, the
    // description follows the code in left-to-right languages, and the code follows the
    // description in right-to-left ones.
    second->Owner()->SetSiblingIndex(1);
}

void LobbyPlayerAvatarVisualizer::Reflect(TypeBuilder<LobbyPlayerAvatarVisualizer>& type) {
    using Self = LobbyPlayerAvatarVisualizer;
    type.Base<Component>().Field("avatarImage", &Self::avatarImage).Required();
    type.Field("loadingSprite", &Self::loadingSprite).Required();
}

void LobbyPlayerAvatarVisualizer::OnDisplay() {
    const Ref<Texture> avatar = Data() ? Data()->Avatar() : nullptr;
    if (!avatar) {
        // Forgetting the texture makes the next one count as changed, even if it is the same as
        // before.
        shownAvatar = nullptr;
        return avatarImage->SetSprite(loadingSprite.Get());
    }
    // The picture is decoded anew at every read, so a row shows the same one until it changes.
    if (avatar != shownAvatar || !avatarSprite) {
        // Texture and sprite are replaced together, since the comparison above takes the one as
        // proof that the other still fits.
        shownAvatar = avatar;
        avatarSprite = ToSprite(avatar);
    }
    avatarImage->SetSprite(avatarSprite);
}

void PlayerAppFocusVisualizer::Reflect(TypeBuilder<PlayerAppFocusVisualizer>& type) {
    type.Base<Component>().Field("speechBubble", &PlayerAppFocusVisualizer::speechBubble).Shorthand().Required();
}

void PlayerAppFocusVisualizer::SetIsInBackground(bool value) {
    if (speechBubble->ActiveSelf() != value) speechBubble->SetActive(value);
}

void PlayerAppFocusVisualizer::OnDisplay() {
    // A row without a player shows no bubble.
    SetIsInBackground(Data() && !Data()->AppInForeground());
}

void PropertyUpdatedPlayerVisualizer::Reflect(TypeBuilder<PropertyUpdatedPlayerVisualizer>& type) {
    type.Base<Component>().Field("rootVisualizer", &PropertyUpdatedPlayerVisualizer::rootVisualizer).Required();
}

void PropertyUpdatedPlayerVisualizer::OnInitialize() {
    // Lets go of the former player first, so that a row given another one does not go on reacting
    // to the old.
    OnRelease();
    listenedTo = Data().Shared();
    if (listenedTo)
        customPropertyUpdated = listenedTo->CustomPropertyUpdated +=
            {this, &PropertyUpdatedPlayerVisualizer::OnPropertyUpdated};
}

void PropertyUpdatedPlayerVisualizer::OnRelease() {
    // The subscription goes before the player whose event it belongs to.
    customPropertyUpdated.Reset();
    listenedTo = nullptr;
}

// Neither the key nor the player is looked at: any property change displays the whole row again.
void PropertyUpdatedPlayerVisualizer::OnPropertyUpdated(std::shared_ptr<IPlayer>, const std::string&) {
    rootVisualizer->Display();
}

}
