// The count and the results as states of a host device in a real room: who is put out when the count times out, the
// order to the results given once, and the answers to a new challenge that comes while the results are shown.

#include "app/config/GlobalConfiguration.h"
#include "engine/scene/Application.h"
#include "engine/ui/events/EventSystem.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/session/FtueFlagsManager.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/judging/JudgingStates.h"
#include "game/multiplayer/judging/results/MpResults.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/multiplayer/postsession/MpPostSessionState.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/narrative/NarrativeService.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/windows/WindowService.h"
#include "net/skein/SkeinPlayer.h"
#include "tests/rooms/RoomPeers.h"
#include "tests/support/Finger.h"

#include <gmock/gmock.h>

namespace Corvane::Project {
namespace {

using namespace RoomTests;
using namespace StateTrackerEvents;

/// Where a state of this test leads; what happens there is not this test's business.
struct Elsewhere final : GameState {};

struct JudgingStateTest : NetworkSystemTest {
    Ref<GameStateMachine> machine = Svc::GameStateMachine();
    Ref<IMultiplayerVoteTracker> votes = Svc::MultiplayerVoteTracker();

    JudgingStateTest() {
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        machine->ReplaceState<Elsewhere>(GameStates::MainMenu);
        machine->ReplaceState<Elsewhere>(GameStates::MpLobby);
        machine->ReplaceState<Elsewhere>(GameStates::MpPostSession);
    }

    std::string Host() const { return network->LocalPlayer()->GetGuid(); }
    GameStates Current() const { return machine->CurrentState()->StateType(); }

    void HostWith(const std::string& code, std::initializer_list<Peer*> guests) {
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        for (Peer* guest : guests) Enter(*guest, code, false);
        ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == guests.size() + 1; }));
        votes->Clear();
    }
    void Enter(GameStates state) {
        machine->CreateTransition(Current(), state);
        machine->TransitionTo(state);
    }
    void Enter(Peer& peer, const std::string& code, bool create) { NetworkSystemTest::Enter(peer, code, create); }
    bool HasBallot(const std::string& guid) const {
        return std::ranges::any_of(votes->GetVotes(),
                                   [&](const auto& entry) { return entry.first->GetGuid() == guid; });
    }
    static double CountWait() {
        const GlobalConfiguration& config = *GlobalConfiguration::Instance();
        return config.VotingTimeout().Seconds() + config.VotingDuration().Seconds();
    }

    std::string ShownMessage() const {
        if (!Svc::Window()->IsOpen(WindowID::GenericMessagePopup())) return "";
        const auto popup = WindowID::GenericMessagePopup()->GetWindow()->GetComponent<GenericMessagePopup>();
        return popup && popup->Context() ? popup->Context()->messageKey : "";
    }
    void TapButton(std::size_t index) {
        const auto buttons = WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<PrettyButton>();
        ASSERT_LT(index, buttons.size());
        Finger(application).Tap(buttons[index]->Owner());
    }
};

}

/// Whether a touch at the middle of the object lands on it, rather than on whatever lies over it.
bool Touchable(const Ref<SceneObject>& object) {
    const RaycastResult hit = EventSystem::Current().Raycast(Finger::On(object));
    return object->ActiveInHierarchy() && hit && hit.object->IsDescendantOf(object);
}

TEST_F(JudgingStateTest, TaviaOpensTheVoteOverMedalsInPlayAndAPlayerAtAPersonsPaceStillLaysThemAllInTime) {
    Peer& bob = AddPeer('p');
    Peer& cleo = AddPeer('q');
    Peer& dora = AddPeer('r');
    Peer& eve = AddPeer('s');
    HostWith("EPACE", {&bob, &cleo, &dora, &eve});
    Enter(GameStates::MpVote);
    const Ref<DialogueConfig> word = DialogueConfig::Multiplayer::Voting();
    ASSERT_TRUE(Until([&] { return Svc::Window()->IsOpen(WindowID::MpVote()) && word->IsPlaying(); }));
    const auto screen = WindowID::MpVote()->GetWindow()->GetComponent<MpVoteWindow>();
    const auto tray = screen->GetComponentInChildren<SelectableVoteConfigListVisualizer>();
    std::vector<Ref<SceneObject>> medals, cakes;
    for (const auto& slot : tray->GetComponentsInChildren<SelectableVoteConfigIsSelectable>())
        medals.push_back(slot->Owner());
    for (const auto& card : screen->GetComponentsInChildren<VotablePlayerSelectionHandler>())
        cakes.push_back(card->Owner());
    ASSERT_EQ(medals.size(), 3u) << "four others, three medals";
    ASSERT_EQ(cakes.size(), 4u);

    // While she speaks, her line typed out, every medal and every cake can be touched.
    ASSERT_TRUE(Until([&] { return (DateTime::UtcNow() - MpVoteState::TimeEntered()).TotalSeconds() > 1.5; }));
    EXPECT_TRUE(word->IsPlaying());
    for (const auto& object : medals) EXPECT_TRUE(Touchable(object)) << object->Path();
    for (const auto& object : cakes) EXPECT_TRUE(Touchable(object)) << object->Path();
    EXPECT_THAT(TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("No controller"))));

    // Her word goes by itself; read to its end, then a medal every second and a half, and continue.
    ASSERT_TRUE(Until([&] { return !word->IsPlaying(); }));
    const double read = (DateTime::UtcNow() - MpVoteState::TimeEntered()).TotalSeconds();
    EXPECT_GT(read, 3.0) << "she was heard out";
    const auto frames = [](float seconds) { return std::max(1, int(seconds / Time::UnscaledDelta())); };
    Finger finger(application);
    for (size_t i = 0; i < medals.size(); ++i) {
        const Vector2 cake = Finger::On(cakes[i]->FindDescendant("Window"));
        finger.Drag(Finger::On(medals[i]->FindDescendant("Face")), cake, frames(1.1f));
        Seconds(0.4f);
    }
    ASSERT_EQ(screen->VoteConfigToPlayer().size(), 3u);
    finger.Tap(screen->Owner()->FindDescendant("Continue"));
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpCountVotes; }));
    EXPECT_LT((DateTime::UtcNow() - MpVoteState::TimeEntered()).TotalSeconds(),
              GlobalConfiguration::Instance()->VotingDuration().Seconds());
    ASSERT_TRUE(Until([&] { return HasBallot(Host()); }));
    for (const auto& [voter, ballot] : votes->GetVotes()) {
        if (voter->GetGuid() == Host())
            EXPECT_EQ(ballot.size(), 3u) << "the whole ballot, not the empty one of time-out";
    }
    ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
}

TEST_F(JudgingStateTest, ATieAtTheTopHasTaviaSayHowItIsSettledAndHerWordGoesByItself) {
    Peer& bob = AddPeer('t');
    HostWith("ETIES", {&bob});
    // Nobody voted, so both share the top.
    Enter(GameStates::MpResults);
    const Ref<DialogueConfig> word = DialogueConfig::Multiplayer::TieBreaker();
    ASSERT_TRUE(
        Until([&] { return WindowID::MpResults()->GetWindow()->State() == WindowState::Shown && word->IsPlaying(); }));
    EXPECT_TRUE(Touchable(WindowID::MpResults()->GetWindow()->Owner()->FindDescendant("Continue")))
        << "the results stay in play";
    ASSERT_TRUE(Until([&] { return !word->IsPlaying(); }));
    EXPECT_FALSE(Svc::Narrative()->IsBusy());
    if (network->CurrentLobby()) ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
}

TEST_F(JudgingStateTest, APlayerStillDecidingAfterAGameOfTwoIsNotReadyForTheNext) {
    Peer& bob = AddPeer('u');
    HostWith("EPAIR", {&bob});
    // A game of two goes from the reveal straight here, with no results between to clear the lobby's readiness.
    machine->ReplaceState<MpPostSessionState>(GameStates::MpPostSession);
    network->LocalPlayer()->MarkReady();
    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsReady(); }));
    Enter(GameStates::MpPostSession);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpPostSession && !network->LocalPlayer()->IsReady(); }));
    if (network->CurrentLobby()) ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
}

TEST_F(JudgingStateTest, OneWhoPlayedAndComesBackInThePostSessionIsToldItIsTooFarAlong) {
    Peer& bob = AddPeer('w');
    Peer& cleo = AddPeer('x');
    HostWith("EDONE", {&bob, &cleo});
    Svc::MultiplayerSessionTracker()->UpdateSession();
    machine->ReplaceState<MpPostSessionState>(GameStates::MpPostSession);
    Enter(GameStates::MpPostSession);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpPostSession; }));
    EXPECT_FALSE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession()) << "nobody rejoins a game that is over";
    // Dan never played; Cleo did, and asks as one who was killed in the results and started again.
    Peer& dan = AddPeer('y');
    ASSERT_TRUE(dan.client.JoinRoom("EDONE"));
    ASSERT_TRUE(Until([&] { return dan.client.InRoom(); }));
    const std::int32_t mine = network->Client().LocalPlayer().actor;
    for (auto [asker, expected] :
         {std::pair{&cleo, RequestJoinReason::GameTooFarAlong}, std::pair{&dan, RequestJoinReason::GameStarted}}) {
        asker->Send(RequestJoinEvent{asker->Id()}, {mine});
        std::optional<RequestJoinReason> reason;
        ASSERT_TRUE(Until([&] {
            for (const NetworkMessage& m : asker->received) {
                if (m.type == typeid(RequestJoinResponseEvent))
                    reason = static_cast<const RequestJoinResponseEvent*>(m.data.get())->reason;
            }
            return reason.has_value();
        }));
        EXPECT_EQ(reason, expected) << asker->Id();
    }
    if (network->CurrentLobby()) ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
}

TEST_F(JudgingStateTest, APlayerWhoseGameHasBegunIsNoLongerReadyForTheLobby) {
    Peer& bob = AddPeer('v');
    HostWith("EBEGN", {&bob});
    network->LocalPlayer()->MarkReady();
    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsReady(); }));
    Enter(GameStates::MpPreSession);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpPreSession && !network->LocalPlayer()->IsReady(); }));
    if (network->CurrentLobby()) ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
}

TEST_F(JudgingStateTest, AStateWhoseWayOnEndsAfterTheRoomIsLostStaysForTheQuestion) {
    // Each state's own way on, which may end after a kick or a lost connection has put the question up: going on then
    // would leave the question behind, and the device in a room it is no longer in.
    machine->ReplaceState<Elsewhere>(GameStates::MpCountVotes);
    machine->ReplaceState<Elsewhere>(GameStates::MpPreGame);
    struct Case {
        GameStates state;
        /// Before the way on: true when the room is to be lost before the state is entered.
        bool lostBefore;
        std::function<void()> wayOn;
    };
    const std::vector<Case> cases{
        {GameStates::MpVote, false, [&] { Skip(GlobalConfiguration::Instance()->VotingDuration().Seconds() + 1); }},
        {GameStates::MpResults, false, [] { CurrentResultsContext()->DispatchContinueClicked(); }},
        // Its way on starts as it is entered: the pre-game scene loads while the question is up.
        {GameStates::MpPreSession, true, [] {}},
    };
    int room = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        Peer& bob = AddPeer(char('i' + room));
        HostWith(fmt::format("EWAY{}", char('A' + room++)), {&bob});
        if (c.state == GameStates::MpPreSession)
            Svc::GameController()->StartSession(MiniGameSequenceConfigs::GetClassicSequenceConfigs().front(), false,
                                                false);
        if (c.lostBefore) ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
        Enter(c.state);
        ASSERT_TRUE(Until([&] { return Current() == c.state; }));
        if (!c.lostBefore) {
            if (c.state == GameStates::MpResults)
                ASSERT_TRUE(Until([] { return WindowID::MpResults()->GetWindow()->State() == WindowState::Shown; }));
            bob.Send(KickedEvent{});
        }
        // From the reveal on there is no coming back: the question is then only a word to go to the menu.
        ASSERT_TRUE(Until([&] { return ShownMessage().starts_with("GenericMessage.MpDisconnect"); }));
        const std::string question = ShownMessage();
        c.wayOn();
        Seconds(3);
        EXPECT_EQ(Current(), c.state) << "went on under the question";
        EXPECT_EQ(ShownMessage(), question);
        // "No", or the only answer: the player leaves for the menu.
        TapButton(question == "GenericMessage.MpDisconnectReconnect.Message" ? 1 : 0);
        ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; }));
    }
}

TEST_F(JudgingStateTest, WhenTheCountTimesOutOnlyThoseWithoutABallotAndThenThoseNeverReadyArePutOut) {
    Peer& bob = AddPeer('f');
    Peer& cleo = AddPeer('g');
    Peer& dora = AddPeer('h');
    HostWith("ECOUN", {&bob, &cleo, &dora});
    Enter(GameStates::MpVote);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpVote; }));
    votes->SendVotes({});
    bob.Send(PlayerVotedEvent{bob.Id(), {}});
    dora.Send(PlayerVotedEvent{dora.Id(), {}});
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpCountVotes; }));
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpCountVotes});
    dora.Send(EnterStateEvent{dora.Id(), GameStates::MpCountVotes});
    ASSERT_TRUE(Until([&] { return HasBallot(bob.Id()) && HasBallot(dora.Id()) && HasBallot(Host()); }));
    EXPECT_FALSE(votes->AllVotesAreIn());

    // Just before the deadline nobody is put out; at it, only Cleo, whose ballot never came.
    const auto untilDeadline = [] {
        return (MpVoteState::TimeEntered() + TimeSpan::FromSeconds(CountWait()) - DateTime::UtcNow()).TotalSeconds();
    };
    Skip(untilDeadline() - 0.5);
    Until([] { return true; });
    ASSERT_TRUE(ReachedPeers({&cleo}));
    EXPECT_FALSE(cleo.Heard<KickedEvent>());
    Skip(1.5);
    ASSERT_TRUE(Until([&] { return cleo.Heard<KickedEvent>(); }));
    ASSERT_TRUE(ReachedPeers({&bob, &dora}));
    EXPECT_FALSE(bob.Heard<KickedEvent>());
    EXPECT_FALSE(dora.Heard<KickedEvent>());
    ASSERT_TRUE(cleo.client.LeaveRoom(false));

    // Without Cleo the ballots are in. Bob says he is ready; Dora, still there, never does, and after the count's own
    // wait once more she is put out too, so that the others can go on.
    ASSERT_TRUE(Until([&] { return votes->AllVotesAreIn(); }));
    bob.Send(ReadyStateEvent{bob.Id(), GameStates::MpCountVotes});
    const auto player = [&](const Peer& peer) { return network->CurrentLobby()->GetPlayer(peer.Id()); };
    ASSERT_TRUE(Until(
        [&] { return Svc::MultiplayerStateTracker()->IsInStateAndReady(*player(bob), GameStates::MpCountVotes); }));
    ASSERT_TRUE(ReachedPeers({&dora}));
    EXPECT_FALSE(dora.Heard<KickedEvent>());
    Skip(GlobalConfiguration::Instance()->VotingTimeout().Seconds() + 0.5);
    ASSERT_TRUE(Until([&] { return dora.Heard<KickedEvent>(); }));
    ASSERT_TRUE(ReachedPeers({&bob}));
    EXPECT_FALSE(bob.Heard<KickedEvent>());
}

TEST_F(JudgingStateTest, ANewHostOrdersTheResultsOnceWhenTheOldOneLeftBetweenTheBarrierAndItsOrder) {
    // Bob hosts; the device under test and Cleo are his guests.
    Peer& bob = AddPeer('j');
    Peer& cleo = AddPeer('k');
    Enter(bob, "EONCE", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EONCE")).IsSuccess());
    // As the lobby would once Bob has let it in.
    std::dynamic_pointer_cast<SkeinPlayer>(network->LocalPlayer())->MarkFullyJoined();
    Enter(cleo, "EONCE", false);
    // Bob's own entry need not have come: the count waits for those whom this device knows.
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() >= 2; }));
    machine->ReplaceState<Elsewhere>(GameStates::MpResults);
    votes->Clear();
    Enter(GameStates::MpCountVotes);
    for (Peer* peer : {&bob, &cleo}) {
        peer->Send(PlayerVotedEvent{peer->Id(), {}});
        peer->Send(EnterStateEvent{peer->Id(), GameStates::MpCountVotes});
    }
    votes->SendVotes({});
    ASSERT_TRUE(Until([&] { return votes->AllVotesAreIn(); }));
    for (Peer* peer : {&bob, &cleo}) peer->Send(ReadyStateEvent{peer->Id(), GameStates::MpCountVotes});
    ASSERT_TRUE(HandledFrom(bob) && HandledFrom(cleo));
    Frames(10);
    ASSERT_TRUE(ReachedPeers({&cleo}));
    EXPECT_EQ(cleo.Count<DoTransitionEvent>(), 0) << "a guest gives no order";

    // Bob goes without giving his; whoever hosts now gives it, once, even if the room changes hands again.
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsHost(); }));
    ASSERT_TRUE(Until([&] { return cleo.Count<DoTransitionEvent>() > 0; }));
    Frames(30);
    ASSERT_TRUE(ReachedPeers({&cleo}));
    EXPECT_EQ(cleo.Count<DoTransitionEvent>(), 1);
}

TEST_F(JudgingStateTest, OnlyAPlayerLetIntoTheRoomOffersANewChallenge) {
    Peer& bob = AddPeer('b');
    HostWith("ENEWX", {&bob});
    // Dan is in the room, but the host has not let him in.
    Peer& dan = AddPeer('d');
    ASSERT_TRUE(dan.client.JoinRoom("ENEWX"));
    ASSERT_TRUE(Until([&] { return dan.client.InRoom() && network->CurrentLobby()->FindMember(dan.Id()); }));
    Enter(GameStates::MpResults);
    ASSERT_TRUE(Until([&] { return Svc::Window()->IsOpen(WindowID::MpResults()); }));

    NotifyNewChallengeEvent challenge;
    challenge.player = dan.Id();
    dan.Send(challenge);
    // Bob's word, once he has heard Dan's, reaches the host after it.
    ASSERT_TRUE(Until([&] { return bob.Heard<NotifyNewChallengeEvent>(); }));
    ASSERT_TRUE(HandledFrom(bob));
    Frames(30);
    EXPECT_NE(ShownMessage(), "GenericMessage.MpNewChallenge.Message");
    EXPECT_EQ(Current(), GameStates::MpResults);
    if (network->CurrentLobby()) ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
}

TEST_F(JudgingStateTest, ANewChallengeFromTheResultsForgetsTheFinishedGameWhenAcceptedAndLeavesTheRoomWhenDeclined) {
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        Peer& bob = AddPeer(accept ? 'm' : 'n');
        HostWith(accept ? "ENEWA" : "ENEWD", {&bob});
        ASSERT_FALSE(FtueFlagsManager::GetFlag(FtueFlagsManager::FREEFORM_MODE_UNLOCKED_PREFS_KEY));
        Enter(GameStates::MpResults);
        ASSERT_TRUE(Until([&] { return Svc::Window()->IsOpen(WindowID::MpResults()); }));
        NotifyNewChallengeEvent challenge;
        challenge.player = bob.Id();
        bob.Send(challenge);
        ASSERT_TRUE(Until([&] { return ShownMessage() == "GenericMessage.MpNewChallenge.Message"; }));
        Seconds(1);
        TapButton(accept ? 0 : 1);
        ASSERT_TRUE(Until([&] { return Current() == (accept ? GameStates::MpLobby : GameStates::MainMenu); }));
        EXPECT_EQ(FtueFlagsManager::GetFlag(FtueFlagsManager::FREEFORM_MODE_UNLOCKED_PREFS_KEY), accept);
        if (accept) {
            EXPECT_TRUE(network->CurrentLobby());
            EXPECT_FALSE(network->LocalPlayer()->IsReady());
        } else {
            EXPECT_FALSE(network->CurrentLobby());
        }
        if (network->CurrentLobby()) ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
    }
}

}
