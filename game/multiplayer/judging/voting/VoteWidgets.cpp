/*
 * Carries selection from the rows to the lists' listeners and shows the result on the rows. A drag
 * selects a token, whose event passes through the tray, or through the card holding it and the
 * player list; a drop selects a card, whose event passes through the player list. Flags and held
 * tokens change before their events go out, because the listeners redraw from them. The row
 * widgets keep no vote state of their own and read it from the token or card they are given.
 */
#include "game/multiplayer/judging/voting/VoteWidgets.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/core/scenes/SpriteExtensions.h"
#include "game/Svc.h"
#include "game/ui/animation/PlayPauseResumeTimeline.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/snapshots/CakeSnapshotCache.h"

#include <algorithm>

namespace Corvane::Project {
// The flag is set before the event because the tray redraws its rows on it, and they hide the
// picture of a selected token. Neither this nor Deselect checks the current state, so repeated
// calls dispatch again and listeners must cope with that.
void SelectableVoteConfig::Select() {
    isSelected = true;
    Selected.Dispatch(this);
}

void SelectableVoteConfig::Deselect() {
    isSelected = false;
    Deselected.Dispatch(this);
}

// VotablePlayer

void VotablePlayer::ApplyVote(const Ref<VoteConfig>& voteConfig) {
    // The card gets a token of its own, separate from the tray's token for the same medal. The two
    // have their own flags: this one is selectable so that it can be dragged on, while the window
    // turns the tray's off.
    auto token = std::make_shared<SelectableVoteConfig>(voteConfig);
    token->SetIsSelectable(true);
    heldSelected = token->Selected += {this, &VotablePlayer::OnHeldSelected};
    heldDeselected = token->Deselected += {this, &VotablePlayer::OnHeldDeselected};
    medal->Hold(std::move(token));
    // Sent after Hold, so that listeners asking for HeldVoteConfig get the new token.
    VoteChanged.Dispatch();
}

void VotablePlayer::RemoveVote() {
    const auto& held = medal->Token();
    // An empty card stays silent, so clearing the list raises VoteChanged just for cards that held
    // something.
    if (!held) return;
    // Unhooked before the token goes: when it was being dragged, OnEndDrag may still deselect it,
    // and the card must no longer pass that on.
    heldSelected.Reset();
    heldDeselected.Reset();
    medal->Hold(nullptr);
    VoteChanged.Dispatch();
}

// The list of players

bool VotablePlayerListVisualizer::Add(const std::shared_ptr<IPlayer>& player) {
    // Players are matched by GUID, so a second object for the same player is refused as well.
    if (!player ||
        std::ranges::any_of(playerToVotablePlayer, [&](const auto& entry) { return entry.guid == player->GetGuid(); }))
        return false;
    const auto votable = std::make_shared<VotablePlayer>(player);
    players.push_back(votable);
    // The subscriptions live in the entry, so erasing it ends them. The reference is good only
    // until the vector next grows, which does not happen within this method.
    Listed& listed = playerToVotablePlayer.emplace_back(player->GetGuid(), votable);
    listed.subscriptions.push_back(votable->Selected += {this, &VotablePlayerListVisualizer::OnSelected});
    listed.subscriptions.push_back(votable->VoteChanged += {this, &VotablePlayerListVisualizer::OnVoteChanged});
    listed.subscriptions.push_back(votable->SelectableVoteConfigSelected +=
                                   {this, &VotablePlayerListVisualizer::OnTokenSelected});
    listed.subscriptions.push_back(votable->SelectableVoteConfigDeselected +=
                                   {this, &VotablePlayerListVisualizer::OnTokenDeselected});
    Refill();
    return true;
}

bool VotablePlayerListVisualizer::Remove(const std::shared_ptr<IPlayer>& player) {
    if (!player) return false;
    const auto at =
        std::ranges::find_if(playerToVotablePlayer, [&](const auto& entry) { return entry.guid == player->GetGuid(); });
    if (at == playerToVotablePlayer.end()) return false;
    // Kept in a local because erasing the entry invalidates `at`, and the card is still needed to
    // find it in `players`.
    const std::shared_ptr<VotablePlayer> votable = at->votable;
    playerToVotablePlayer.erase(at);
    std::erase(players, votable);
    Refill();
    return true;
}

void VotablePlayerListVisualizer::Clear() {
    // Votes come off while the cards are still listed and subscribed, so VoteChanged still reaches
    // this list.
    for (const auto& votable : players) votable->RemoveVote();
    playerToVotablePlayer.clear();
    players.clear();
    ListVisualizerComponent::Clear();
}

// The tray

bool SelectableVoteConfigListVisualizer::Add(const Ref<VoteConfig>& voteConfig) {
    // Refusing null and repeats gives each medal one token, which Find and Remove rely on.
    if (!voteConfig || Find(voteConfig)) return false;
    const auto token = std::make_shared<SelectableVoteConfig>(voteConfig);
    configs.push_back(token);
    // `configs` feeds the rows and this list finds tokens by medal; Add and Remove change both, so
    // they hold the same tokens.
    voteConfigToSelectableVoteConfig.push_back(
        {voteConfig, token, token->Selected += {this, &SelectableVoteConfigListVisualizer::OnSelected},
         token->Deselected += {this, &SelectableVoteConfigListVisualizer::OnDeselected}});
    Refill();
    return true;
}

bool SelectableVoteConfigListVisualizer::Remove(const Ref<VoteConfig>& voteConfig) {
    const std::shared_ptr<SelectableVoteConfig> token = Find(voteConfig);
    if (!token) return false;
    std::erase_if(voteConfigToSelectableVoteConfig, [&](const auto& entry) { return entry.token == token; });
    std::erase(configs, token);
    Refill();
    return true;
}

// The loop ends because each token in `configs` has an entry that Remove can find. The rows are
// refilled after each removal, the last time from an empty list.
void SelectableVoteConfigListVisualizer::Clear() {
    while (!configs.empty()) Remove(configs.front()->GetVoteConfig());
}

void SelectableVoteConfigListVisualizer::SetVoteConfigSelectable(const Ref<VoteConfig>& voteConfig, bool isSelectable) {
    // A medal that is not in the tray is ignored.
    if (const auto token = Find(voteConfig)) token->SetIsSelectable(isSelectable);
    Refresh();
}

// False for an empty tray too, which is how a ballot without medals lets Continue through.
bool SelectableVoteConfigListVisualizer::HasAvailableSelectables() const {
    return std::ranges::any_of(configs, [](const auto& token) { return token->IsSelectable(); });
}

void SelectableVoteConfigListVisualizer::OnSelected(Ref<ISelectableVoteConfig> token) {
    // The rows redraw first, so the tray's picture is handled before the window shows the carried
    // one.
    Refresh();
    VoteConfigSelected.Dispatch(token);
}

void SelectableVoteConfigListVisualizer::OnDeselected(Ref<ISelectableVoteConfig> token) {
    Refresh();
    VoteConfigDeselected.Dispatch(token);
}

std::shared_ptr<SelectableVoteConfig>
SelectableVoteConfigListVisualizer::Find(const Ref<VoteConfig>& voteConfig) const {
    const auto at = std::ranges::find_if(voteConfigToSelectableVoteConfig,
                                         [&](const auto& entry) { return entry.voteConfig == voteConfig; });
    return at == voteConfigToSelectableVoteConfig.end() ? nullptr : at->token;
}

// A player's row

void VotablePlayerCakeSnapshotVisualizer::Reflect(TypeBuilder<VotablePlayerCakeSnapshotVisualizer>& type) {
    type.Base<Component>().Field("image", &VotablePlayerCakeSnapshotVisualizer::image).Shorthand().Required();
}

void VotablePlayerCakeSnapshotVisualizer::OnDisplay() {
    Ref<Texture> picture;
    if (!Data() || !CakeSnapshotCache::TryGetValue(Data()->Player(), picture)) return;
    // A sprite is made only when the texture differs from the last one shown; other redraws reuse
    // it.
    if (picture != shownPicture) {
        shownPicture = picture;
        shownSprite = ToSprite(picture);
    }
    image->SetSprite(shownSprite);
}

void VotablePlayerVoteChangedVisualizer::Reflect(TypeBuilder<VotablePlayerVoteChangedVisualizer>& type) {
    type.Base<Component>()
        .Field("rootVisualizer", &VotablePlayerVoteChangedVisualizer::rootVisualizer)
        .Required()
        .Field("applyVoteTimeline", &VotablePlayerVoteChangedVisualizer::applyVoteTimeline);
}

void VotablePlayerVoteChangedVisualizer::OnInitialize() {
    // Initializing again without this would leave the earlier subscriptions in place, and one vote
    // would be handled twice.
    Unsubscribe();
    rootVisualizer->Create();
    if (applyVoteTimeline) {
        applyVoteTimeline->Stop();
        applyVoteTimeline->Evaluate();
    }
    rootVisualizer->Owner()->SetActive(false);
    subscribed = Data();
    if (!subscribed) return;
    listening.push_back(subscribed->VoteChanged += {this, &VotablePlayerVoteChangedVisualizer::OnVoteChanged});
    // Picking up or letting go of the held token changes whether its picture shows, so its
    // visualizer is displayed again.
    listening.push_back(subscribed->SelectableVoteConfigSelected +=
                        {this, &VotablePlayerVoteChangedVisualizer::OnHeldSelectionChanged});
    listening.push_back(subscribed->SelectableVoteConfigDeselected +=
                        {this, &VotablePlayerVoteChangedVisualizer::OnHeldSelectionChanged});
    // A card that already holds a medal shows it without playing the landing; only OnVoteChanged
    // plays that.
    if (subscribed->HasVote()) {
        rootVisualizer->Populate(Held<ISelectableVoteConfig>(subscribed->HeldVoteConfig()));
        rootVisualizer->Owner()->SetActive(true);
    }
}

// Replacing a medal calls this twice: RemoveVote hides the token, then ApplyVote shows the new one
// and plays its landing from a stopped timeline.
void VotablePlayerVoteChangedVisualizer::OnVoteChanged() {
    if (!Data() || !Data()->HasVote()) {
        rootVisualizer->Owner()->SetActive(false);
        return;
    }
    rootVisualizer->Owner()->SetActive(true);
    rootVisualizer->Populate(Held<ISelectableVoteConfig>(Data()->HeldVoteConfig()));
    if (applyVoteTimeline) {
        applyVoteTimeline->Stop();
        applyVoteTimeline->Play();
    }
}

void VotablePlayerVoteChangedVisualizer::Unsubscribe() {
    listening.clear();
    subscribed = nullptr;
}

void VotablePlayerVoteChangedVisualizer::OnRelease() {
    rootVisualizer->Owner()->SetActive(false);
    Unsubscribe();
}

void VotablePlayerVoteFontVisualizer::Reflect(TypeBuilder<VotablePlayerVoteFontVisualizer>& type) {
    type.Base<Component>().Field("text", &VotablePlayerVoteFontVisualizer::text).Shorthand().Required();
}

void VotablePlayerVoteFontVisualizer::OnInitialize() {
    // Taken once. On a later initialization the text could be wearing a medal's style, which would
    // then pass for the default.
    if (!defaultStyle) defaultStyle = text->Style();
}

void VotablePlayerVoteFontVisualizer::OnDisplay() {
    // The cast is needed because IVotablePlayer does not offer Medal(). A card without a token
    // reports no style, so the default applies.
    const Ref<VotablePlayer> votable = Data() ? Data().As<VotablePlayer>() : nullptr;
    const Ref<FontStyle> medal = votable ? votable->Medal().PolaroidFontStyle() : nullptr;
    text->ApplyStyle(medal ? medal : defaultStyle);
}

void VotablePlayerVoteFontVisualizer::OnRelease() {
    if (defaultStyle) text->ApplyStyle(defaultStyle);
}

void VotablePlayerSelectionHandler::Reflect(TypeBuilder<VotablePlayerSelectionHandler>& type) {
    type.Base<Component>()
        .Field("votablePlayerRootVisualizer", &VotablePlayerSelectionHandler::votablePlayerRootVisualizer)
        .Shorthand()
        .Required();
}

// The dropped object is not examined. Each drop selects the card, and the window ignores it when
// no token is in the hand.
void VotablePlayerSelectionHandler::OnDrop(const PointerEventData&) {
    if (const Held<IVotablePlayer>& player = votablePlayerRootVisualizer->Data()) player->Select();
}

void VotablePlayerZoom::Reflect(TypeBuilder<VotablePlayerZoom>& type) {
    type.Base<Component>()
        .Field("zoomInButton", &VotablePlayerZoom::zoomInButton)
        .Required()
        .Field("zoomOutButton", &VotablePlayerZoom::zoomOutButton)
        .Required()
        .Field("zoomInOutTimeline", &VotablePlayerZoom::zoomInOutTimeline)
        .Required();
}

void VotablePlayerZoom::OnCreate() {
    zoomIn = zoomInButton->onClick += {this, &VotablePlayerZoom::ZoomIn};
    zoomOut = zoomOutButton->onClick += {this, &VotablePlayerZoom::ZoomOut};
    // Reaching the end puts the timeline back on its first frame, ready for the next ZoomIn.
    finished = zoomInOutTimeline->FinishedEvent += {this, &VotablePlayerZoom::ShowFirstFrame};
}

void VotablePlayerZoom::OnDestroy() {
    zoomIn.Reset();
    zoomOut.Reset();
    finished.Reset();
}

void VotablePlayerZoom::ZoomIn() {
    zoomInOutTimeline->Play();
}

// Continues from where ZoomIn paused, so it is the rest of the same timeline and not a reverse
// run.
void VotablePlayerZoom::ZoomOut() {
    zoomInOutTimeline->Resume();
}

// Runs on enable, on window show and at the end of a zoom. At speed 0 the timeline is playing but
// does not advance, so Evaluate applies the first frame and holds it.
void VotablePlayerZoom::ShowFirstFrame() {
    zoomInOutTimeline->StopInstantly();
    const Ref<TimelinePlayer>& timeline = zoomInOutTimeline->Timeline();
    timeline->Stop();
    timeline->Play();
    timeline->SetSpeed(0);
    timeline->Evaluate();
}

// A token's row

void SelectableVoteConfigIsSelectable::Reflect(TypeBuilder<SelectableVoteConfigIsSelectable>& type) {
    type.Base<Component>()
        .Field("visualsObject", &SelectableVoteConfigIsSelectable::visualsObject)
        .Required()
        .Field("raycastObject", &SelectableVoteConfigIsSelectable::raycastObject)
        .Required();
}

void SelectableVoteConfigIsSelectable::OnDisplay() {
    const bool selectable = Data() && Data()->IsSelectable();
    // A token in the hand loses its picture but keeps its touch area, since selecting it leaves
    // IsSelectable alone. Without data `selectable` is false and Data() is not read again.
    visualsObject->SetActive(selectable && !Data()->IsSelected());
    raycastObject->SetActive(selectable);
}

void SelectableVoteConfigSelectionHandler::Reflect(TypeBuilder<SelectableVoteConfigSelectionHandler>& type) {
    type.Base<Component>()
        .Field("selectableVoteConfigRootVisualizer",
               &SelectableVoteConfigSelectionHandler::selectableVoteConfigRootVisualizer)
        .Shorthand()
        .Required();
}

void SelectableVoteConfigSelectionHandler::OnBeginDrag(const PointerEventData& event) {
    // Only a drag of this row's own object counts. One that is refused leaves isDragging false, so
    // its end is ignored too.
    if (event.pointerDrag != selectableVoteConfigRootVisualizer->Owner()) return;
    const Held<ISelectableVoteConfig>& token = selectableVoteConfigRootVisualizer->Data();
    if (!token) return;
    isDragging = true;
    token->Select();
}

void SelectableVoteConfigSelectionHandler::OnEndDrag(const PointerEventData&) {
    if (!isDragging) return;
    isDragging = false;
    // Needed after a successful drop as well: laying a medal does not clear IsSelected, and a tray
    // token left selected would stay hidden once its medal came back. After a drop elsewhere, this
    // is what makes the window empty the hand.
    if (const Held<ISelectableVoteConfig>& token = selectableVoteConfigRootVisualizer->Data()) token->Deselect();
}

// Any medal

void VoteIconVisualizer::Reflect(TypeBuilder<VoteIconVisualizer>& type) {
    type.Base<Component>().Field("image", &VoteIconVisualizer::image).Shorthand().Required();
}

void VoteIconVisualizer::OnDisplay() {
    // A null icon leaves the current sprite in place; OnRelease is what clears it.
    if (const Ref<Sprite> icon = Data() ? Data()->Icon() : nullptr) image->SetSprite(icon);
}

void VoteIconVisualizer::OnRelease() {
    image->SetSprite(nullptr);
}

void VotePolaroidVisualizer::Reflect(TypeBuilder<VotePolaroidVisualizer>& type) {
    type.Base<Component>().Field("image", &VotePolaroidVisualizer::image).Shorthand().Required();
}

void VotePolaroidVisualizer::OnInitialize() {
    // A flag and not a null test, because the image may have had no sprite at first. Reading it
    // again later could take a medal's card for the original.
    if (remembered) return;
    originalImage = image->GetSprite();
    remembered = true;
}

void VotePolaroidVisualizer::OnDisplay() {
    const Ref<Sprite> polaroid = Data() ? Data()->Polaroid() : nullptr;
    image->SetSprite(polaroid ? polaroid : originalImage);
}

void VotePolaroidVisualizer::OnRelease() {
    // Before the first initialization originalImage is still null, and restoring it would blank
    // the image.
    if (remembered) image->SetSprite(originalImage);
}

void VoteConfigMovement::Reflect(TypeBuilder<VoteConfigMovement>& type) {
    type.Base<Component>();
}

void VoteConfigMovement::OnEnable() {
    if (!hasInitialized) {
        if (Svc::Window()) canvas = Svc::Window()->GetCanvas();
        canvasTransform = canvas ? canvas->GetRectTransform() : nullptr;
        hasInitialized = true;
    }
    // Placed at once, so the medal does not wait at its last position for the first OnUpdate.
    Follow();
}

void VoteConfigMovement::Follow() {
    const Ref<RectTransform> self = RectTransform::Of(Owner());
    const Ref<RectTransform> area = self ? RectTransform::Of(Owner()->Parent()) : nullptr;
    if (!area || !canvasTransform) return;
    // The pointer is converted into the parent's space, where the anchored position is set. If the
    // conversion yields nothing, the medal stays where it was.
    if (const std::optional<Vector2> local = area->ScreenToLocal(Input::PointerPosition()))
        self->SetAnchoredPosition(*local);
}

}
