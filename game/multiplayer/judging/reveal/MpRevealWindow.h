#pragma once

#include "engine/core/Subscription.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/ui/windows/WindowWithContext.h"
#include "net/Subscriptions.h"

namespace Corvane::Engine {
class Localize;
class RectTransform;
class TimelinePlayer;
class UiImage;
}

namespace Corvane::Project {

class PlayerRootVisualizer;
class Reaction;
struct DisplayReactionEvent;

/// One reaction button.
class ReactionListItem final : public Component, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<ReactionListItem>& type);

    void Initialize(Ref<Reaction> given);
    const Ref<Reaction>& GetReaction() const { return reaction; }
    void OnPointerClick(const PointerEventData& event) override;

    SafeEvent<Ref<Reaction>> Clicked;

private:
    Ref<UiImage> image;
    Ref<Reaction> reaction;
};

/// The row of reaction buttons, made each time the screen shows.
class ReactionList final : public Component, public IOnWindowShow, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<ReactionList>& type);
    static constexpr int REACTIONS_COUNT = 5;

    /// Empty, with an error, when no button has it.
    Ref<RectTransform> GetOriginTransform(const Ref<Reaction>& reaction) const;
    const std::vector<Ref<ReactionListItem>>& Items() const { return items; }
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;

    SafeEvent<Ref<Reaction>> ReactionClicked;

private:
    void OnCreate() override;

    Ref<ReactionListItem> reactionListItemPrefab;
    Ref<SceneObject> reactionListItemParent;
    std::vector<Ref<ReactionListItem>> items;
};

/// One reaction on its way up the screen.
class ReactionDisplayVisual final : public Component {
public:
    static void Reflect(TypeBuilder<ReactionDisplayVisual>& type);

    void Initialize(Ref<Reaction> reaction, Action<Ref<ReactionDisplayVisual>> onComplete);
    void Initialize(Ref<Reaction> reaction, Vector2 anchoredPosition, Action<Ref<ReactionDisplayVisual>> onComplete);
    /// Starts where the origin is on the screen.
    void Initialize(Ref<Reaction> reaction, const Ref<RectTransform>& origin,
                    Action<Ref<ReactionDisplayVisual>> onComplete);
    void Hide();
    const Ref<Reaction>& GetReaction() const { return reaction; }

private:
    Ref<RectTransform> rectTransform;
    Ref<UiImage> reactionImage;
    Ref<TimelinePlayer> displayTimeline;
    Action<Ref<ReactionDisplayVisual>> completeCallback;
    Routine displayTimelineRoutine;
    Ref<Reaction> reaction;
};

/// An area in which reactions fly; it forgets them when the screen shows and clears them when it hides.
class ReactionDisplayBase : public Component, public IOnWindowShow, public IOnWindowHide {
public:
    void OnWindowShow(const AnyObject& context) override { reactionDisplays.clear(); }
    void OnWindowHide() override;
    const std::vector<Ref<ReactionDisplayVisual>>& Displays() const { return reactionDisplays; }

protected:
    Ref<ReactionDisplayVisual> Make();
    void OnComplete(Ref<ReactionDisplayVisual> visual);

    Ref<ReactionDisplayVisual> reactionDisplayVisual;
    std::vector<Ref<ReactionDisplayVisual>> reactionDisplays;
};

/// The player's own reactions, from their buttons.
class ReactionDisplaySent final : public ReactionDisplayBase {
public:
    static void Reflect(TypeBuilder<ReactionDisplaySent>& type);
    void Display(const Ref<Reaction>& reaction, const Ref<RectTransform>& origin);
};

/// The others' reactions, somewhere along the bottom of the area.
class ReactionDisplayReceived final : public ReactionDisplayBase {
public:
    static void Reflect(TypeBuilder<ReactionDisplayReceived>& type);
    void Display(const Ref<Reaction>& reaction);
};

/// Over the multiplayer reveal: whose cake is on show, the theme of a free-form challenge, and the reactions.
class MpRevealWindow final : public WindowLoadableWithContext<RevealContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpRevealWindow>& type);

    /// Taps closer together than this count once.
    static constexpr int64_t clickDelay = 5'000'000;

    const Ref<IPlayer>& CurrentlyVisiblePlayer() const { return currentlyVisiblyPlayer; }
    Ref<ReactionList> List() const { return reactionList; }
    Ref<ReactionDisplayReceived> Received() const { return reactionDisplayReceived; }
    Ref<ReactionDisplaySent> Sent() const { return reactionDisplaySent; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnSetupPlayer(Ref<IPlayer> player);
    void OnReactionClicked(Ref<Reaction> reaction);
    void OnDisplayReaction(const DisplayReactionEvent& displayReactionEvent);

    Ref<PlayerRootVisualizer> playerVisualizer;
    Ref<TimelinePlayer> revealClassicTimeline, revealFreeformTimeline;
    Ref<SceneObject> freeformThemeVisualizer;
    Ref<Localize> freeformThemeLocalize;
    Ref<ReactionList> reactionList;
    Ref<ReactionDisplaySent> reactionDisplaySent;
    Ref<ReactionDisplayReceived> reactionDisplayReceived;
    Subscription displayReactionSubscription;
    Ref<IPlayer> currentlyVisiblyPlayer;
    int64_t previousReactionClickStamp = std::numeric_limits<int64_t>::min() / 2;
    Subscription reactionClicked;
    Subscription setupPlayer;
};

}
