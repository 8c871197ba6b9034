// The room service's network system on the real servers, standing on the network layer alone: a join gate that lets
// everyone in takes the game's gatekeeper's place. The game's side of a room is tested in tests/rooms.

#include "engine/core/tasks/Task.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/Folders.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/services/ServiceLocator.h"
#include "net/IJoinGate.h"
#include "net/Region.h"
#include "net/Svc.h"
#include "services/cloud/CloudClient.h"
#include "tests/net/RoomHarness.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

namespace Corvane::Project::RoomTests {
namespace {

/// A gate that lets everyone in, at once.
class OpenGate final : public Object, public IJoinGate {
public:
    Task<Result<>> IsAllowedToJoin() override { co_return Result<>(); }
    bool IsBeforeTheGame() const override { return true; }
};

using Peer = RoomPeer;

/// The network system in an application of its own, signed in to the cloud as a player of the test's servers.
struct NetworkRoomTest : RoomHarness<Engine::EngineTest> {
    explicit NetworkRoomTest(const Testing::RoomServers::Place& place = {}) : RoomHarness(place) {
        Folders::SetData(scratch.Path() / "data");
        Folders::SetConfig(scratch.Path() / "config");
        DesktopSettings& settings = DesktopSettings::Current();
        settings.server = servers.CloudAddress();
        settings.roomServer = servers.RoomsAddress();
        settings.serverTimeout = 30;
        Services::CloudClient& cloud = Services::CloudClient::Instance();
        const std::string token =
            Finish(cloud.CallFunction("getCustomAuthToken", {{"gamerAccessToken", std::string(40, 'a')}}));
        EXPECT_FALSE(Finish(cloud.SignInWithCustomToken(token)).empty());
        ServiceLocator::RegisterInstance<IJoinGate>(std::make_shared<OpenGate>());
        network = SceneObject::Create("Network")->AddComponent<SkeinNetworkSystem>();
        Frames();
        EXPECT_EQ(Svc::NetworkSystem(), network);
        // A kicked peer stays in the room, however long a busy machine makes the test, unless the test is about
        // putting one out and says how soon.
        network->kickGrace = std::chrono::hours(1);
    }
};

TEST_F(NetworkRoomTest, PlaysARoomWithOtherDevicesAndBelievesOnlyWhatTheServerStamps) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    EXPECT_EQ(network->GetRegion(), Region::Europe());

    // A room of another build is left again.
    Peer& old = AddPeer('o');
    Enter(old, "EOLDV", true, "999");
    const auto refused = Finish(network->JoinLobbyAsync("eoldv"));
    ASSERT_TRUE(refused.HasError<NetworkVersionMismatchError>());
    EXPECT_EQ(refused.FindError<NetworkVersionMismatchError>()->RoomVersion, 999);
    EXPECT_EQ(network->CurrentLobby(), nullptr);
    EXPECT_FALSE(network->Client().InRoom());

    const auto created = Finish(network->CreateLobbyAsync("ebake"));
    ASSERT_TRUE(created.IsSuccess());
    const std::shared_ptr<ILobby> lobby = created.Value();
    EXPECT_EQ(lobby->Code(), "EBAKE");
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    EXPECT_TRUE(me->IsHost());
    EXPECT_EQ(me->GetGuid(), Services::CloudClient::Instance().CurrentUserId()) << "the cloud's user is the room's";
    me->SetDisplayName("Ann");

    std::vector<std::string> joined;
    lobby->PlayerJoined.Subscribe({Unowned, [&](std::shared_ptr<IPlayer> p) { joined.push_back(p->GetGuid()); }});
    Peer& bob = AddPeer('b');
    ASSERT_TRUE(bob.client.JoinRoom("EBAKE"));
    ASSERT_TRUE(
        Until([&] { return lobby->ConnectedPlayers().size() == 1 && network->Client().Players().size() == 2; }));
    EXPECT_TRUE(joined.empty()) << "not before the player is admitted";
    bob.SetOwn("HasFullyJoined", "bool", "true");
    bob.SetOwn("DisplayName", "text", "Bob");
    ASSERT_TRUE(Until([&] { return lobby->KnownPlayers().size() == 2; }));
    EXPECT_EQ(joined, std::vector<std::string>{bob.Id()});
    ASSERT_TRUE(Until([&] { return lobby->GetPlayer(bob.Id())->DisplayName() == "Bob"; }));

    // Bob writes values of Ann's, and sends them in her name: the server's stamp says who he is.
    bob.SendAs(me->GetGuid(), PropertyUpdatedEvent{{"DisplayName", "text", "Mallory"}});
    bob.SendAs(me->GetGuid(), DeletePropertyEvent{"DisplayName"});
    bob.SendAs(me->GetGuid(), RequestUpdateResponseEvent{{{"IsReady", "bool", "true"}}});
    bob.SetOwn("IsReady", "bool", "true");
    ASSERT_TRUE(Until([&] { return lobby->GetPlayer(bob.Id())->IsReady(); }));
    EXPECT_EQ(me->DisplayName(), "Ann");
    EXPECT_FALSE(me->IsReady());

    // Game messages reach everyone through the server, and a kick only its target. Their traces are debug lines,
    // which only a log file or a listener that asks for them hears, never the console.
    std::vector<std::pair<LogLevel, std::string>> traces;
    const LogListener tracer(
        [&](LogLevel level, std::string_view line) {
            if (line.starts_with("[MP] Sending") || line.starts_with("[MP] Dispatching"))
                traces.emplace_back(level, std::string(line));
        },
        LogListener::Console::Keep, LogLevel::Debug);
    ASSERT_TRUE(network->SendEvent(KickedEvent(), false, {me}).IsSuccess());
    network->KickPlayer(lobby->GetPlayer(bob.Id()));
    ASSERT_TRUE(Until([&] { return bob.Heard<KickedEvent>(); }));
    ASSERT_FALSE(traces.empty());
    for (const auto& [level, line] : traces) EXPECT_EQ(level, LogLevel::Debug) << line;
    EXPECT_EQ(std::ranges::count_if(bob.received, [](const auto& m) { return m.type == typeid(KickedEvent); }), 1)
        << "the message to Ann alone did not reach Bob";

    // The host's device dies; Bob, admitted, becomes the host.
    const std::string annsId = me->GetGuid();
    std::shared_ptr<IPlayer> switched;
    lobby->HostSwitched.Subscribe({Unowned, [&](std::shared_ptr<IPlayer> p) { switched = p; }});
    ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());
    ASSERT_TRUE(Until([&] { return bob.client.MasterActor() == 2; }));
    EXPECT_EQ(network->CurrentLobby(), nullptr);
    EXPECT_EQ(network->Client().GetState(), RoomClient::State::OnMaster);

    // Ann rejoins her seat, and is told who the host is.
    const auto again = Finish(network->RejoinLobbyAsync("EBAKE"));
    ASSERT_TRUE(again.IsSuccess());
    EXPECT_EQ(again.Value()->Host()->GetGuid(), bob.Id());
    EXPECT_EQ(network->LocalPlayer()->GetGuid(), annsId);
    EXPECT_EQ(network->Client().LocalPlayer().actor, 1);
    EXPECT_TRUE(network->LocalPlayer()->IsReconnecting());
    EXPECT_EQ(network->LocalPlayer()->DisplayName(), "Ann") << "her values outlive her player object";

    const auto left = Finish(network->DisconnectAsync());
    EXPECT_TRUE(left.IsSuccess());
    EXPECT_FALSE(network->IsConnected());
}

TEST_F(NetworkRoomTest, WhatTheTableRefusesIsDroppedBeforeAnyHandlerWithOneWarningNamingClassAndSender) {
    auto [bob, eve] = HostAMemberAndAStranger("ETABL");
    ASSERT_FALSE(HasFailure());
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();

    std::vector<std::string> heard;
    const Subscription kicks = network->Subscribe<KickedEvent>(
        {Unowned, [&](const KickedEvent&) { heard.push_back("kick from " + network->CurrentEventSender()->guid); }});
    // Bob, let in, may kick; Eve, not let in, may not, and writes only her own values, before she is let in.
    bob.Send(KickedEvent{}, {1});
    eve.Send(KickedEvent{}, {1});
    eve.SendAs(me->GetGuid(), PropertyUpdatedEvent{{"DisplayName", "text", "Eve"}});
    eve.SendAs(bob.Id(), AssignSequenceEvent{"hers"});
    eve.SetOwn("DisplayName", "text", "Eve");
    ASSERT_TRUE(HandledFrom(bob));
    ASSERT_TRUE(Until([&] {
        const auto eves = network->FindPlayer(eve.Id());
        return eves && eves->DisplayName() == "Eve";
    }));
    EXPECT_EQ(heard, std::vector<std::string>{"kick from " + bob.Id()});
    EXPECT_NE(me->DisplayName(), "Eve");
    EXPECT_THAT(TakeDrops(), testing::UnorderedElementsAre(
                                 "[MP] Dropped a KickedEvent from " + eve.Id() + ": the sender has not been let in",
                                 "[MP] Dropped a SkeinCustomProperties+PropertyUpdatedEvent from " + eve.Id() +
                                     ": only its owner sends it",
                                 "[MP] Dropped a AssignSequenceEvent from " + eve.Id() + ": only its owner sends it"));

    // Nor does the room keep for later what the table says may not be kept.
    EXPECT_TRUE(network->SendEvent(KickedEvent{}, true, {}).IsFailed());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(NetworkRoomTest, AHostWhoGoesAwayHandsTheRoomToAPlayerStillThereAndIsReadyAgainOnReturn) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EAWAY")).IsSuccess());
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    // Carol, first in line, is away herself.
    Peer& carol = AddPeer('c');
    Enter(carol, "EAWAY", false);
    carol.SetOwn("AppInForeground", "bool", "false");
    Peer& bob = AddPeer('b');
    Enter(bob, "EAWAY", false);
    const std::shared_ptr<ILobby> lobby = network->CurrentLobby();
    ASSERT_TRUE(Until([&] {
        const auto carols = lobby->GetPlayer(carol.Id());
        return lobby->KnownPlayers().size() == 3 && carols && !carols->AppInForeground();
    }));
    me->MarkReady();
    ASSERT_TRUE(Until([&] { return me->IsReady(); }));

    Application::SetPaused(true);
    ASSERT_TRUE(Until([&] { return !me->IsHost() && !me->IsReady() && !me->AppInForeground(); }));
    EXPECT_EQ(network->Client().MasterActor(), bob.client.LocalPlayer().actor);

    Application::SetPaused(false);
    ASSERT_TRUE(Until([&] { return me->IsReady() && me->AppInForeground(); }));
    EXPECT_FALSE(me->IsHost()) << "the role stays with Bob";
}

TEST_F(NetworkRoomTest, AKickedPlayerWhoLeavesAsToldAndRejoinsIsNotPutOutWhenTheGraceEnds) {
    network->kickGrace = std::chrono::seconds(3);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EBACK")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EBACK", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));

    const auto kicked = std::chrono::steady_clock::now();
    network->KickPlayer(network->CurrentLobby()->GetPlayer(bob.Id()));
    ASSERT_TRUE(Until([&] { return bob.Heard<KickedEvent>(); }));
    ASSERT_TRUE(bob.client.Disconnect());
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 1; }));
    // Back before the grace is over, on his way to the game again.
    ASSERT_TRUE(bob.client.Connect(servers.RoomsAddress(), "", servers.TicketFor(std::string(40, 'b'))));
    ASSERT_TRUE(Until([&] { return bob.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(bob.client.JoinRoom("EBACK"));
    ASSERT_TRUE(Until([&] { return bob.client.InRoom(); }));
    // Let in again, as every join is.
    bob.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
    ASSERT_LT(std::chrono::steady_clock::now() - kicked, network->kickGrace) << "the machine was too slow to tell";
    bob.disconnected.reset();
    ASSERT_TRUE(Until(
        [&] { return std::chrono::steady_clock::now() - kicked > network->kickGrace + std::chrono::seconds(1); }));
    EXPECT_FALSE(bob.disconnected.has_value()) << "put out for the kick that he had already obeyed";
    EXPECT_EQ(network->CurrentLobby()->ConnectedPlayers().size(), 2u);
}

TEST_F(NetworkRoomTest, APeerWhoseMessagesInflateBeyondHisShareIsPutOutEachTimeAndNoFrameInflatesMoreThanThat) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EBOMB")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EBOMB", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
    ASSERT_TRUE(HandledFrom(bob));

    // Messages of a class the game takes, some kilobytes on the wire, each inflating to nearly the most that any
    // message may: all of them wait on the game's machine before its next frame.
    const std::string bomb(ChunkedEvent::MaxMessageBytes - 64, 'a');
    constexpr int Bombs = 12;
    const std::uint64_t before = network->Client().BytesReceived();
    for (int i = 0; i < Bombs; ++i) bob.Send(AssignSequenceEvent{bomb});
    bob.client.FlushNow();
    ASSERT_TRUE(PeersUntil([&] { return network->Client().BytesReceived() > before + Bombs * 4'000; }));

    std::uint64_t last = network->Channel().InflatedBytes(), most = 0;
    ASSERT_TRUE(Until([&] {
        const std::uint64_t inflated = network->Channel().InflatedBytes();
        most = std::max(most, inflated - last);
        last = inflated;
        return bob.disconnected.has_value();
    }));
    EXPECT_EQ(bob.disconnected, CloseCause::Evicted);
    // One sender's share a frame, and the piece of the inflation that went beyond it.
    EXPECT_LE(most, SkeinEventSystem::InflatedBurst + 64 * 1024);
    EXPECT_LT(network->Channel().InflatedBytes(), 2 * SkeinEventSystem::InflatedBurst) << "and little more in all";
    EXPECT_TRUE(HeardItself()) << "the game plays on";
    EXPECT_EQ(network->CurrentLobby()->ConnectedPlayers().size(), 1u);

    // He comes back to his seat and goes on: he is put out again, and nothing of his is read.
    bob.disconnected.reset();
    ASSERT_TRUE(bob.client.Connect(servers.RoomsAddress(), "", servers.TicketFor(std::string(40, 'b'))));
    ASSERT_TRUE(Until([&] { return bob.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(bob.client.JoinRoom("EBOMB"));
    ASSERT_TRUE(Until([&] { return bob.client.InRoom(); }));
    const std::uint64_t inflated = network->Channel().InflatedBytes();
    bob.Send(AssignSequenceEvent{bomb});
    ASSERT_TRUE(Until([&] { return bob.disconnected.has_value(); }));
    EXPECT_EQ(bob.disconnected, CloseCause::Evicted);
    EXPECT_EQ(network->Channel().InflatedBytes(), inflated);
}

/// A region of two room processes, of which the settings name the first.
struct RegionNetworkRoomTest : NetworkRoomTest {
    RegionNetworkRoomTest() : NetworkRoomTest({.clouds = 1, .roomsProcesses = 2}) {}
};

TEST_F(RegionNetworkRoomTest, MakesAndJoinsEachRoomAtTheProcessThatTheCloudNames) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    const auto codeAt = [&](std::size_t process) { return "E" + std::string(4, servers.LettersOf(process).first); };

    // A room that a peer made on the second process is joined there, wherever the game was connected.
    Peer& bob = AddPeer('b', 1);
    Enter(bob, codeAt(1), true);
    const auto joined = Finish(network->JoinLobbyAsync(codeAt(1)));
    ASSERT_TRUE(joined.IsSuccess());
    EXPECT_EQ(joined.Value()->Host()->GetGuid(), bob.Id());
    ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());

    // One that the game makes for a code of the first is made on the first, where a peer finds it.
    ASSERT_TRUE(Finish(network->CreateLobbyAsync(codeAt(0))).IsSuccess());
    Peer& cid = AddPeer('c', 0);
    Enter(cid, codeAt(0), false);
    EXPECT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
}

TEST_F(NetworkRoomTest, ACreateOrJoinThatTheServiceAnswersTooLateLeavesTheClientFreeToTryAgain) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    Peer& hal = AddPeer('h');
    Enter(hal, "EHALS", true);
    for (const bool create : {true, false}) {
        SCOPED_TRACE(create ? "create" : "join");
        // The service's answer is on its way for longer than the game waits for it.
        network->Client().SetLag({.latency = 3}, {});
        Task<INetworkSystem::LobbyResult> late =
            create ? network->CreateLobbyAsync("ELATE") : network->JoinLobbyAsync("EHALS");
        Frames();
        Skip(SkeinNetworkSystem::AnswerTimeout + 1);
        const INetworkSystem::LobbyResult failed = Finish(std::move(late));
        EXPECT_TRUE(failed.HasError<TimeoutError>());
        EXPECT_EQ(failed.Errors().front()->Message(),
                  fmt::format("The room service did not answer the {} in time", create ? "create" : "join"));
        EXPECT_EQ(network->Client().GetState(), RoomClient::State::OnMaster);
        EXPECT_EQ(network->CurrentLobby(), nullptr);
        network->Client().SetLag({}, {});

        // The late entry is left again unheard, and the next try is answered.
        const auto again = Finish(create ? network->CreateLobbyAsync("ESOON") : network->JoinLobbyAsync("EHALS"));
        ASSERT_TRUE(again.IsSuccess()) << again.Errors().front()->Message();
        EXPECT_EQ(again.Value()->Code(), create ? "ESOON" : "EHALS");
        ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());
        EXPECT_EQ(network->Client().GetState(), RoomClient::State::OnMaster);
    }
}

TEST_F(NetworkRoomTest, ADroppedConnectionIsALossThatThePlayerDidNotAskFor) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    std::vector<bool> askedFor;
    network->Disconnected.Subscribe({Unowned, [&](const ResultError& reason) {
                                         askedFor.push_back(
                                             dynamic_cast<const UserInitiatedDisconnectReason*>(&reason));
                                     }});
    ASSERT_TRUE(network->Client().DropConnection());
    ASSERT_TRUE(Until([&] { return !askedFor.empty(); }));
    EXPECT_EQ(askedFor, std::vector<bool>{false});
    EXPECT_FALSE(network->IsConnected());
    EXPECT_FALSE(network->Client().DropConnection()) << "nothing is left to cut";
}

TEST_F(NetworkRoomTest, APlayerNamesItselfByIdAndNameAndSendsItsPictureAsAJpeg) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EJPEG")).IsSuccess());
    const auto me = std::dynamic_pointer_cast<SkeinPlayer>(network->LocalPlayer());
    ASSERT_TRUE(me);
    me->SetDisplayName("Ann");
    EXPECT_EQ(me->Describe(), "#" + me->GetGuid() + " - Ann");

    me->SetAvatar(MakeAsset<Texture>(Engine::Image(48, 32, Color32(200, 40, 40, 255))));
    const auto bytes = me->TryGetCustomProperty<std::vector<std::uint8_t>>("Avatar");
    ASSERT_TRUE(bytes && bytes->size() > 3);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 3),
              (std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF}))
        << "a JPEG";
    const Ref<Texture> read = me->Avatar();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Size(), Vector2Int(48, 32));
    const Color32 middle = read->ToImage().At(24, 16);
    EXPECT_NEAR(middle.r, 200, 8);
    EXPECT_NEAR(middle.g, 40, 8);
    // A picture sent as a PNG reads too.
    me->Set("Avatar", Engine::Image(8, 8, Color32(0, 0, 255, 255)).EncodePng());
    ASSERT_TRUE(me->Avatar());
    EXPECT_EQ(me->Avatar()->ToImage().At(4, 4), Color32(0, 0, 255, 255));

    // Results whose deletion can no longer be sent are still all cleared here.
    me->Set("StepData-0", std::string("a"));
    me->Set("StepData-1", std::string("b"));
    me->Set("StepData-3", std::string("d"));
    me->Set("Spare", std::string("s"));
    ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
    EXPECT_FALSE(me->DeleteKey("Spare")) << "a deletion the others can't be told of";
    EXPECT_FALSE(me->TryGetCustomProperty<std::string>("Spare")) << "is still made here";
    me->ClearSequence();
    EXPECT_FALSE(me->TryGetCustomProperty<std::string>("StepData-0"));
    EXPECT_FALSE(me->TryGetCustomProperty<std::string>("StepData-1"));
    EXPECT_TRUE(me->TryGetCustomProperty<std::string>("StepData-3")) << "the first missing index ends it";
}

TEST_F(NetworkRoomTest, ACreateThatTheClientRefusesToSendIsAFailedCreateForItsListeners) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    std::vector<std::string> failures;
    network->CreateLobbyFailed.Subscribe({Unowned, [&](const std::string& message) { failures.push_back(message); }});
    // A code too long for one message of the service's.
    const auto created = Finish(network->CreateLobbyAsync(std::string(64 * 1024, 'E')));
    EXPECT_TRUE(created.HasError<UnableToStartProcessError>());
    EXPECT_EQ(failures, std::vector<std::string>{"Unable to start specific Ferrylink process"});
}

}
}
