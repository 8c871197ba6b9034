#include "game/multiplayer/judging/voting/MpVoteWindow.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/UiImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/Svc.h"
#include "game/narrative/DialogueConfig.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

void MpVoteWindow::Reflect(TypeBuilder<MpVoteWindow>& type) {
    type.Base<WindowLoadable>()
        .Field("playerList", &MpVoteWindow::playerList)
        .Required()
        .Field("tray", &MpVoteWindow::tray)
        .Required()
        .Field("carried", &MpVoteWindow::carried)
        .Required()
        .Field("continueButton", &MpVoteWindow::continueButton)
        .Required()
        .Field("voteDialog", &MpVoteWindow::voteDialog);
}

void MpVoteWindow::OnCreate() {
    playerListGui = playerList->GetComponent<IPlayerListGui>();
    continueButton->OnClick() += {this, &MpVoteWindow::OnContinue};
}

void MpVoteWindow::OnWindowShow() {
    players.clear();
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    if (const auto lobby = network ? network->CurrentLobby() : nullptr) {
        for (const std::shared_ptr<IPlayer>& player : lobby->KnownPlayers()) {
            if (!player->IsMine() && player->IsConnected()) players.push_back(player);
        }
    }
    const std::vector<Ref<VoteConfig>> all = VoteConfig::ByPoints();
    medals.assign(all.begin(), all.begin() + Ballot::MedalCount(int(players.size()), int(all.size())));
    ballot = Ballot(int(medals.size()));
    playerListGui->Clear();
    for (const auto& player : players) playerListGui->Add(player);
    Refresh();
    if (voteDialog) Routine::StopAndStart(dialogueRoutine, voteDialog->TriggerAndWaitForCompletionEnumerator(), this);
}

void MpVoteWindow::OnWindowHide() {
    ballot = Ballot(0);
    playerListGui->Clear();
    players.clear();
}

int MpVoteWindow::IndexOf(const IPlayer& player) const {
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i]->GetGuid() == player.GetGuid()) return int(i);
    }
    return -1;
}

Ref<VoteConfig> MpVoteWindow::MedalOf(const IPlayer& player) const {
    const int index = IndexOf(player);
    const std::optional<int> held = index < 0 ? std::nullopt : ballot.HeldBy(index);
    return held && ballot.Carried() != held ? medals[*held] : nullptr;
}

void MpVoteWindow::PickUpFromTray(int medal, Vector2 screenPosition) {
    if (!ballot.PickUpFromTray(medal)) return;
    MoveCarried(screenPosition);
    Refresh();
}

void MpVoteWindow::PickUpFromPlayer(const IPlayer& player, Vector2 screenPosition) {
    const int index = IndexOf(player);
    if (index < 0 || !ballot.PickUpFromPlayer(index)) return;
    MoveCarried(screenPosition);
    Refresh();
}

void MpVoteWindow::MoveCarried(Vector2 screenPosition) {
    const Ref<RectTransform> area = carried->Owner()->Parent()->GetComponent<RectTransform>();
    if (const std::optional<Vector2> local = area->ScreenToLocal(screenPosition))
        carried->GetComponent<RectTransform>()->SetAnchoredPosition(*local);
}

void MpVoteWindow::DropOn(const IPlayer& player) {
    if (const int index = IndexOf(player); index >= 0) ballot.DropOn(index);
    Refresh();
}

void MpVoteWindow::LetGo() {
    ballot.LetGo();
    Refresh();
}

void MpVoteWindow::Refresh() {
    const std::optional<int> held = ballot.Carried();
    carried->Owner()->SetActive(held.has_value());
    if (held) carried->SetSprite(medals[*held]->Icon());
    for (const Ref<VoteToken>& token : tray->GetComponentsInChildren<VoteToken>(Inactive::Include)) token->Show(*this);
    playerListGui->Display();
    continueButton->ToggleEnabled(ballot.IsWhole());
}

void MpVoteWindow::OnContinue() {
    if (!ballot.IsWhole() || !Context()) return;
    std::vector<Vote> votes;
    for (const auto& [medal, player] : ballot.Votes()) votes.push_back({medals[medal], players[player]});
    Context()->DispatchFinishedVoting(votes);
}

void VoteToken::Reflect(TypeBuilder<VoteToken>& type) {
    type.Base<Component>().Field("medal", &VoteToken::medal).Field("image", &VoteToken::image).Required();
}

void VoteToken::Show(const MpVoteWindow& window) {
    const Ref<VoteConfig> config = window.TrayMedal(medal);
    Owner()->SetActive(bool(config));
    if (!config) return;
    image->SetSprite(config->Icon());
    image->Owner()->SetActive(window.IsInTray(medal));
}

void VoteToken::OnBeginDrag(const PointerEventData& event) {
    if (const auto window = GetComponentInParent<MpVoteWindow>()) window->PickUpFromTray(medal, event.position);
}

void VoteToken::OnDrag(const PointerEventData& event) {
    if (const auto window = GetComponentInParent<MpVoteWindow>()) window->MoveCarried(event.position);
}

void VoteToken::OnEndDrag(const PointerEventData&) {
    if (const auto window = GetComponentInParent<MpVoteWindow>()) window->LetGo();
}

void VoteTarget::Reflect(TypeBuilder<VoteTarget>& type) {
    type.Base<Component>()
        .Field("medal", &VoteTarget::medal)
        .Required()
        .Field("frame", &VoteTarget::frame)
        .Required();
}

Ref<MpVoteWindow> VoteTarget::Window() const {
    return GetComponentInParent<MpVoteWindow>(Inactive::Include);
}

void VoteTarget::OnDisplay() {
    const auto window = Window();
    const Ref<VoteConfig> held = window && Data() ? window->MedalOf(*Data()) : nullptr;
    medal->Owner()->SetActive(bool(held));
    if (held) medal->SetSprite(held->Icon());
    frame->Owner()->SetActive(bool(held));
    if (held && held->Polaroid()) frame->SetSprite(held->Polaroid());
}

void VoteTarget::OnDrop(const PointerEventData&) {
    if (const auto window = Window(); window && Data()) window->DropOn(*Data());
}

void VoteTarget::OnBeginDrag(const PointerEventData& event) {
    if (const auto window = Window(); window && Data()) window->PickUpFromPlayer(*Data(), event.position);
}

void VoteTarget::OnDrag(const PointerEventData& event) {
    if (const auto window = Window()) window->MoveCarried(event.position);
}

void VoteTarget::OnEndDrag(const PointerEventData&) {
    if (const auto window = Window()) window->LetGo();
}

}
