// The ballots, scores and reactions of a game, as a host device receives them from other devices in a real room.

#include "framework/core/app/BuildEnvironment.h"
#include "game/flow/GameStateMachine.h"
#include "game/multiplayer/judging/reactions/ReactionTracker.h"
#include "game/multiplayer/judging/voting/Ballot.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "tests/rooms/RoomPeers.h"

namespace Corvane::Project {
namespace {

using namespace RoomTests;

struct JudgingTest : NetworkSystemTest {
    Ref<IMultiplayerVoteTracker> votes = Svc::MultiplayerVoteTracker();
    Ref<IMultiplayerScoreManager> scores = Svc::MultiplayerScoreManager();
    Ref<IMultiplayerReactionTracker> reactions = Svc::MultiplayerReactionTracker();

    std::string Host() const { return network->LocalPlayer()->GetGuid(); }

    void HostWith(const std::string& code, std::initializer_list<Peer*> guests) {
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        for (Peer* guest : guests) Enter(*guest, code, false);
        ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == guests.size() + 1; }));
        votes->Clear();
        scores->Clear();
        reactions->Clear();
    }
    const VoteList* BallotOf(const std::string& guid) const {
        for (const auto& [voter, ballot] : votes->GetVotes()) {
            if (voter->GetGuid() == guid) return &ballot;
        }
        return nullptr;
    }
};

}

TEST_F(JudgingTest, BallotsAreTheirSendersOwnAndCountOnceIntoTheSameRankingEverywhere) {
    Peer& bob = AddPeer('b');
    Peer& cleo = AddPeer('c');
    HostWith("EVOTE", {&bob, &cleo});
    ASSERT_EQ(VoteConfig::ByPoints().size(), 3u);
    EXPECT_EQ(VoteConfig::ByPoints().front(), VoteConfig::Gold());
    EXPECT_EQ(VoteConfig::Gold()->Points(), 3);

    // Cleo's name on Bob's ballot counts for nothing; then Bob's own, with a repeated medal, a repeated player and a
    // vote for himself, keeps only what counts; his second ballot is ignored.
    bob.Send(PlayerVotedEvent{cleo.Id(), {{VoteConfig::Gold(), bob.Id()}}});
    bob.Send(PlayerVotedEvent{bob.Id(),
                              {{VoteConfig::Gold(), cleo.Id()},
                               {VoteConfig::Gold(), Host()},
                               {VoteConfig::Silver(), cleo.Id()},
                               {VoteConfig::Bronze(), bob.Id()},
                               {nullptr, Host()},
                               {VoteConfig::Silver(), std::string(40, 'z')}}});
    bob.Send(PlayerVotedEvent{bob.Id(), {{VoteConfig::Gold(), Host()}}});
    ASSERT_TRUE(Until([&] { return BallotOf(bob.Id()); }));
    ASSERT_TRUE(HandledFrom(bob)) << "his second ballot too";
    EXPECT_FALSE(BallotOf(cleo.Id()));
    // Debug mode lets a player give himself a medal, as the panel's Bypass Voting does.
    const bool selfVotes = BuildEnvironment::Instance()->DebugModeEnabled();
    const int bobsOwn = selfVotes ? VoteConfig::Bronze()->Points() : 0;
    ASSERT_EQ(BallotOf(bob.Id())->size(), selfVotes ? 2u : 1u);
    EXPECT_EQ(BallotOf(bob.Id())->front()->Player()->GetGuid(), cleo.Id());
    EXPECT_FALSE(votes->AllVotesAreIn());

    // The host's own goes round the room too; Cleo lets her time run out.
    votes->SendVotes({VoteFactory::CreateInstance(VoteConfig::Gold(), network->CurrentLobby()->GetPlayer(bob.Id()))});
    cleo.Send(PlayerVotedEvent{cleo.Id(), {}});
    ASSERT_TRUE(Until([&] { return votes->AllVotesAreIn(); }));
    EXPECT_TRUE(Until([&] { return bob.Count<PlayerVotedEvent>([&](const auto& e) { return e.player == Host(); }); }));

    scores->CalculateScores();
    ASSERT_EQ(scores->OrderedPlayers().size(), 3u);
    // Bob and Cleo both have 3 points, a gold each, the host none: the top is tied and broken by the room's code.
    EXPECT_EQ(scores->HasMultipleTopScoringPlayers(), !selfVotes);
    EXPECT_EQ(scores->OrderedPlayers()[2]->GetGuid(), Host());
    EXPECT_EQ(scores->GetScoreForPlayer(*network->LocalPlayer()), 0);
    EXPECT_EQ(scores->GetScoreForPlayer(*scores->TopScoringPlayer()), 3 + bobsOwn);
    const std::vector<std::string> guids{bob.Id(), cleo.Id()};
    const Ranking expected = RankByScore({3 + bobsOwn, 3}, guids, "EVOTE");
    EXPECT_EQ(scores->TopScoringPlayer()->GetGuid(), guids[expected.order[0]]);
    EXPECT_EQ(scores->GetPlacementForPlayer(*network->LocalPlayer()), 3);

    // A player who leaves no longer holds up the count, and keeps his place in the ranking.
    votes->Clear();
    votes->SendVotes({});
    cleo.Send(PlayerVotedEvent{cleo.Id(), {{VoteConfig::Gold(), bob.Id()}}});
    ASSERT_TRUE(Until([&] { return BallotOf(cleo.Id()) && BallotOf(Host()); }));
    EXPECT_FALSE(votes->AllVotesAreIn());
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return votes->AllVotesAreIn(); }));
    scores->CalculateScores();
    EXPECT_EQ(scores->TopScoringPlayer()->GetGuid(), bob.Id());
    EXPECT_FALSE(scores->HasMultipleTopScoringPlayers());
}

TEST_F(JudgingTest, APlayerLostBeforeTheVoteIsNotRankedWhereverHeWasSeen) {
    // Dan's device is lost for good in a step: a device that was in the room then still knows him, one that came back
    // after he left does not, and the vote shows neither of them his cake. The ranking is the same on both.
    Peer& bob = AddPeer('b');
    Peer& cleo = AddPeer('c');
    Peer& dan = AddPeer('d');
    HostWith("ERANK", {&bob, &cleo, &dan});
    const auto dans = network->CurrentLobby()->GetPlayer(dan.Id());
    ASSERT_TRUE(dan.client.Disconnect());
    ASSERT_TRUE(Until([&] { return !dans->IsConnected(); }));
    ASSERT_TRUE(network->CurrentLobby()->GetPlayer(dan.Id())) << "his seat is kept for a rejoin that never comes";

    votes->SendVotes({VoteFactory::CreateInstance(VoteConfig::Gold(), network->CurrentLobby()->GetPlayer(bob.Id()))});
    bob.Send(PlayerVotedEvent{bob.Id(), {{VoteConfig::Gold(), cleo.Id()}}});
    cleo.Send(PlayerVotedEvent{cleo.Id(), {}});
    ASSERT_TRUE(Until([&] { return votes->AllVotesAreIn(); }));
    scores->CalculateScores();
    std::vector<std::string> ranked;
    for (const auto& player : scores->OrderedPlayers()) ranked.push_back(player->GetGuid());
    const Ranking expected = RankByScore({0, 3, 3}, {Host(), bob.Id(), cleo.Id()}, "ERANK");
    std::vector<std::string> order;
    for (const int i : expected.order) order.push_back(std::vector{Host(), bob.Id(), cleo.Id()}[size_t(i)]);
    EXPECT_EQ(ranked, order);
}

TEST_F(JudgingTest, OnlyPlayersLetIntoTheRoomVoteOrAreVotedFor) {
    Peer& bob = AddPeer('b');
    Peer& cleo = AddPeer('c');
    HostWith("ESTRA", {&bob, &cleo});
    // Dan is in the room, but the host has not let him in.
    Peer& dan = AddPeer('d');
    ASSERT_TRUE(dan.client.JoinRoom("ESTRA"));
    ASSERT_TRUE(Until([&] { return dan.client.InRoom() && network->CurrentLobby()->FindMember(dan.Id()); }));

    dan.Send(PlayerVotedEvent{dan.Id(), {{VoteConfig::Gold(), bob.Id()}}});
    // Bob's ballot, sent once he has heard Dan's, reaches the host after it.
    ASSERT_TRUE(Until([&] { return bob.Heard<PlayerVotedEvent>(); }));
    bob.Send(PlayerVotedEvent{bob.Id(), {{VoteConfig::Gold(), dan.Id()}, {VoteConfig::Silver(), cleo.Id()}}});
    ASSERT_TRUE(Until([&] { return BallotOf(bob.Id()); }));
    EXPECT_FALSE(BallotOf(dan.Id()));
    ASSERT_EQ(BallotOf(bob.Id())->size(), 1u);
    EXPECT_EQ(BallotOf(bob.Id())->front()->Player()->GetGuid(), cleo.Id());
}

TEST_F(JudgingTest, OnlyPlayersLetIntoTheRoomReactOrAreReactedTo) {
    Peer& bob = AddPeer('b');
    Peer& cleo = AddPeer('c');
    HostWith("ESTRB", {&bob, &cleo});
    // Dan is in the room, but the host has not let him in.
    Peer& dan = AddPeer('d');
    ASSERT_TRUE(dan.client.JoinRoom("ESTRB"));
    ASSERT_TRUE(Until([&] { return dan.client.InRoom() && network->CurrentLobby()->FindMember(dan.Id()); }));
    const Ref<Reaction> reaction = Reactions::Values()->Items().front();

    dan.Send(DisplayReactionEvent{dan.Id(), Host(), reaction});
    // Bob's reactions, sent once he has heard Dan's, reach the host after it.
    ASSERT_TRUE(Until([&] { return bob.Heard<DisplayReactionEvent>(); }));
    bob.Send(DisplayReactionEvent{bob.Id(), dan.Id(), reaction});
    bob.Send(DisplayReactionEvent{bob.Id(), cleo.Id(), reaction});
    ASSERT_TRUE(Until([&] { return !reactions->GetReceivedReactions(cleo.Id()).empty(); }));
    EXPECT_TRUE(reactions->GetSentReactions(dan.Id()).empty());
    EXPECT_TRUE(reactions->GetReceivedReactions(dan.Id()).empty());
    EXPECT_TRUE(reactions->GetReceivedReactions(Host()).empty());
    ASSERT_EQ(reactions->GetSentReactions(bob.Id()).size(), 1u);
    EXPECT_EQ(reactions->GetSentReactions(bob.Id()).front().amount, 1);
}

TEST_F(JudgingTest, ReactionsCountForTheirRealSenderAndTheReceiver) {
    Peer& bob = AddPeer('d');
    Peer& cleo = AddPeer('e');
    HostWith("EREAC", {&bob, &cleo});
    const auto all = Reactions::Values()->Items();
    ASSERT_GE(all.size(), 2u);
    EXPECT_FALSE(reactions->GetPlayerWhoSentMostReactions());

    bob.Send(DisplayReactionEvent{cleo.Id(), Host(), all[0]});              // not Bob's to send as Cleo
    bob.Send(DisplayReactionEvent{bob.Id(), std::string(40, 'q'), all[0]}); // nobody here
    for (int i = 0; i < 3; ++i) bob.Send(DisplayReactionEvent{bob.Id(), Host(), all[1]});
    const auto total = [&](const std::string& guid) {
        int sum = 0;
        for (const ReactionAmount& amount : reactions->GetSentReactions(guid)) sum += amount.amount;
        return sum;
    };
    ASSERT_TRUE(Until([&] { return total(bob.Id()) == 3; }));
    for (int i = 0; i < 3; ++i) cleo.Send(DisplayReactionEvent{cleo.Id(), Host(), all[0]});
    cleo.Send(DisplayReactionEvent{cleo.Id(), cleo.Id(), all[0]});
    ASSERT_TRUE(Until([&] { return total(cleo.Id()) == 4; }));

    const auto received = reactions->GetReceivedReactions(Host());
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].reaction, all[1]) << "the kind received first comes first";
    EXPECT_EQ(received[0].amount, 3);
    EXPECT_EQ(received[1].amount, 3);
    EXPECT_EQ(reactions->GetReceivedReactions(cleo.Id()).size(), 1u);
    EXPECT_EQ(*reactions->GetPlayerWhoSentMostReactions(), cleo.Id());
    EXPECT_EQ(*reactions->GetPlayerWhoReceivedMostReactions(), Host());
    EXPECT_TRUE(reactions->GetReceivedReactions(bob.Id()).empty());

    ASSERT_TRUE(cleo.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
    EXPECT_EQ(reactions->GetReceivedReactions(cleo.Id()).size(), 1u) << "counts outlive a player's leaving";
}

}

namespace Corvane::Project {

TEST_F(JudgingTest, MedalsAndReactionsTravelAsEnumItemsUnderTheirOwnTypeNames) {
    const auto* reaction = NetworkEventTypes::Find(typeid(DisplayReactionEvent));
    ASSERT_TRUE(reaction);
    EXPECT_TRUE(reaction->wireName.starts_with("Corvane.Project.UI.MpReveal.DisplayReactionEvent,"))
        << reaction->wireName;
    const DisplayReactionEvent shown{"s", "r", Reactions::Values()->Items().front()};
    const std::string reactionJson = *reaction->write(&shown);
    EXPECT_NE(reactionJson.find("\"ItemGuid\""), std::string::npos) << reactionJson;

    const auto* ballot = NetworkEventTypes::Find(typeid(PlayerVotedEvent));
    ASSERT_TRUE(ballot);
    const PlayerVotedEvent voted{"v", {{VoteConfig::Gold(), "p"}}};
    const std::string ballotJson = *ballot->write(&voted);
    EXPECT_NE(ballotJson.find("\"ItemGuid\""), std::string::npos) << ballotJson;
    const auto back = SkeinEventSystem::Decompress(ballot->wireName, [&] {
        std::string name;
        return *SkeinEventSystem::Compress(NetworkMessage::Of(voted), name);
    }());
    ASSERT_TRUE(back);
    const auto& votes = static_cast<const PlayerVotedEvent*>(back->data.get())->votes;
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(votes[0].config, VoteConfig::Gold());
}

}
