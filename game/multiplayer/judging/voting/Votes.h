#pragma once

#include "engine/core/Steps.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"
#include "game/ui/text/FontStyle.h"
#include "generated/VoteConfigs.h"
#include "net/MultiplayerService.h"
#include "net/Subscriptions.h"

#include <memory>

namespace Corvane::Project {

class IPlayer;

/// What the vote screen shows of a medal: its token, the card of a cake that holds it, the style of the name on that
/// card, and its points.
class IVoteConfig {
public:
    virtual ~IVoteConfig() = default;
    virtual Ref<Sprite> Icon() const = 0;
    virtual Ref<Sprite> Polaroid() const = 0;
    virtual Ref<FontStyle> PolaroidFontStyle() const = 0;
    virtual int Points() const = 0;
};

/// A medal that players lay on the others' cakes.
class VoteConfig : public EnumItem, public IVoteConfig, public VoteConfigsAccessors<VoteConfig> {
public:
    static void Reflect(TypeBuilder<VoteConfig>& type);

    Ref<Sprite> Icon() const override;
    Ref<Sprite> Polaroid() const override;
    Ref<FontStyle> PolaroidFontStyle() const override { return polaroidFontStyle; }
    int Points() const override { return points; }

    /// Every medal, most points first; equal points keep the enum's order.
    static std::vector<Ref<VoteConfig>> ByPoints();

private:
    AssetReferenceSprite icon;
    AssetReferenceSprite polaroid;
    Ref<FontStyle> polaroidFontStyle;
    int points = 0;
};

class VoteConfigs : public Enum<VoteConfig> {};

/// One medal on one player's cake.
class IVote {
public:
    virtual ~IVote() = default;
    virtual Ref<VoteConfig> Config() const = 0;
    virtual const std::shared_ptr<IPlayer>& Player() const = 0;
};

/// A ballot: one vote per medal laid, perhaps none.
using VoteList = std::vector<std::shared_ptr<IVote>>;

class VoteFactory {
public:
    class Vote final : public IVote {
    public:
        Vote() = default;
        Vote(Ref<VoteConfig> config, std::shared_ptr<IPlayer> player)
            : config(std::move(config)), player(std::move(player)) {}
        Ref<VoteConfig> Config() const override { return config; }
        const std::shared_ptr<IPlayer>& Player() const override { return player; }

    private:
        Ref<VoteConfig> config;
        std::shared_ptr<IPlayer> player;
    };

    static std::shared_ptr<IVote> CreateInstance(Ref<VoteConfig> config, std::shared_ptr<IPlayer> player) {
        return std::make_shared<Vote>(std::move(config), std::move(player));
    }
};

/// A vote as it travels: the medal and the player by their GUIDs.
struct WireVote {
    std::string config, player;
    static void Reflect(TypeBuilder<WireVote>& type) {
        type.Field("config", &WireVote::config).Field("player", &WireVote::player);
    }
};

/// One player's ballot, sent once to everybody. Only the room service's stamp says whose it is.
struct PlayerVotedEvent {
    std::string player;
    std::vector<WireVote> votes;
    static void Reflect(TypeBuilder<PlayerVotedEvent>& type) {
        type.Field("player", &PlayerVotedEvent::player).Field("votes", &PlayerVotedEvent::votes);
    }
};

/// Every ballot of this game, as each device receives it: `Svc::MultiplayerVoteTracker()`.
class IMultiplayerVoteTracker {
public:
    using Ballots = std::vector<std::pair<std::shared_ptr<IPlayer>, VoteList>>;

    virtual ~IMultiplayerVoteTracker() = default;
    virtual void Clear() = 0;
    /// In order of arrival; one per voter, the first he sent.
    virtual const Ballots& GetVotes() const = 0;
    virtual void SendVotes(const VoteList& votes) = 0;
    /// Whether every connected player of the room has a ballot; false outside a room.
    virtual bool AllVotesAreIn() const = 0;
    /// Ends once they have, looking on its first step and then once a frame.
    virtual Steps WaitUntilAllVotesAreIn() const = 0;
};

class MultiplayerVoteTracker final : public MultiplayerService<IMultiplayerVoteTracker> {
public:
    static void Reflect(TypeBuilder<MultiplayerVoteTracker>& type);

    void Clear() override { ballots.clear(); }
    const Ballots& GetVotes() const override { return ballots; }
    void SendVotes(const VoteList& votes) override;
    bool AllVotesAreIn() const override;
    Steps WaitUntilAllVotesAreIn() const override;

private:
    void OnStart() override;
    void OnPlayerVoted(const PlayerVotedEvent& event);

    Ballots ballots;
};

/// The scores and the ranking of a game, the same on every device: `Svc::MultiplayerScoreManager()`.
class IMultiplayerScoreManager {
public:
    virtual ~IMultiplayerScoreManager() = default;
    virtual std::shared_ptr<IPlayer> TopScoringPlayer() const = 0;
    virtual bool HasMultipleTopScoringPlayers() const = 0;
    virtual const std::vector<std::shared_ptr<IPlayer>>& OrderedPlayers() const = 0;
    /// From the vote tracker's ballots and the room's known players.
    virtual void CalculateScores() = 0;
    virtual void Clear() = 0;
    /// 0 for a player without a score.
    virtual int GetScoreForPlayer(const IPlayer& player) const = 0;
    /// From 1; 0 for a player not ranked, 1 while nobody is.
    virtual int GetPlacementForPlayer(const IPlayer& player) const = 0;
};

class MultiplayerScoreManager final : public MultiplayerService<IMultiplayerScoreManager> {
public:
    static void Reflect(TypeBuilder<MultiplayerScoreManager>& type);

    std::shared_ptr<IPlayer> TopScoringPlayer() const override;
    bool HasMultipleTopScoringPlayers() const override { return multipleTop; }
    const std::vector<std::shared_ptr<IPlayer>>& OrderedPlayers() const override { return orderedPlayers; }
    void CalculateScores() override;
    void Clear() override;
    int GetScoreForPlayer(const IPlayer& player) const override;
    int GetPlacementForPlayer(const IPlayer& player) const override;

private:
    std::vector<std::pair<std::shared_ptr<IPlayer>, int>> playerToScore;
    std::vector<std::shared_ptr<IPlayer>> orderedPlayers;
    bool multipleTop = false;
};

}
