// The exchange of every player's result after a step, on the real room service, with other devices that follow it or
// break it.

#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/multiplayer/session/GameDataSyncer.h"
#include "tests/rooms/RoomPeers.h"

namespace Corvane::Project {
namespace {

using namespace RoomTests;
using Syncer = GameDataSyncer;

struct GameDataSyncerTest : NetworkSystemTest {
    Ref<MiniGameSequenceConfig> challenge = Assets::Load<MiniGameSequenceConfig>("Mariachi");

    GameDataSyncerTest() {
        // Ann has played her first step.
        Svc::GameController()->StartSession(challenge, false, false);
        const Ref<MiniGameSequence> mine = Svc::GameController()->CurrentMiniGameSequence();
        mine->SetStep(0, false);
        mine->GenerateNoInputResultsForCurrentStep();
    }
    ~GameDataSyncerTest() override { MiniGameSequenceRepository::Clear(); }

    std::string Ann() const { return network->LocalPlayer()->GetGuid(); }
    /// Ann's published result, which the peers send as theirs.
    std::string Record() const {
        return network->LocalPlayer()->TryGetCustomProperty<std::string>("StepData-0").value_or("");
    }
    static long Named(const Peer& peer, const std::string& guid) {
        return peer.Count<Syncer::StartSyncEvent>([&](const auto& e) { return e.playerToSync == guid; });
    }
    static long Confirmed(const Peer& peer, const std::string& syncing, const std::string& receiving) {
        return peer.Count<Syncer::SyncReceivedEvent>(
            [&](const auto& e) { return e.syncingPlayer == syncing && e.receivingPlayer == receiving; });
    }
    /// A device that follows the exchange: it publishes when named and confirms every result.
    static void Publish(Peer& peer, const std::string& record) { peer.SetOwn("StepData-0", "text", record); }
};

TEST_F(GameDataSyncerTest, TheHostNamesEachPlayerOnceEverybodyElseHasTheResultAndSkipsOneWhoLeaves) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("ESYNC")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "ESYNC", false);
    Peer& carol = AddPeer('c');
    Enter(carol, "ESYNC", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 3; }));

    const auto syncer = std::make_shared<Syncer>(network);
    EXPECT_EQ(syncer->PlayersToSync(), (std::vector<std::string>{Ann(), bob.Id(), carol.Id()}));
    int finished = 0;
    syncer->SyncFinished.Subscribe({Unowned, [&] { ++finished; }});

    // Carol is no host: her orders are not followed.
    carol.Send(Syncer::StartSyncEvent{carol.Id()});
    carol.Send(Syncer::SyncFinishedEvent{});
    syncer->Start();
    // Her orders and Ann's take their own ways to Bob.
    ASSERT_TRUE(Until([&] {
        return Named(bob, Ann()) == 1 && Confirmed(bob, Ann(), Ann()) == 1 && bob.Heard<Syncer::SyncFinishedEvent>();
    }));
    const std::string record = Record();
    ASSERT_FALSE(record.empty()) << "Ann published her result when she was named";
    EXPECT_EQ(Named(bob, carol.Id()), 1) << "only Carol's own order";
    EXPECT_EQ(finished, 0);

    // Carol confirms twice, once in Bob's name: that is one confirmation, hers. Bob's is still missing.
    carol.Send(Syncer::SyncReceivedEvent{Ann(), carol.Id()});
    carol.Send(Syncer::SyncReceivedEvent{Ann(), bob.Id()});
    carol.Send(Syncer::SyncReceivedEvent{"nobody", carol.Id()});
    ASSERT_TRUE(HandledFrom(carol));
    Frames(10);
    ASSERT_TRUE(ReachedPeers({&bob}));
    EXPECT_EQ(Named(bob, bob.Id()), 0);
    EXPECT_EQ(syncer->PlayersToSync().size(), 3u);

    bob.Send(Syncer::SyncReceivedEvent{Ann(), bob.Id()});
    ASSERT_TRUE(Until([&] { return Named(bob, bob.Id()) == 1; }));
    EXPECT_EQ(syncer->PlayersToSync(), (std::vector<std::string>{bob.Id(), carol.Id()}));

    // Bob publishes; Ann confirms once she has read it.
    Publish(bob, record);
    ASSERT_TRUE(Until([&] { return Confirmed(bob, bob.Id(), Ann()) == 1; }));
    bob.Send(Syncer::SyncReceivedEvent{bob.Id(), bob.Id()});
    carol.Send(Syncer::SyncReceivedEvent{bob.Id(), carol.Id()});
    ASSERT_TRUE(Until([&] { return Named(bob, carol.Id()) == 2; }));

    // Carol goes before she publishes: the host does not wait for her, and everybody finishes.
    ASSERT_TRUE(carol.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return finished == 1; }));
    EXPECT_TRUE(Until([&] { return bob.Count<Syncer::SyncFinishedEvent>() == 2; })) << "Carol's and the host's";
    EXPECT_TRUE(syncer->PlayersToSync().empty());
    Frames(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(GameDataSyncerTest, OneWhoTurnsOutToBeRejoiningIsPassedOverAndTheExchangeEnds) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EBACK")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EBACK", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));

    // Bob is back in the room, but his word that he is rejoining comes only after the exchange has listed him.
    const auto syncer = std::make_shared<Syncer>(network);
    EXPECT_EQ(syncer->PlayersToSync(), (std::vector<std::string>{Ann(), bob.Id()}));
    int finished = 0;
    syncer->SyncFinished.Subscribe({Unowned, [&] { ++finished; }});
    syncer->Start();
    ASSERT_TRUE(Until([&] { return Named(bob, Ann()) == 1 && Confirmed(bob, Ann(), Ann()) == 1; }));
    bob.SetOwn("IsReconnecting", "bool", "true");
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->GetPlayer(bob.Id())->IsReconnecting(); }));

    // He waits for the game to tell him the step, which it does only after this exchange: nobody waits for him.
    ASSERT_TRUE(Until([&] { return finished == 1; }));
    EXPECT_TRUE(Until([&] { return bob.Heard<Syncer::SyncFinishedEvent>(); }));
    EXPECT_TRUE(syncer->PlayersToSync().empty());
}

TEST_F(GameDataSyncerTest, AGuestWhoBecomesTheHostCarriesTheExchangeOn) {
    Peer& bob = AddPeer('b');
    Enter(bob, "EHAND", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EHAND")).IsSuccess());
    Peer& carol = AddPeer('c');
    Enter(carol, "EHAND", false);
    // Bob said he was in before Ann came; he says it again for her, and where he is, as every device does.
    bob.SetOwn("HasFullyJoined", "bool", "true");
    bob.Send(StateTrackerEvents::EnterStateEvent{bob.Id(), GameStates::MpPostGame});
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 3; }));

    const auto syncer = std::make_shared<Syncer>(network);
    EXPECT_EQ(syncer->PlayersToSync(), (std::vector<std::string>{bob.Id(), Ann(), carol.Id()}));
    int finished = 0;
    syncer->SyncFinished.Subscribe({Unowned, [&] { ++finished; }});
    syncer->Start();
    Frames(10);
    ASSERT_TRUE(ReachedPeers({&bob}));
    EXPECT_FALSE(bob.Heard<Syncer::StartSyncEvent>()) << "a guest names nobody";

    // Bob names himself; Ann reads his result and confirms.
    bob.Send(Syncer::StartSyncEvent{bob.Id()});
    Frames(5);
    ASSERT_TRUE(Until([&] { return Named(carol, bob.Id()) == 1; }));
    const std::string record = [&] {
        network->LocalPlayer()->SendCurrentStepData();
        EXPECT_TRUE(Until([&] { return !Record().empty(); }));
        return Record();
    }();
    Publish(bob, record);
    ASSERT_TRUE(Until([&] { return Confirmed(carol, bob.Id(), Ann()) == 1; }));
    carol.Send(Syncer::SyncReceivedEvent{bob.Id(), carol.Id()});
    ASSERT_TRUE(Until([&] { return Confirmed(bob, bob.Id(), carol.Id()) == 1; }));

    // The host's device dies before it names the next player: Ann, the next in the room, names him.
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsHost(); }));
    ASSERT_TRUE(Until([&] { return Named(carol, Ann()) == 1 && Confirmed(carol, Ann(), Ann()) == 1; }));
    carol.Send(Syncer::SyncReceivedEvent{Ann(), carol.Id()});
    ASSERT_TRUE(Until([&] { return Named(carol, carol.Id()) == 1; }));
    Publish(carol, record);
    ASSERT_TRUE(Until([&] { return Confirmed(carol, carol.Id(), Ann()) == 1; }));
    carol.Send(Syncer::SyncReceivedEvent{carol.Id(), carol.Id()});
    ASSERT_TRUE(Until([&] { return finished == 1 && carol.Heard<Syncer::SyncFinishedEvent>(); }));
}

}
}
