/*
 * Hands the types of voting, reactions and results to the engine's type registry in one place,
 * grouped by subject. The registry works on the types themselves, which is why the headers that
 * define them are included here.
 */
#include "game/multiplayer/judging/JudgingTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/judging/reactions/PlayerReactionVisualizer.h"
#include "game/multiplayer/judging/reactions/ReactionTracker.h"
#include "game/multiplayer/judging/results/MpResults.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/multiplayer/judging/voting/Votes.h"

namespace Corvane::Project {

void RegisterJudgingTypes() {
    Types::Add<VoteConfig, VoteConfigs, WireVote, PlayerVotedEvent>();
    Types::Add<MultiplayerVoteTracker, MultiplayerScoreManager, MultiplayerReactionTracker, PlayerReactionVisualizer>();
    Types::Add<MpVoteWindow, VotablePlayerRootVisualizer, VotablePlayerListVisualizer,
               SelectableVoteConfigRootVisualizer, SelectableVoteConfigListVisualizer>();
    Types::Add<VotablePlayerCakeSnapshotVisualizer, VotablePlayerVoteChangedVisualizer, VotablePlayerVoteFontVisualizer,
               VotablePlayerSelectionHandler, VotablePlayerZoom, SelectableVoteConfigIsSelectable,
               SelectableVoteConfigSelectionHandler>();
    Types::Add<VoteConfigRootVisualizer, VoteConfigListVisualizer, VoteIconVisualizer, VotePolaroidVisualizer,
               VoteScoreVisualizer, VoteConfigMovement>();
    // CameraSetup is a plain value nested in MpResultsCamera, but it has a Reflect of its own and
    // so is listed beside its owner.
    Types::Add<MpResultsCake, MpResultSetupReplacer, MpResultsCamera, MpResultsCamera::CameraSetup, MpResultsWindow,
               LeaderboardPlayerVisualizer>();
}

}
