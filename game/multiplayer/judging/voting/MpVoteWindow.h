#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "game/multiplayer/judging/voting/VoteWidgets.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class DialogueConfig;
class PrettyButton;

/// The vote screen's news for the vote state: the ballot is whole and confirmed.
class VoteContext final : public Object {
public:
    void DispatchFinishedVoting(const VoteList& votes) { FinishedVoting.Dispatch(votes); }
    SafeEvent<const VoteList&> FinishedVoting;
};

/// The other connected players' cakes, and medals to drag onto them: one with three players, two with four, three
/// from five. A medal follows the finger, lands on the cake it is let go over, can be moved again, and goes back where
/// it came from when let go elsewhere. Each player holds one medal at most. Continue lights once every medal lies on
/// a cake.
class MpVoteWindow final : public WindowLoadableWithContext<VoteContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpVoteWindow>& type);

    /// Lists these players and offers their medals, from an empty ballot. Showing the screen does this with the
    /// room's other connected players.
    void StartBallot(const ILobby::Players& others);

    /// Each medal laid on a player, in the order they were laid.
    const std::vector<std::pair<Ref<VoteConfig>, Ref<IVotablePlayer>>>& VoteConfigToPlayer() const {
        return voteConfigToPlayer;
    }
    /// The token in the hand, or none.
    const Ref<ISelectableVoteConfig>& Carried() const { return selectedVoteConfig; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow() override;
    void OnWindowHide() override;

    void OnSelectableVoteConfigSelected(Ref<ISelectableVoteConfig> selectableVoteConfig);
    void OnSelectableVoteConfigDeselected(Ref<ISelectableVoteConfig> voteConfig);
    void OnVotablePlayerSelected(Ref<IVotablePlayer> votablePlayer);
    void OnContinueButtonClick();
    void TakeBack(const Ref<IVotablePlayer>& votablePlayer);
    void DropCarried();
    void UpdateContinueButton();

    Ref<VoteConfigRootVisualizer> draggableVoteVisualizer;
    Ref<PrettyButton> continueButton;
    Ref<DialogueConfig> voteDialog;
    Routine dialogueRoutine;

    std::vector<std::pair<Ref<VoteConfig>, Ref<IVotablePlayer>>> voteConfigToPlayer;
    Ref<SelectableVoteConfigListVisualizer> voteConfigList;
    Ref<VotablePlayerListVisualizer> votablePlayerList;
    Ref<ISelectableVoteConfig> selectedVoteConfig;
    Subscription voteConfigSelected;
    Subscription voteConfigDeselected;
    Subscription selectableVoteConfigDeselected;
    Subscription selectableVoteConfigSelected;
    Subscription votablePlayerSelected;
    Subscription click;
};

}
