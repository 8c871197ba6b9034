#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "game/flow/GameStates.h"
#include "net/ILobby.h"
#include "net/MultiplayerService.h"

namespace Corvane::Project {

class DistractionConfig;
class INetworkSystem;

/// The distraction turn of the current step, the same on every device: `Svc::MultiplayerDistractionManager()`. The
/// host assigns a distraction to a player, the distractor, who accepts it with its targets or rejects it. Each device
/// changes only when the event comes back through the room.
class IMultiplayerDistractionManager {
public:
    using Players = std::vector<std::shared_ptr<IPlayer>>;

    virtual ~IMultiplayerDistractionManager() = default;

    /// Null before the first turn, and when this device does not know the player.
    virtual std::shared_ptr<IPlayer> Distractor() const = 0;
    /// The distractor whom the host named, known here or not; empty before the first turn.
    virtual const std::string& DistractorGuid() const = 0;
    /// The turn's; it stays until the next assignment.
    virtual Ref<DistractionConfig> GetDistractionConfig() const = 0;
    /// Empty until the acceptance.
    virtual const Players& Targets() const = 0;
    virtual bool Accepted() const = 0;
    virtual bool Rejected() const = 0;

    /// The host's.
    virtual void AssignDistraction(const std::shared_ptr<IPlayer>& receivingPlayer, Ref<DistractionConfig> config) = 0;
    /// The distractor's.
    virtual void AcceptDistraction(const Players& targets) = 0;
    /// The distractor's, or the host's in place of a distractor who left or let the time run out.
    virtual void RejectDistraction() = 0;
    /// This device only: the distraction has been applied here, or the game is over.
    virtual void ConsumeDistraction() = 0;

    /// With the distractor (null if unknown here) and the config.
    SafeEvent<std::shared_ptr<IPlayer>, Ref<DistractionConfig>> DistractionAssigned;
    SafeEvent<const Players&> DistractionAccepted;
    SafeEvent<> DistractionRejected;
};

class MultiplayerDistractionManager final : public MultiplayerService<IMultiplayerDistractionManager> {
public:
    /// In seconds of real time: how long the distractor has to decide before the host turns it down for them.
    static constexpr float DecisionTimeLimit = 30;

    /// The host's choice: the player by their GUID, and the distraction.
    struct AssignDistractionEvent {
        std::string playerGuid;
        Ref<DistractionConfig> distractionConfig;
        /// Among the current room's known players; null when it has none such.
        std::shared_ptr<IPlayer> Player() const;

        static void Reflect(TypeBuilder<AssignDistractionEvent>& type);
    };
    /// The distractor accepted; the targets by their GUIDs.
    struct AcceptDistractionEvent {
        std::vector<std::string> players;
        static void Reflect(TypeBuilder<AcceptDistractionEvent>& type);
    };
    struct RejectDistractionEvent {
        static void Reflect(TypeBuilder<RejectDistractionEvent>&) {}
    };

    static void Reflect(TypeBuilder<MultiplayerDistractionManager>& type);

    std::shared_ptr<IPlayer> Distractor() const override { return distractor; }
    const std::string& DistractorGuid() const override { return distractorGuid; }
    Ref<DistractionConfig> GetDistractionConfig() const override { return config; }
    const Players& Targets() const override { return targets; }
    bool Accepted() const override { return accepted; }
    bool Rejected() const override { return rejected; }

    void AssignDistraction(const std::shared_ptr<IPlayer>& receivingPlayer, Ref<DistractionConfig> config) override;
    void AcceptDistraction(const Players& targets) override;
    void RejectDistraction() override;
    void ConsumeDistraction() override;

    /// Assigned, and neither accepted nor rejected yet.
    bool IsTurnOpen() const { return isOpen; }

private:
    void OnStart() override;
    void OnDestroy() override;

    void OnAssign(const AssignDistractionEvent& event);
    void OnAccept(const AcceptDistractionEvent& event);
    void OnReject(const RejectDistractionEvent& event);
    void OnLobbyChanged(std::shared_ptr<ILobby> lobby);
    void OnPlayerLeft(std::shared_ptr<IPlayer> player);
    /// Turns down, once, an open turn that nobody can decide any more; only the host of the moment does.
    void RejectForTheDistractor();
    Steps TimeLimit();

    Ref<INetworkSystem> network;
    std::shared_ptr<ILobby> lobby;
    std::vector<Subscription> subscriptions;
    Subscription playerLeft;
    Routine timeLimit;

    std::shared_ptr<IPlayer> distractor;
    /// The assignment's, also when this device does not know the player.
    std::string distractorGuid;
    Ref<DistractionConfig> config;
    Players targets;
    bool accepted = false, rejected = false;
    bool isOpen = false;
    bool sentRejection = false;
};

/// How often each distraction was handed out, taken and turned down in this game, and by and on whom:
/// `Svc::MultiplayerDistractionTracker()`.
class IMultiplayerDistractionTracker {
public:
    virtual ~IMultiplayerDistractionTracker() = default;
    /// Of all the configs that there are; ties go to the first.
    virtual Ref<DistractionConfig> GetMostUsedDistraction() const = 0;
    virtual Ref<DistractionConfig> GetLeastUsedDistraction() const = 0;
    /// By the times a player was handed a distraction; the first of the room's players among equals.
    virtual std::shared_ptr<IPlayer> GetMostTargetedPlayer() const = 0;
    virtual std::shared_ptr<IPlayer> GetLeastTargetedPlayer() const = 0;
    virtual void Clear() = 0;
};

/// Counts per config, in the order the configs entered it.
class DistractionAmountDictionary {
public:
    void Add(const Ref<DistractionConfig>& config);
    bool Contains(const Ref<DistractionConfig>& config) const;
    void Increment(const Ref<DistractionConfig>& config);
    int Amount(const Ref<DistractionConfig>& config) const;
    int CalculateTotal() const;
    const std::vector<std::pair<Ref<DistractionConfig>, int>>& Entries() const { return entries; }

private:
    std::vector<std::pair<Ref<DistractionConfig>, int>> entries;
};

/// Counts per player's GUID and config, in the order the players entered it.
class PlayerDistractionAmountDictionary {
public:
    DistractionAmountDictionary& For(const std::string& playerGuid);
    void Increment(const std::string& playerGuid, const Ref<DistractionConfig>& config);
    const std::vector<std::pair<std::string, DistractionAmountDictionary>>& Entries() const { return entries; }
    void Clear() { entries.clear(); }

private:
    std::vector<std::pair<std::string, DistractionAmountDictionary>> entries;
};

class MultiplayerDistractionTracker final : public MultiplayerService<IMultiplayerDistractionTracker> {
public:
    static void Reflect(TypeBuilder<MultiplayerDistractionTracker>& type);

    Ref<DistractionConfig> GetMostUsedDistraction() const override;
    Ref<DistractionConfig> GetLeastUsedDistraction() const override;
    std::shared_ptr<IPlayer> GetMostTargetedPlayer() const override;
    std::shared_ptr<IPlayer> GetLeastTargetedPlayer() const override;
    void Clear() override;

    /// Every config at zero, and every known player of the room.
    void PopulateData();

    const DistractionAmountDictionary& Used() const { return distractionToAmount; }
    const PlayerDistractionAmountDictionary& Received() const { return playerToDistractionsReceived; }
    const PlayerDistractionAmountDictionary& AcceptedBy() const { return playerToAcceptedDistractions; }
    const PlayerDistractionAmountDictionary& RejectedBy() const { return playerToRejectedDistractions; }
    const PlayerDistractionAmountDictionary& Targeted() const { return playerToTargetedAmount; }

private:
    void OnStart() override;
    void OnDestroy() override;

    void OnStateEntered(GameStates state);
    void PopulateDictionaries(const IPlayer& player);
    void OnPlayerJoined(std::shared_ptr<IPlayer> player);
    /// What the manager believed: a turn it dropped is not counted either.
    void OnAssign(std::shared_ptr<IPlayer> distractor, Ref<DistractionConfig> config);
    void OnAccept(const IMultiplayerDistractionManager::Players& targets);
    void OnReject();
    std::shared_ptr<IPlayer> RankedPlayer(bool most) const;

    Ref<IMultiplayerDistractionManager> manager;
    std::shared_ptr<ILobby> watchedLobby;

    DistractionAmountDictionary distractionToAmount;
    PlayerDistractionAmountDictionary playerToDistractionsReceived, playerToAcceptedDistractions,
        playerToRejectedDistractions, playerToTargetedAmount;
    std::string currentPlayerGuid;
    Ref<DistractionConfig> currentDistraction;
    /// The open turn was not counted, nor will its end be.
    bool droppedTurn = false;
    Subscription distractionAssigned;
    Subscription distractionAccepted;
    Subscription distractionRejected;
    Subscription playerJoined;
};

}
