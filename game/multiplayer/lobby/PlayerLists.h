#pragma once

#include "engine/core/Subscription.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/ui/visualizers/DataConverters.h"
#include "framework/ui/visualizers/ListVisualizerComponent.h"
#include "game/ui/lists/PlayerVisualizers.h"

#include <map>
#include <optional>

namespace Corvane::Engine {
class TimelinePlayer;
class UiImage;
}

namespace Corvane::Project {

/// A player who can be picked from a list. The row's player visualisers see the player it carries.
class SelectablePlayer final : public Object, public IEncapsulates {
public:
    explicit SelectablePlayer(std::shared_ptr<IPlayer> player) : player(std::move(player)) {}

    const std::shared_ptr<IPlayer>& Player() const { return player; }
    bool IsSelected() const { return isSelected; }
    void Select();
    void Deselect();
    std::vector<AnyObject> Encapsulated() const override { return {player}; }

    SafeEvent<Ref<SelectablePlayer>> Selected, Deselected;

private:
    std::shared_ptr<IPlayer> player;
    bool isSelected = false;
};

class SelectablePlayerRootVisualizer final : public TypedRootDataVisualizer<SelectablePlayer> {};

/// A list in which one row at a time is picked by a tap.
class SelectablePlayerListVisualizer final
    : public TypedListVisualizerComponent<SelectablePlayer, SelectablePlayerRootVisualizer>,
      public IPlayerListGui {
public:
    void Add(Held<IPlayer> player) override;
    bool Remove(Held<IPlayer> player) override;
    void Clear() override;
    void Display() override { Refresh(); }

    /// With the wrapper; its `Player()` is the one picked.
    SafeEvent<Ref<SelectablePlayer>> PlayerSelected;

private:
    void OnSelected(Ref<SelectablePlayer> selected);
    void Repopulate();

    std::map<std::string, std::shared_ptr<SelectablePlayer>> playerToSelectablePlayer;
    std::vector<std::shared_ptr<SelectablePlayer>> players;
    Ref<SelectablePlayer> previousSelectedPlayer;
    /// Each listed player's selection, by guid.
    std::map<std::string, Subscription> selections;
};

/// Picks its row's player when the row is tapped.
class SelectablePlayerSelectionHandler final : public Component, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<SelectablePlayerSelectionHandler>& type);

private:
    void OnPointerClick(const PointerEventData& eventData) override;

    Ref<SelectablePlayerRootVisualizer> selectablePlayer;
};

/// The highlight of the picked row.
class PlayerSelectedVisualizer final : public DataVisualizer<SelectablePlayer> {
public:
    static void Reflect(TypeBuilder<PlayerSelectedVisualizer>& type);

private:
    void OnInitialize() override;
    void OnDisplay() override;

    Ref<UiImage> image;
};

/// Whether a row's player counts as ready on this screen.
class IPlayerReadyProvider {
public:
    virtual ~IPlayerReadyProvider() = default;
    virtual bool IsPlayerReady() const = 0;
};

/// Ready in the lobby, and looking at the game.
class LobbyPlayerReadyProvider final : public DataVisualizer<IPlayer>, public IPlayerReadyProvider {
public:
    bool IsPlayerReady() const override;
};

/// Done with the mini-game: in the waiting room, not rejoining, and looking at the game.
class WaitingRoomPlayerReadyProvider final : public DataVisualizer<IPlayer>, public IPlayerReadyProvider {
public:
    bool IsPlayerReady() const override;
};

/// Plays the row's empty, baking or ready animation, as its ready provider says.
class PlayerStatusVisualizer final : public DataVisualizer<IPlayer> {
public:
    enum class State { Empty = 0, Baking = 1, Ready = 2 };

    static void Reflect(TypeBuilder<PlayerStatusVisualizer>& type);

    /// What the row shows now; none before its first look.
    std::optional<State> CurrentStatus() const { return currentStatus; }

private:
    void OnCreate() override;
    void OnInitialize() override { Play(defaultState); }
    void OnDisplay() override;
    void OnRelease() override;
    void Apply(State state);
    void Play(State state);

    State defaultState = State::Empty;
    std::vector<Ref<TimelinePlayer>> timelines;
    Ref<SceneObject> playerReadyProviderContainer;
    IPlayerReadyProvider* playerReadyProviderInstance = nullptr;
    Ref<TimelinePlayer> currentTimeline;
    std::optional<State> currentStatus;
};

}
