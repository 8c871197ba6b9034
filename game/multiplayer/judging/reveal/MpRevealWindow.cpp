/*
 * Lets players throw reactions at the cake on show and displays those that arrive from others. A
 * click travels from a ReactionListItem through ReactionList to MpRevealWindow, which limits the
 * rate, flies a picture from the clicked item and sends a DisplayReactionEvent. Incoming reactions
 * appear at a random place across the display instead. Each flying picture is a
 * ReactionDisplayVisual that plays one timeline and is then destroyed by the display that made it.
 * The window also picks the classic or freeform timeline and follows the context's SetupPlayer to
 * know whose cake is on show.
 */
#include "game/multiplayer/judging/reveal/MpRevealWindow.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/UiImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/Svc.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/judging/reactions/Reactions.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

void Reaction::Reflect(TypeBuilder<Reaction>& type) {
    type.Base<EnumItem>().Field("sprite", &Reaction::sprite).Required();
    type.Field("reactionKey", &Reaction::reactionKey).Required();
    type.Field("usableByPlayer", &Reaction::usableByPlayer);
}

// Gives null when no sprite is assigned.
Ref<Sprite> Reaction::GetSprite() const {
    return sprite ? sprite.Get() : nullptr;
}

void ReactionListItem::Reflect(TypeBuilder<ReactionListItem>& type) {
    type.Base<Component>().Field("image", &ReactionListItem::image).Shorthand().Required();
}

void ReactionListItem::Initialize(Ref<Reaction> given) {
    reaction = std::move(given);
    image->SetSprite(reaction->GetSprite());
}

void ReactionListItem::OnPointerClick(const PointerEventData&) {
    // An item that has not been initialised has no reaction, and its click goes no further.
    if (reaction) Clicked.Dispatch(reaction);
}

void ReactionList::Reflect(TypeBuilder<ReactionList>& type) {
    type.Base<Component>().Field("reactionListItemPrefab", &ReactionList::reactionListItemPrefab).Required();
    type.Field("reactionListItemParent", &ReactionList::reactionListItemParent).Required();
}

// The template is switched off, which is why OnWindowShow activates each copy once it is set up.
void ReactionList::OnCreate() {
    reactionListItemPrefab->Owner()->SetActive(false);
}

void ReactionList::OnWindowShow(const AnyObject&) {
    // Clears the items of a former showing, so that two shows in a row do not double the list.
    OnWindowHide();
    const auto& all = Enum<Reaction>::Values()->Items();
    // The limit counts entries looked at, not items made: an unusable reaction within it takes up
    // a place, and none from beyond moves up. With a limit of 6, say, and one unusable among the
    // first 6, five items appear.
    for (int i = 0; i < std::min(int(all.size()), REACTIONS_COUNT); ++i) {
        if (!all[i]->UsableByPlayer()) continue;
        const Ref<ReactionListItem> item = Instantiate(reactionListItemPrefab, reactionListItemParent);
        item->Initialize(all[i]);
        // Clicks are passed on under the list's own event, so the window subscribes once, however
        // often the items are rebuilt.
        item->Clicked.Subscribe({this, [this](Ref<Reaction> reaction) { ReactionClicked.Dispatch(reaction); }});
        item->Owner()->SetActive(true);
        items.push_back(item);
    }
}

void ReactionList::OnWindowHide() {
    for (auto item = items.rbegin(); item != items.rend(); ++item) Destroy((*item)->Owner());
    items.clear();
}

// A reaction without an item gives null and an error in the log. ReactionDisplayVisual::Initialize
// accepts the null and leaves the picture where it was made.
Ref<RectTransform> ReactionList::GetOriginTransform(const Ref<Reaction>& reaction) const {
    for (const Ref<ReactionListItem>& item : items) {
        if (item && item->GetReaction() == reaction) return RectTransform::Of(item->Owner());
    }
    Log::Error("ReactionList has no instance of reaction {}", reaction ? reaction->Name() : "");
    return nullptr;
}

void ReactionDisplayVisual::Reflect(TypeBuilder<ReactionDisplayVisual>& type) {
    using Self = ReactionDisplayVisual;
    type.Base<Component>().Field("reactionImage", &Self::reactionImage).Required();
    type.Field("displayTimeline", &Self::displayTimeline).Required();
}

// The other two overloads only place the picture and then end here, so the position is settled
// before the timeline starts.
void ReactionDisplayVisual::Initialize(Ref<Reaction> given, Action<Ref<ReactionDisplayVisual>> onComplete) {
    reaction = std::move(given);
    completeCallback = std::move(onComplete);
    reactionImage->SetSprite(reaction->GetSprite());
    PlayWithCallback(displayTimeline, displayTimelineRoutine, {this, [this] {
                                                                   // The callback is tested because Hide may have
                                                                   // dropped it.
                                                                   if (completeCallback) completeCallback(this);
                                                               }});
}

void ReactionDisplayVisual::Initialize(Ref<Reaction> given, Vector2 anchoredPosition,
                                       Action<Ref<ReactionDisplayVisual>> onComplete) {
    RectTransform::Of(Owner())->SetAnchoredPosition(anchoredPosition);
    Initialize(std::move(given), std::move(onComplete));
}

void ReactionDisplayVisual::Initialize(Ref<Reaction> given, const Ref<RectTransform>& origin,
                                       Action<Ref<ReactionDisplayVisual>> onComplete) {
    if (origin) {
        // The picture becomes a child of the origin for a moment, to take its place there, and
        // then returns to its own parent with its world pose kept. It thus starts on the clicked
        // item but still belongs to the display, whose children do not go away with the list's
        // items.
        const Ref<SceneObject> parent = Owner()->Parent();
        Owner()->SetParent(origin->Owner(), Keep::LocalPose);
        RectTransform::Of(Owner())->SetAnchoredPosition({});
        Owner()->SetPosition(origin->Owner()->Position());
        Owner()->SetParent(parent, Keep::WorldPose);
    }
    Initialize(std::move(given), std::move(onComplete));
}

// Ends the picture without reporting completion: the wait is stopped and the callback dropped, so
// the caller must destroy the object itself.
void ReactionDisplayVisual::Hide() {
    displayTimeline->Stop();
    Routine::StopAndClear(displayTimelineRoutine);
    completeCallback = nullptr;
}

// The new visual is remembered in reactionDisplays, so that OnWindowHide can remove whatever is
// still flying.
Ref<ReactionDisplayVisual> ReactionDisplayBase::Make() {
    const Ref<ReactionDisplayVisual> visual = Instantiate(reactionDisplayVisual, Owner());
    visual->Owner()->SetActive(true);
    reactionDisplays.push_back(visual);
    return visual;
}

// Handed to each visual as its completion callback; it removes that one picture and leaves the
// others flying.
void ReactionDisplayBase::OnComplete(Ref<ReactionDisplayVisual> visual) {
    visual->Hide();
    Destroy(visual->Owner());
    std::erase(reactionDisplays, visual);
}

// Hide drops each callback, so OnComplete cannot erase from the list while this loop runs over it.
void ReactionDisplayBase::OnWindowHide() {
    for (auto visual = reactionDisplays.rbegin(); visual != reactionDisplays.rend(); ++visual) {
        if (!*visual) continue;
        (*visual)->Hide();
        Destroy((*visual)->Owner());
    }
    reactionDisplays.clear();
}

void ReactionDisplaySent::Reflect(TypeBuilder<ReactionDisplaySent>& type) {
    // The prefab field is inherited from the shared base but registered by each of the two
    // displays, so each can have a visual of its own.
    type.Base<Component>().Field("reactionDisplayVisual", &ReactionDisplaySent::reactionDisplayVisual).Required();
}

void ReactionDisplaySent::Display(const Ref<Reaction>& reaction, const Ref<RectTransform>& origin) {
    Make()->Initialize(reaction, origin, {this, &ReactionDisplaySent::OnComplete});
}

void ReactionDisplayReceived::Reflect(TypeBuilder<ReactionDisplayReceived>& type) {
    type.Base<Component>().Field("reactionDisplayVisual", &ReactionDisplayReceived::reactionDisplayVisual).Required();
}

void ReactionDisplayReceived::Display(const Ref<Reaction>& reaction) {
    const Rect area = RectTransform::Of(Owner())->GetRect();
    // The picture may start anywhere across the display's width while y stays 0: an area from -200
    // to 200 could give x = 75.
    const float x = Random::Shared().Range(area.Min().x, area.Max().x);
    Make()->Initialize(reaction, Vector2(x, 0), {this, &ReactionDisplayReceived::OnComplete});
}

void MpRevealWindow::Reflect(TypeBuilder<MpRevealWindow>& type) {
    using Self = MpRevealWindow;
    type.Base<WindowLoadable>().Field("playerVisualizer", &Self::playerVisualizer).Required();
    type.Field("revealClassicTimeline", &Self::revealClassicTimeline).Required();
    type.Field("revealFreeformTimeline", &Self::revealFreeformTimeline).Required();
    type.Field("freeformThemeVisualizer", &Self::freeformThemeVisualizer).Required();
    type.Field("freeformThemeLocalize", &Self::freeformThemeLocalize).Required();
}

void MpRevealWindow::OnCreate() {
    // The search includes inactive children, since the list and the displays may be switched off
    // when the window is created.
    reactionList = GetComponentInChildren<ReactionList>(Inactive::Include);
    reactionDisplaySent = GetComponentInChildren<ReactionDisplaySent>(Inactive::Include);
    reactionDisplayReceived = GetComponentInChildren<ReactionDisplayReceived>(Inactive::Include);
    reactionClicked = reactionList->ReactionClicked += {this, &MpRevealWindow::OnReactionClicked};
}

void MpRevealWindow::OnDestroy() {
    reactionClicked.Reset();
    // Drops the subscriptions made on showing, in case the window is destroyed while still open.
    OnWindowHide();
}

void MpRevealWindow::OnWindowShow() {
    // A show without a hide before it would otherwise keep the old subscriptions until they are
    // replaced further down.
    OnWindowHide();
    // Forgets the player of a former showing; until SetupPlayer names one, clicks are ignored.
    currentlyVisiblyPlayer = nullptr;
    if (const Ref<INetworkSystem> network = Svc::NetworkSystem())
        displayReactionSubscription =
            network->Subscribe<DisplayReactionEvent>({this, &MpRevealWindow::OnDisplayReaction});
    RewindAndStop(revealClassicTimeline);
    RewindAndStop(revealFreeformTimeline);

    const Ref<MiniGameSequenceConfig> config = Svc::GameController()->LastPlayedSequenceConfig;
    const bool freeform = config && config->GameMode() == GameModeConfig::Freeform();
    freeformThemeVisualizer->SetActive(freeform);
    // In a classic game `theme` is null and the term is left as it was, which does not matter as
    // its visualizer is switched off.
    if (const auto theme = freeform ? config.As<FreeformSequenceConfig>() : nullptr;
        theme && theme->GetFreeformThemeConfig())
        freeformThemeLocalize->SetTerm(theme->GetFreeformThemeConfig()->ThemeKey());
    // Only the timeline of the current mode is handed over. MpRevealVisuals links it into its own
    // reveal timeline and takes the first one it gets, so a later showing does not change the
    // link.
    Context()->DispatchLinkRevealTimeline((freeform ? revealFreeformTimeline : revealClassicTimeline)->Owner());
    setupPlayer = Context()->SetupPlayer += {this, &MpRevealWindow::OnSetupPlayer};
}

void MpRevealWindow::OnWindowHide() {
    displayReactionSubscription.Reset();
    setupPlayer.Reset();
}

void MpRevealWindow::OnSetupPlayer(Ref<IPlayer> player) {
    // From here on, clicks are addressed to this player.
    currentlyVisiblyPlayer = player;
    playerVisualizer->Populate(Held<IPlayer>(player));
}

void MpRevealWindow::OnReactionClicked(Ref<Reaction> reaction) {
    // Before the first cake there is nobody to react to.
    if (!currentlyVisiblyPlayer) return;
    const int64_t now = Time::UtcTicks();
    // A click that comes too soon is dropped, not queued, and does not extend the delay, as the
    // stamp moves only with an accepted click. With a delay of 100 ticks and a click accepted at
    // 0, one at 60 is lost and one at 110 goes through.
    if (now - previousReactionClickStamp < clickDelay) return;
    // The picture flies before the network is consulted, so the player sees the reaction even when
    // there is no local player or the sending fails; a failure is only logged as a warning.
    reactionDisplaySent->Display(reaction, reactionList->GetOriginTransform(reaction));
    previousReactionClickStamp = now;
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto local = network ? network->LocalPlayer() : nullptr;
    if (!local) return;
    network->SendEvent(DisplayReactionEvent{local->GetGuid(), currentlyVisiblyPlayer->GetGuid(), reaction}, false, {})
        .WarnIfFailed("Sending a reaction");
}

void MpRevealWindow::OnDisplayReaction(const DisplayReactionEvent& displayReactionEvent) {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto local = network ? network->LocalPlayer() : nullptr;
    // Who reacted is the stamp's to say, never the payload's: this device's own reaction has flown already.
    const std::optional<EventSender> sender = network ? network->CurrentEventSender() : std::nullopt;
    // An event without a stamp is ignored. With no local player, no sender can be recognised as
    // this device's own, so a stamped reaction is shown whoever sent it.
    if (!sender || (local && sender->guid == local->GetGuid())) return;
    if (const Ref<Reaction> reaction = displayReactionEvent.reaction) reactionDisplayReceived->Display(reaction);
}

}
