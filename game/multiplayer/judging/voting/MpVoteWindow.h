#pragma once

#include "engine/ui/events/PointerEvents.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/multiplayer/judging/voting/Ballot.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/ui/windows/WindowWithContext.h"
#include "net/ILobby.h"

namespace Corvane::Engine {
class RectTransform;
class UiImage;
}

namespace Corvane::Project {

class DialogueConfig;
class IPlayerListGui;
class PrettyButton;

/// The vote screen's news for the vote state: the ballot is whole and confirmed.
class VoteContext final : public Object {
public:
    void DispatchFinishedVoting(const std::vector<Vote>& votes) { FinishedVoting.Dispatch(votes); }
    SafeEvent<const std::vector<Vote>&> FinishedVoting;
};

/// The other connected players' cakes, and medals to drag onto them: one with three players, two with four, three
/// from five. A medal follows the finger, lands on the cake it is let go over, can be moved again, and goes back where
/// it came from when let go elsewhere. Continue lights once every medal lies on a cake.
class MpVoteWindow final : public WindowLoadableWithContext<VoteContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpVoteWindow>& type);

    void PickUpFromTray(int medal, Vector2 screenPosition);
    void PickUpFromPlayer(const IPlayer& player, Vector2 screenPosition);
    void MoveCarried(Vector2 screenPosition);
    void DropOn(const IPlayer& player);
    /// The end of a drag: whatever is still carried goes back.
    void LetGo();

    /// The medal on the player's cake, or none.
    Ref<VoteConfig> MedalOf(const IPlayer& player) const;
    bool IsInTray(int medal) const { return medal < int(medals.size()) && ballot.InTray(medal) && ballot.Carried() != medal; }
    Ref<VoteConfig> TrayMedal(int medal) const { return medal < int(medals.size()) ? medals[medal] : nullptr; }
    const std::vector<std::shared_ptr<IPlayer>>& Players() const { return players; }

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnContinue();
    int IndexOf(const IPlayer& player) const;
    void Refresh();

    Ref<SceneObject> playerList, tray;
    Ref<UiImage> carried;
    Ref<PrettyButton> continueButton;
    Ref<DialogueConfig> voteDialog;
    Routine dialogueRoutine;
    Ref<IPlayerListGui> playerListGui;

    Ballot ballot{0};
    std::vector<Ref<VoteConfig>> medals;
    std::vector<std::shared_ptr<IPlayer>> players;
};

/// A medal in the tray, by its place among the medals on offer.
class VoteToken final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Reflect(TypeBuilder<VoteToken>& type);
    void Show(const MpVoteWindow& window);

private:
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    int medal = 0;
    Ref<UiImage> image;
};

/// A player's cake on the vote screen: where a medal is dropped, and where the medal it holds is picked up again.
class VoteTarget final : public DataVisualizer<IPlayer>,
                         public IDropHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    static void Reflect(TypeBuilder<VoteTarget>& type);

private:
    void OnDisplay() override;
    void OnDrop(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    Ref<MpVoteWindow> Window() const;

    Ref<UiImage> medal, frame;
};

}
