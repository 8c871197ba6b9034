#pragma once

#include "engine/core/Subscription.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/ui/visualizers/DataConverters.h"
#include "framework/ui/visualizers/ListVisualizerComponent.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/ui/lists/TextVisualizers.h"
#include "net/ILobby.h"

namespace Corvane::Engine {
class Button;
class Canvas;
class TimelinePlayer;
class UiImage;
}

namespace Corvane::Project {

class PlayPauseResumeTimeline;
class StyledText;

// The pieces of the vote screen: medal tokens that can be picked up, players who can hold one, the lists of both, and
// the widgets on their rows.

/// A medal token that the finger can pick up. A new one is not selectable until told so.
class ISelectableVoteConfig : public IVoteConfig {
public:
    SafeEvent<Ref<ISelectableVoteConfig>> Selected, Deselected;

    virtual Ref<VoteConfig> GetVoteConfig() const = 0;
    virtual bool IsSelectable() const = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetIsSelectable(bool value) = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
};

class SelectableVoteConfig final : public Object, public ISelectableVoteConfig {
public:
    explicit SelectableVoteConfig(Ref<VoteConfig> voteConfig) : voteConfig(std::move(voteConfig)) {}

    Ref<Sprite> Icon() const override { return voteConfig->Icon(); }
    Ref<Sprite> Polaroid() const override { return voteConfig->Polaroid(); }
    Ref<FontStyle> PolaroidFontStyle() const override { return voteConfig->PolaroidFontStyle(); }
    int Points() const override { return voteConfig->Points(); }

    Ref<VoteConfig> GetVoteConfig() const override { return voteConfig; }
    bool IsSelectable() const override { return isSelectable; }
    bool IsSelected() const override { return isSelected; }
    void SetIsSelectable(bool value) override { isSelectable = value; }
    void Select() override;
    void Deselect() override;

private:
    Ref<VoteConfig> voteConfig;
    bool isSelectable = false, isSelected = false;
};

/// A player on the vote screen, who can hold one token.
class IVotablePlayer {
public:
    virtual ~IVotablePlayer() = default;

    SafeEvent<Ref<IVotablePlayer>> Selected;
    SafeEvent<Ref<ISelectableVoteConfig>> SelectableVoteConfigSelected, SelectableVoteConfigDeselected;
    SafeEvent<> VoteChanged;

    virtual const std::shared_ptr<IPlayer>& Player() const = 0;
    /// The token it holds, or none.
    virtual const std::shared_ptr<SelectableVoteConfig>& HeldVoteConfig() const = 0;
    bool HasVote() const { return bool(HeldVoteConfig()); }
    /// Holds a new token of that medal.
    virtual void ApplyVote(const Ref<VoteConfig>& voteConfig) = 0;
    virtual void RemoveVote() = 0;
    /// Something was dropped on it.
    virtual void Select() = 0;
};

/// The medal that a card holds, as the medal widgets show it: the one it holds now, or none and -1 points without one.
/// It stays one object while medals come and go, so that a widget given it once shows each.
class VoteCardMedal final : public Object, public IVoteConfig {
public:
    const std::shared_ptr<SelectableVoteConfig>& Token() const { return held; }
    void Hold(std::shared_ptr<SelectableVoteConfig> token) { held = std::move(token); }

    Ref<Sprite> Icon() const override { return held ? held->Icon() : nullptr; }
    Ref<Sprite> Polaroid() const override { return held ? held->Polaroid() : nullptr; }
    Ref<FontStyle> PolaroidFontStyle() const override { return held ? held->PolaroidFontStyle() : nullptr; }
    int Points() const override { return held ? held->Points() : -1; }

private:
    std::shared_ptr<SelectableVoteConfig> held;
};

/// A player's card on the vote screen: it holds the player, whom the player widgets show, and its medal, which the
/// medal widgets show.
class VotablePlayer final : public Object, public IVotablePlayer, public IEncapsulates {
public:
    explicit VotablePlayer(std::shared_ptr<IPlayer> player)
        : player(std::move(player)), medal(std::make_shared<VoteCardMedal>()) {}

    const std::shared_ptr<IPlayer>& Player() const override { return player; }
    const VoteCardMedal& Medal() const { return *medal; }
    const std::shared_ptr<SelectableVoteConfig>& HeldVoteConfig() const override { return medal->Token(); }
    void ApplyVote(const Ref<VoteConfig>& voteConfig) override;
    void RemoveVote() override;
    void Select() override { Selected.Dispatch(this); }
    std::vector<AnyObject> Encapsulated() const override { return {player, medal}; }

private:
    void OnHeldSelected(Ref<ISelectableVoteConfig> token) { SelectableVoteConfigSelected.Dispatch(token); }
    void OnHeldDeselected(Ref<ISelectableVoteConfig> token) { SelectableVoteConfigDeselected.Dispatch(token); }

    std::shared_ptr<IPlayer> player;
    std::shared_ptr<VoteCardMedal> medal;
    /// On the held token.
    Subscription heldSelected, heldDeselected;
};

/// The players on the screen.
class IVotablePlayerListGui {
public:
    virtual ~IVotablePlayerListGui() = default;

    SafeEvent<Ref<IVotablePlayer>> VotablePlayerSelected;
    SafeEvent<Ref<ISelectableVoteConfig>> SelectableVoteConfigSelected, SelectableVoteConfigDeselected;

    /// False for a player listed already.
    virtual bool Add(const std::shared_ptr<IPlayer>& player) = 0;
    virtual bool Remove(const std::shared_ptr<IPlayer>& player) = 0;
    /// Takes every token back first.
    virtual void Clear() = 0;
    virtual int Count() const = 0;
};

class VotablePlayerRootVisualizer final : public TypedRootDataVisualizer<IVotablePlayer> {};

class VotablePlayerListVisualizer final
    : public TypedListVisualizerComponent<IVotablePlayer, VotablePlayerRootVisualizer>,
      public IVotablePlayerListGui {
public:
    bool Add(const std::shared_ptr<IPlayer>& player) override;
    bool Remove(const std::shared_ptr<IPlayer>& player) override;
    void Clear() override;
    int Count() const override { return int(players.size()); }

private:
    void Refill() { Populate<VotablePlayerRootVisualizer>(players); }
    void OnSelected(Ref<IVotablePlayer> player) { VotablePlayerSelected.Dispatch(player); }
    void OnVoteChanged() { Refresh(); }
    void OnTokenSelected(Ref<ISelectableVoteConfig> token) { SelectableVoteConfigSelected.Dispatch(token); }
    void OnTokenDeselected(Ref<ISelectableVoteConfig> token) { SelectableVoteConfigDeselected.Dispatch(token); }

    struct Listed {
        Listed(std::string guid, std::shared_ptr<VotablePlayer> votable)
            : guid(std::move(guid)), votable(std::move(votable)) {}
        std::string guid;
        std::shared_ptr<VotablePlayer> votable;
        /// Its events, heard while it is listed.
        std::vector<Subscription> subscriptions;
    };
    std::vector<Listed> playerToVotablePlayer;
    std::vector<std::shared_ptr<VotablePlayer>> players;
};

/// The tray of tokens.
class ISelectableVoteConfigListGui {
public:
    virtual ~ISelectableVoteConfigListGui() = default;

    SafeEvent<Ref<ISelectableVoteConfig>> VoteConfigSelected, VoteConfigDeselected;

    /// False for a medal in the tray already.
    virtual bool Add(const Ref<VoteConfig>& voteConfig) = 0;
    virtual bool Remove(const Ref<VoteConfig>& voteConfig) = 0;
    virtual void Clear() = 0;
    virtual void SetVoteConfigSelectable(const Ref<VoteConfig>& voteConfig, bool isSelectable) = 0;
    /// Some token can still be picked up.
    virtual bool HasAvailableSelectables() const = 0;
};

class SelectableVoteConfigRootVisualizer final : public TypedRootDataVisualizer<ISelectableVoteConfig> {};

class SelectableVoteConfigListVisualizer final
    : public TypedListVisualizerComponent<ISelectableVoteConfig, SelectableVoteConfigRootVisualizer>,
      public ISelectableVoteConfigListGui {
public:
    bool Add(const Ref<VoteConfig>& voteConfig) override;
    bool Remove(const Ref<VoteConfig>& voteConfig) override;
    void Clear() override;
    void SetVoteConfigSelectable(const Ref<VoteConfig>& voteConfig, bool isSelectable) override;
    bool HasAvailableSelectables() const override;

private:
    void Refill() { Populate<SelectableVoteConfigRootVisualizer>(configs); }
    void OnSelected(Ref<ISelectableVoteConfig> token);
    void OnDeselected(Ref<ISelectableVoteConfig> token);
    std::shared_ptr<SelectableVoteConfig> Find(const Ref<VoteConfig>& voteConfig) const;

    struct Listed {
        Ref<VoteConfig> voteConfig;
        std::shared_ptr<SelectableVoteConfig> token;
        /// Its selection and deselection, heard while it is in the tray.
        Subscription selected, deselected;
    };
    std::vector<Listed> voteConfigToSelectableVoteConfig;
    std::vector<std::shared_ptr<SelectableVoteConfig>> configs;
};

// On a player's row.

/// The picture of the player's cake; the image keeps its own when there is none.
class VotablePlayerCakeSnapshotVisualizer final : public DataVisualizer<IVotablePlayer> {
public:
    static void Reflect(TypeBuilder<VotablePlayerCakeSnapshotVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<UiImage> image;
    Ref<Texture> shownPicture;
    Ref<Sprite> shownSprite;
};

/// The token the player holds, where it can be picked up again, landing with `applyVoteTimeline`.
class VotablePlayerVoteChangedVisualizer final : public DataVisualizer<IVotablePlayer> {
public:
    static void Reflect(TypeBuilder<VotablePlayerVoteChangedVisualizer>& type);

private:
    void OnInitialize() override;
    void OnRelease() override;
    void OnVoteChanged();
    void OnHeldSelectionChanged(Ref<ISelectableVoteConfig>) { rootVisualizer->Display(); }
    void Unsubscribe();

    Ref<SelectableVoteConfigRootVisualizer> rootVisualizer;
    Ref<TimelinePlayer> applyVoteTimeline;
    Ref<IVotablePlayer> subscribed;
    std::vector<Subscription> listening;
};

/// The player's name in the held medal's style, or in its own without one.
class VotablePlayerVoteFontVisualizer final : public DataVisualizer<IVotablePlayer> {
public:
    static void Reflect(TypeBuilder<VotablePlayerVoteFontVisualizer>& type);

private:
    void OnInitialize() override;
    void OnDisplay() override;
    void OnRelease() override;

    Ref<StyledText> text;
    Ref<FontStyle> defaultStyle;
};

/// Where a token is dropped.
class VotablePlayerSelectionHandler final : public Component, public IDropHandler {
public:
    static void Reflect(TypeBuilder<VotablePlayerSelectionHandler>& type);

private:
    void OnDrop(const PointerEventData& event) override;

    Ref<VotablePlayerRootVisualizer> votablePlayerRootVisualizer;
};

/// A closer look at the player's cake: in to the timeline's pause point, out to its end.
class VotablePlayerZoom final : public Component, public IOnWindowShow {
public:
    static void Reflect(TypeBuilder<VotablePlayerZoom>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override { ShowFirstFrame(); }
    void OnWindowShow(const AnyObject&) override { ShowFirstFrame(); }
    void ZoomIn();
    void ZoomOut();
    void ShowFirstFrame();

    Ref<Button> zoomInButton, zoomOutButton;
    Ref<PlayPauseResumeTimeline> zoomInOutTimeline;
    Subscription zoomIn, zoomOut, finished;
};

// On a token's row.

/// The token's picture shows while it can be picked up and is not in the hand; its touch area while it can be.
class SelectableVoteConfigIsSelectable final : public DataVisualizer<ISelectableVoteConfig> {
public:
    static void Reflect(TypeBuilder<SelectableVoteConfigIsSelectable>& type);

private:
    void OnDisplay() override;

    Ref<SceneObject> visualsObject, raycastObject;
};

/// Where a token is picked up.
class SelectableVoteConfigSelectionHandler final : public Component,
                                                   public IBeginDragHandler,
                                                   public IDragHandler,
                                                   public IEndDragHandler {
public:
    static void Reflect(TypeBuilder<SelectableVoteConfigSelectionHandler>& type);

private:
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData& event) override;

    Ref<SelectableVoteConfigRootVisualizer> selectableVoteConfigRootVisualizer;
    bool isDragging = false;
};

// Any medal: a token, a player's held one, or a medal item.

class VoteConfigRootVisualizer final : public TypedRootDataVisualizer<IVoteConfig> {};
class VoteConfigListVisualizer final : public TypedListVisualizerComponent<IVoteConfig, VoteConfigRootVisualizer> {};

class VoteIconVisualizer final : public DataVisualizer<IVoteConfig> {
public:
    static void Reflect(TypeBuilder<VoteIconVisualizer>& type);

private:
    void OnDisplay() override;
    void OnRelease() override;

    Ref<UiImage> image;
};

/// The medal's card, or the picture the image had without a medal.
class VotePolaroidVisualizer final : public DataVisualizer<IVoteConfig> {
public:
    static void Reflect(TypeBuilder<VotePolaroidVisualizer>& type);

private:
    void OnInitialize() override;
    void OnDisplay() override;
    void OnRelease() override;

    Ref<UiImage> image;
    Ref<Sprite> originalImage;
    bool remembered = false;
};

class VoteScoreVisualizer final : public BaseTextVisualizer<IVoteConfig> {
    std::string GetText() const override { return std::to_string(Data()->Points()); }
};

/// Follows the finger over the window service's canvas, so that the carried medal is under it.
class VoteConfigMovement final : public Component {
public:
    static void Reflect(TypeBuilder<VoteConfigMovement>& type);

private:
    void OnEnable() override;
    void OnUpdate() override { Follow(); }
    void Follow();

    Ref<Canvas> canvas;
    Ref<RectTransform> canvasTransform;
    bool hasInitialized = false;
};

}
