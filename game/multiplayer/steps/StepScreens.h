#pragma once

#include "engine/animation/animator/AnimatorId.h"
#include "engine/core/Subscription.h"
#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/ui/windows/WindowWithContext.h"
#include "net/ILobby.h"

// The small screens between the steps of a multiplayer game.
namespace Corvane::Engine {
class Animator;
}

namespace Corvane::Project {

class IMultiplayerStateTracker;
class IPlayerListGui;
class StyledText;

/// Who has finished the step, for a player who is waiting for the others.
class WaitingRoomContext final : public Object {
public:
    using Players = std::vector<std::shared_ptr<IPlayer>>;
    WaitingRoomContext(Players playersStillPlaying, Players players)
        : playersStillPlaying(std::move(playersStillPlaying)), players(std::move(players)) {}

    const Players& PlayersStillPlaying() const { return playersStillPlaying; }
    const Players& GetPlayers() const { return players; }
    void DispatchPlayerFinishedPlaying(const std::shared_ptr<IPlayer>& player);

    SafeEvent<std::shared_ptr<IPlayer>> PlayerFinishedPlaying;

private:
    Players playersStillPlaying;
    Players players;
};

/// Every player of the room, each with an oven that opens when they have finished.
class MpWaitingRoomWindow final : public WindowLoadableWithContext<WaitingRoomContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpWaitingRoomWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnPlayerFinishedPlaying(std::shared_ptr<IPlayer>);

    Ref<IPlayerListGui> playerListGui;
    Subscription playerFinishedPlaying;
};

/// Shows its own object only while its row has a player.
class WaitingRoomPlayerVisualizer final : public DataVisualizer<IPlayer> {
    void OnCreate() override { Owner()->SetActive(false); }
    void OnDisplay() override { Owner()->SetActive(bool(Data())); }
    void OnRelease() override { Owner()->SetActive(false); }
};

/// The check mark and the open oven of a player who has reached the waiting room.
class WaitingRoomPlayerReadyVisualizer final : public DataVisualizer<IPlayer> {
public:
    static void Reflect(TypeBuilder<WaitingRoomPlayerReadyVisualizer>& type);
    /// Someone who is rejoining is never ready.
    static bool IsReady(const IPlayer& player, const IMultiplayerStateTracker& tracker);

private:
    void OnDisplay() override;

    Ref<SceneObject> checkMark;
    Ref<Animator> ovenAnimator;
    AnimatorId openTrigger{"Open"};
};

/// The room waits for players who are coming back into the game.
class AllowReconnectContext final : public Object {};
class MpAllowReconnectWindow final : public WindowLoadableWithContext<AllowReconnectContext> {
public:
    static void Reflect(TypeBuilder<MpAllowReconnectWindow>& type);
};

/// How far a player who is rejoining has come.
class MpReconnectContext final : public Object {
public:
    /// Translates the term and tells the screen.
    void DispatchStatusChanged(const std::string& localizationKey);

    SafeEvent<const std::string&> StatusChanged;
};

class MpReconnectWindow final : public WindowLoadableWithContext<MpReconnectContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpReconnectWindow>& type);

private:
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnStatusChanged(const std::string& status);

    Ref<StyledText> statusText;
    Subscription statusChanged;
};

/// The players still busy with the mini-game; each leaves the list when done.
class PostGameContext final : public Object {
public:
    void DispatchPlayerFinishedMiniGame(const std::shared_ptr<IPlayer>& player) {
        PlayerFinishedMiniGame.Dispatch(player);
    }

    SafeEvent<std::shared_ptr<IPlayer>> PlayerFinishedMiniGame;
    std::vector<std::shared_ptr<IPlayer>> PlayersInMiniGame;
};

class MpPostGameWindow final : public WindowLoadable, public IOnWindowShow, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpPostGameWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;
    void OnPlayerFinishedMiniGame(std::shared_ptr<IPlayer> player);

    Ref<IPlayerListGui> playerListGui;
    Held<PostGameContext> postGameContext;
    Subscription playerFinishedMiniGame;
};

}
