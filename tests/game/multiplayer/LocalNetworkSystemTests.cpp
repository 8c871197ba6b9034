// The simulation of a room on one device, for developers.

#include "engine/render/Texture.h"
#include "game/multiplayer/local/LocalNetworkSystem.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "net/Region.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

using namespace StateTrackerEvents;

/// Counts its frames, and says when it is let go.
struct CountingBehaviour final : ILobbyBehaviour {
    // Grows by one with each Update call, so comparing it before and after some frames tells how
    // many of them reached the player's behaviours.
    int updates = 0;
    // Null until Initialize runs. It is a plain pointer and does not keep the player alive.
    FakePlayer* player = nullptr;
    std::string DisplayName() const override { return "Counting"; }
    bool HasGui() const override { return false; }
    void Initialize(FakePlayer& owner) override { player = &owner; }
    void Dispose() override {}
    void Update() override { ++updates; }
    void OnGUI() override {}
};

class LocalSimulation : public GameTest {
public:
    // The launch flag is set before Boot so that booting already sees it. Warnings are taken once
    // after the boot and again after the extra network system is spawned.
    LocalSimulation() {
        launch.withoutMenus = true;
        Boot();
        TakeWarnings();
        network = Spawn("LocalNetworkSystem: {}")->GetComponent<LocalNetworkSystem>();
        // The room service's system stays the game's; this one is only tried here.
        TakeWarnings();
    }

    // Runs the default number of frames, in which the task must complete. A late task fails the
    // expectation, but Result is still asked for, because EXPECT does not return.
    template <class T> T Finish(Task<T> task) {
        Frames();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    Ref<LocalNetworkSystem> network;
};

TEST_F(LocalSimulation, EventsComeBackToEachHandlerOnceInTheOrderSentAndWaitWhileDisconnected) {
    // Refused while disconnected means dropped, not queued: the pending count stays 0. That
    // differs from an event accepted while connected, which outlives a disconnect further down.
    EXPECT_EQ(network->GetRegion(), nullptr);
    const auto refused = network->SendEvent(ReadyStateEvent{"", GameStates::MpLobby});
    ASSERT_TRUE(refused.IsFailed());
    EXPECT_EQ(refused.Errors().front()->Message(), "Not connected");
    EXPECT_EQ(network->PendingEvents(), 0u);

    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    EXPECT_EQ(network->GetRegion(), Region::Europe());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EHOME")).IsSuccess());
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    ASSERT_TRUE(me && me->IsHost() && me->IsMine());
    EXPECT_EQ(network->CurrentLobby()->Host(), me);

    // Three handlers of one class, one of another.
    std::vector<std::string> heard;
    std::vector<Subscription> handlers;
    for (const char* name : {"a", "b", "c"}) {
        // The name is captured by value because the loop variable is gone when the handlers run.
        // Each handler writes its name before the state, so handler a hearing MpLobby adds
        // "aMpLobby".
        handlers.push_back(
            network->Subscribe<EnterStateEvent>({Unowned, [&heard, name, this](const EnterStateEvent& e) {
                                                     heard.push_back(name + std::string(EnumName(e.state)));
                                                     // The sender can be read while an event is being
                                                     // handed out. Once delivery is over it is empty
                                                     // again, as checked below.
                                                     EXPECT_EQ(network->CurrentEventSender()->guid, e.player);
                                                 }}));
    }
    int others = 0;
    const Subscription ready = network->Subscribe<ReadyStateEvent>({Unowned, [&] { ++others; }});

    for (const GameStates state : {GameStates::MpLobby, GameStates::MpPreSession})
        ASSERT_TRUE(network->SendEvent(EnterStateEvent{me->GetGuid(), state}).IsSuccess());
    Frames();
    EXPECT_TRUE(heard.empty()) << "not before a frame has passed";
    Frames(20);
    // Two events for three handlers make six entries. The handler of the other event type must
    // stay at 0.
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(others, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(heard[i].ends_with("MpLobby")) << "in the order they were sent";
    std::vector<std::string> first(heard.begin(), heard.begin() + 3), second(heard.begin() + 3, heard.end());
    // Sorted before comparing, since the test fixes the order of the events but leaves open which
    // of the three handlers hears one first.
    std::ranges::sort(first);
    EXPECT_EQ(first, (std::vector<std::string>{"aMpLobby", "bMpLobby", "cMpLobby"}));
    EXPECT_EQ(network->CurrentEventSender(), std::nullopt);

    // What is queued at a disconnect arrives after the next connect.
    heard.clear();
    ASSERT_TRUE(network->SendEvent(EnterStateEvent{me->GetGuid(), GameStates::MpVote}).IsSuccess());
    ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
    Frames(20);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(network->PendingEvents(), 1u);
    // Chosen while disconnected, so the next connect has to keep it. ResetRegion then returns to
    // the default without a new connection.
    network->SetRegion(Region::Values()->Items().back());
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    EXPECT_EQ(network->GetRegion(), Region::Values()->Items().back());
    network->ResetRegion();
    EXPECT_EQ(network->GetRegion(), Region::Europe());
    Frames(20);
    // One waiting event for three handlers: delivered once to each, not lost and not repeated.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(LocalSimulation, SimulatedPlayersReportInTheirOwnNamesAndOnlyTheHostsLeavingEndsTheRoom) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    const auto created = Finish(network->CreateLobbyAsync("EHOME"));
    // static_pointer_cast does not check the type, so this relies on the local system creating
    // LocalLobby objects.
    const auto lobby = std::static_pointer_cast<LocalLobby>(created.Value());
    int left = 0, changed = 0;
    network->LeftLobby.Subscribe({Unowned, [&] { ++left; }});
    lobby->PropertyUpdated.Subscribe({Unowned, [&](const std::string& key) { changed += key == "gm"; }});
    // any_cast matches the exact type, so the value goes in as the std::string it is read back as.
    lobby->SetProperty("gm", std::string("party"));
    EXPECT_EQ(changed, 1) << "at once";
    EXPECT_EQ(std::any_cast<std::string>(lobby->TryGetProperty("gm")), "party");

    const auto behaviour = std::make_shared<CountingBehaviour>();
    const auto bob =
        std::make_shared<FakePlayer>(*network, lobby, std::vector<std::shared_ptr<IFakeBehaviour>>{behaviour});
    lobby->AddPlayer(bob);
    EXPECT_EQ(behaviour->player, bob.get());
    Frames(3);
    EXPECT_EQ(behaviour->updates, 3);
    EXPECT_FALSE(bob->IsHost());
    EXPECT_EQ(bob->Avatar(), Texture::Grey());
    // Two numbered entries are stored and the second is looked up afterwards, so a ClearSequence
    // that stopped after the first would be noticed.
    bob->SetUserData("StepData-0", std::string("{}"));
    bob->SetUserData("StepData-1", std::string("{}"));
    bob->ClearSequence();
    EXPECT_FALSE(bob->TryGetCustomProperty<std::string>("StepData-1"));

    std::vector<std::string> senders;
    const Subscription entered = network->Subscribe<EnterStateEvent>(
        {Unowned, [&](const EnterStateEvent&) { senders.push_back(network->CurrentEventSender()->guid); }});
    bob->TransitionToState(GameStates::MpLobby);
    Frames(10);
    // The event goes through the same network object the host uses, yet it must carry Bob's GUID,
    // and arrive once.
    EXPECT_EQ(senders, std::vector<std::string>{bob->GetGuid()});
    EXPECT_EQ(bob->CurrentState, GameStates::MpLobby);

    bob->LeaveLobby();
    EXPECT_EQ(network->CurrentLobby(), lobby) << "a guest's leaving ends nothing";
    EXPECT_EQ(left, 0);
    // Taken after Bob has left but before he is disposed, so that the two frames that follow
    // measure Dispose alone.
    const int updates = behaviour->updates;
    bob->Dispose();
    Frames(2);
    EXPECT_EQ(behaviour->updates, updates) << "a player let go runs no more";

    // The local player is the host here, so his leaving raises LeftLobby, clears the current lobby
    // and makes the same code impossible to join.
    ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(network->CurrentLobby(), nullptr);
    EXPECT_TRUE(Finish(network->JoinLobbyAsync("EHOME")).IsFailed());
}

}
}
