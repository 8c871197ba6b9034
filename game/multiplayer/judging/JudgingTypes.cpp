#include "game/multiplayer/judging/JudgingTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/judging/reactions/ReactionTracker.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "net/NetworkEvents.h"

namespace Corvane::Project {

void RegisterJudgingTypes() {
    Types::Add<VoteConfig, VoteConfigs, WireVote, PlayerVotedEvent>();
    Types::Add<MultiplayerVoteTracker, MultiplayerScoreManager, MultiplayerReactionTracker>();
    NetworkEventTypes::Add<PlayerVotedEvent>(
        "Corvane.Project.Networking.Management.MultiplayerVoteTracker+PlayerVotedEvent");
}

}
