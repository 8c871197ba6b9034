#pragma once

#include "game/multiplayer/judging/reactions/Reactions.h"
#include "net/MultiplayerService.h"
#include "net/Subscriptions.h"

#include <optional>

namespace Corvane::Project {

struct DisplayReactionEvent;

/// How often each reaction was counted, in the order in which each was first counted.
class ReactionAmountDictionary {
public:
    void Increment(const Ref<Reaction>& reaction);
    int CalculateTotalAmount() const;
    const std::vector<std::pair<Ref<Reaction>, int>>& Entries() const { return entries; }

private:
    std::vector<std::pair<Ref<Reaction>, int>> entries;
};

struct ReactionAmount {
    int amount = 0;
    Ref<Reaction> reaction;
};

/// The reactions that each player sent and received during the reveal, by player GUID, so that they outlive a
/// player's leaving: `Svc::MultiplayerReactionTracker()`.
class IMultiplayerReactionTracker {
public:
    virtual ~IMultiplayerReactionTracker() = default;
    /// None when nobody sent one; a tie goes to whoever sent first.
    virtual std::optional<std::string> GetPlayerWhoSentMostReactions() const = 0;
    virtual std::optional<std::string> GetPlayerWhoReceivedMostReactions() const = 0;
    virtual std::vector<ReactionAmount> GetSentReactions(const std::string& player) const = 0;
    virtual std::vector<ReactionAmount> GetReceivedReactions(const std::string& player) const = 0;
    virtual void Clear() = 0;
};

class MultiplayerReactionTracker final : public MultiplayerService<IMultiplayerReactionTracker> {
public:
    using Table = std::vector<std::pair<std::string, ReactionAmountDictionary>>;

    static void Reflect(TypeBuilder<MultiplayerReactionTracker>& type);

    std::optional<std::string> GetPlayerWhoSentMostReactions() const override { return Most(sent); }
    std::optional<std::string> GetPlayerWhoReceivedMostReactions() const override { return Most(received); }
    std::vector<ReactionAmount> GetSentReactions(const std::string& player) const override {
        return Amounts(sent, player);
    }
    std::vector<ReactionAmount> GetReceivedReactions(const std::string& player) const override {
        return Amounts(received, player);
    }
    void Clear() override;

    /// Counts a reaction that `sender`, as the room service vouches, sent to `receiver`'s cake.
    void Count(const std::string& sender, const std::string& receiver, const Ref<Reaction>& reaction);

private:
    void OnStart() override;
    void OnDisplayReaction(const DisplayReactionEvent& event);

    static std::optional<std::string> Most(const Table& table);
    static std::vector<ReactionAmount> Amounts(const Table& table, const std::string& player);

    Table sent, received;
};

}
