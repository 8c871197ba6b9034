/*
 * Turns drags into vote pairs. Tokens picked up from the tray or from a card arrive through the
 * same handler and become selectedVoteConfig, and a drop on a card arrives as
 * OnVotablePlayerSelected, which lays the medal there. The pairs in voteConfigToPlayer, the tokens
 * on the cards and the selectable flags in the tray describe one state and must change together. A
 * click on Continue hands the pairs to the context.
 */
#include "game/multiplayer/judging/voting/MpVoteWindow.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/narrative/DialogueConfig.h"
#include "game/ui/buttons/PrettyButton.h"
#include "net/INetworkSystem.h"

#include <algorithm>

namespace Corvane::Project {

// voteDialog is the one field not Required, so OnWindowShow tests it; the other two are used
// without a test.
void MpVoteWindow::Reflect(TypeBuilder<MpVoteWindow>& type) {
    type.Base<WindowLoadable>()
        .Field("draggableVoteVisualizer", &MpVoteWindow::draggableVoteVisualizer)
        .Required()
        .Field("continueButton", &MpVoteWindow::continueButton)
        .Required()
        .Field("voteDialog", &MpVoteWindow::voteDialog);
}

void MpVoteWindow::OnCreate() {
    voteConfigList = Owner()->GetComponentInChildren<SelectableVoteConfigListVisualizer>(Inactive::Include);
    votablePlayerList = Owner()->GetComponentInChildren<VotablePlayerListVisualizer>(Inactive::Include);
    voteConfigSelected = voteConfigList->VoteConfigSelected += {this, &MpVoteWindow::OnSelectableVoteConfigSelected};
    selectableVoteConfigSelected = votablePlayerList->SelectableVoteConfigSelected +=
        {this, &MpVoteWindow::OnSelectableVoteConfigSelected};
    voteConfigDeselected = voteConfigList->VoteConfigDeselected +=
        {this, &MpVoteWindow::OnSelectableVoteConfigDeselected};
    selectableVoteConfigDeselected = votablePlayerList->SelectableVoteConfigDeselected +=
        {this, &MpVoteWindow::OnSelectableVoteConfigDeselected};
    votablePlayerSelected = votablePlayerList->VotablePlayerSelected += {this, &MpVoteWindow::OnVotablePlayerSelected};
    click = continueButton->OnClick() += {this, &MpVoteWindow::OnContinueButtonClick};
    draggableVoteVisualizer->Owner()->SetActive(false);
}

void MpVoteWindow::OnDestroy() {
    voteConfigSelected.Reset();
    voteConfigDeselected.Reset();
    selectableVoteConfigSelected.Reset();
    selectableVoteConfigDeselected.Reset();
    votablePlayerSelected.Reset();
    click.Reset();
}

void MpVoteWindow::OnWindowShow() {
    ILobby::Players others;
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    // Without a network service or lobby the list stays empty and the ballot still starts, with no
    // medals.
    if (const auto lobby = network ? network->CurrentLobby() : nullptr) {
        for (const std::shared_ptr<IPlayer>& player : lobby->KnownPlayers()) {
            if (!player->IsMine() && player->IsConnected()) others.push_back(player);
        }
    }
    StartBallot(others);
    if (voteDialog) Routine::StopAndStart(dialogueRoutine, voteDialog->TriggerAndWaitForCompletionEnumerator(), this);
}

void MpVoteWindow::StartBallot(const ILobby::Players& others) {
    voteConfigToPlayer.clear();
    selectedVoteConfig = nullptr;
    draggableVoteVisualizer->Owner()->SetActive(false);
    voteConfigList->Clear();
    votablePlayerList->Clear();
    for (const std::shared_ptr<IPlayer>& player : others) votablePlayerList->Add(player);

    const std::vector<Ref<VoteConfig>> medals = VoteConfig::ByPoints();
    // Count() rather than others.size(), because Add refuses null and repeated players. Three
    // listed players give 2 medals; one or none gives 0, and Continue is then enabled at once.
    const int count = std::clamp(votablePlayerList->Count() - 1, 0, int(medals.size()));
    for (int i = 0; i < count; ++i) {
        voteConfigList->Add(medals[size_t(i)]);
        // New tokens start unselectable, so without this call the medal could not be picked up and
        // Continue would not wait for it.
        voteConfigList->SetVoteConfigSelectable(medals[size_t(i)], true);
    }
    UpdateContinueButton();
}

void MpVoteWindow::OnWindowHide() {
    selectedVoteConfig = nullptr;
    draggableVoteVisualizer->Owner()->SetActive(false);
    voteConfigList->Clear();
    votablePlayerList->Clear();
    voteConfigToPlayer.clear();
}

void MpVoteWindow::OnSelectableVoteConfigSelected(Ref<ISelectableVoteConfig> selectableVoteConfig) {
    // Must precede the assignment: Deselect comes back through OnSelectableVoteConfigDeselected,
    // which empties the hand. Done afterwards, the old token would no longer match and would be
    // ignored.
    if (selectedVoteConfig && selectedVoteConfig != selectableVoteConfig) selectedVoteConfig->Deselect();
    selectedVoteConfig = selectableVoteConfig;
    draggableVoteVisualizer->Owner()->SetActive(true);
    draggableVoteVisualizer->Populate(Held<IVoteConfig>(selectableVoteConfig->GetVoteConfig()));
}

void MpVoteWindow::OnSelectableVoteConfigDeselected(Ref<ISelectableVoteConfig> voteConfig) {
    // OnEndDrag deselects its token even after a successful drop, when the hand is already empty,
    // and that call ends here. The drop has to be handled before this deselection, or
    // OnVotablePlayerSelected would find nothing to lay.
    if (voteConfig != selectedVoteConfig) return;
    DropCarried();
}

void MpVoteWindow::DropCarried() {
    draggableVoteVisualizer->Owner()->SetActive(false);
    selectedVoteConfig = nullptr;
}

void MpVoteWindow::TakeBack(const Ref<IVotablePlayer>& votablePlayer) {
    const std::shared_ptr<SelectableVoteConfig>& held = votablePlayer->HeldVoteConfig();
    if (!held) return;
    // Copied before RemoveVote, since `held` refers to the card's own pointer, which RemoveVote
    // sets to null.
    const Ref<VoteConfig> medal = held->GetVoteConfig();
    votablePlayer->RemoveVote();
    voteConfigList->SetVoteConfigSelectable(medal, true);
    std::erase_if(voteConfigToPlayer, [&](const auto& entry) { return entry.first == medal; });
}

void MpVoteWindow::OnVotablePlayerSelected(Ref<IVotablePlayer> votablePlayer) {
    if (!selectedVoteConfig) return;
    // Dropped back on the card it came from: the vote stays as it is.
    if (votablePlayer->HasVote() && Ref<ISelectableVoteConfig>(votablePlayer->HeldVoteConfig()) == selectedVoteConfig) {
        DropCarried();
        return;
    }
    const Ref<VoteConfig> medal = selectedVoteConfig->GetVoteConfig();
    // Frees the target card, then the card the medal came from. If A holds medal 1 and B medal 2,
    // dragging 1 onto B sends 2 to the tray, empties A and puts 1 on B; Continue then waits for 2.
    // The search comes after the first TakeBack because erasing invalidates iterators.
    TakeBack(votablePlayer);
    const auto holder =
        std::ranges::find_if(voteConfigToPlayer, [&](const auto& entry) { return entry.first == medal; });
    // Passes a copy of the Ref, as TakeBack erases the entry that holder points to.
    if (holder != voteConfigToPlayer.end()) TakeBack(Ref<IVotablePlayer>(holder->second));

    voteConfigToPlayer.emplace_back(medal, votablePlayer);
    votablePlayer->ApplyVote(medal);
    voteConfigList->SetVoteConfigSelectable(medal, false);
    DropCarried();
    UpdateContinueButton();
}

// TakeBack does not call this, so whoever changes the tray's flags must do so afterwards.
void MpVoteWindow::UpdateContinueButton() {
    continueButton->ToggleEnabled(!voteConfigList->HasAvailableSelectables());
}

void MpVoteWindow::OnContinueButtonClick() {
    if (!Context()) return;
    VoteList votes;
    for (const auto& [medal, votablePlayer] : voteConfigToPlayer) {
        if (votablePlayer) votes.push_back(VoteFactory::CreateInstance(medal, votablePlayer->Player()));
    }
    Context()->DispatchFinishedVoting(votes);
}

}
