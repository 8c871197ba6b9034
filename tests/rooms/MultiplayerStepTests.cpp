// The steps of a multiplayer game, and what comes after them, on the real servers.

#include "app/config/GlobalConfiguration.h"
#include "engine/core/Time.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/FtueFlagsManager.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/multiplayer/postsession/MpPostSessionWindow.h"
#include "game/multiplayer/session/GameDataSyncer.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"
#include "game/multiplayer/steps/StepStates.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/Player.h"
#include "tests/rooms/RoomPeers.h"

namespace Corvane::Project {
namespace {

using RoomTests::Peer;
using namespace StateTrackerEvents;
using Syncer = GameDataSyncer;

/// A challenge whose steps offer no distractions, so that each goes from its preview straight to its mini-game.
constexpr const char* WithoutDistractions = "PetitDejeuner";

/// What comes after the steps, in its place without its scenes.
struct RevealStandIn final : GameState {};

/// Another device of the room that plays along: it goes where the host sends it, finishes its mini-game at once and
/// publishes what the game itself published as its result.
struct FollowingPeer {
    Peer& peer;
    Ref<SkeinNetworkSystem> network;
    // Index of the first received message not yet answered. It only moves forward while following,
    // so polling Follow answers each message once; a test that sets it to received.size() makes
    // the peer pass over everything that came before.
    std::size_t seen = 0;
    /// Where the host sent it last.
    GameStates state = GameStates::Initial;
    // While this is false a started mini-game is still counted as seen, so setting it back to true
    // does not finish that one afterwards; it takes effect from the next start message.
    bool finishesSteps = true;
    /// Its device is gone.
    bool dead = false;

    // The peer runs no state machine of its own: being in a state means having announced it. The
    // entry goes out before the readiness, so the others never hear of him being ready for a state
    // he has not entered.
    void Enter(GameStates next, bool ready) {
        state = next;
        peer.Send(EnterStateEvent{peer.Id(), next});
        if (ready) peer.Send(ReadyStateEvent{peer.Id(), next});
    }
    // Works off the backlog in order of arrival and is meant to be called again and again, as Play
    // does. A dead peer returns before touching the backlog, so nothing is sent through a client
    // that has been disconnected.
    void Follow() {
        if (dead) return;
        for (; seen < peer.received.size(); ++seen) {
            const NetworkMessage& message = peer.received[seen];
            if (message.type == typeid(DoTransitionEvent)) {
                // The exact comparison of the type just before is what makes this unchecked cast
                // valid; each branch must cast to the type that it compared.
                const GameStates next = static_cast<const DoTransitionEvent*>(message.data.get())->state;
                // Only the preview is reported ready on arrival. Readiness after a step has to
                // wait for SyncFinishedEvent below, and a mini-game ends with the move to the
                // waiting room instead.
                Enter(next, next == GameStates::MpPreGame);
            } else if (message.type == typeid(MpInGameState::StartGameEvent) && finishesSteps) {
                Enter(GameStates::MpWaitingRoom, false);
            } else if (message.type == typeid(Syncer::StartSyncEvent)) {
                const std::string named = static_cast<const Syncer::StartSyncEvent*>(message.data.get())->playerToSync;
                // Players publish their results in turn. On his own turn the peer copies the local
                // player's result for the same step, or an empty text if there is none, and he
                // does so before the receipt, so that whoever counts receipts finds the value
                // already sent.
                if (named == peer.Id()) {
                    const std::string key = fmt::format("StepData-{}", StepIndex());
                    peer.SetOwn(key, "text",
                                network->LocalPlayer()->TryGetCustomProperty<std::string>(key).value_or(""));
                }
                // Sent whoever's turn it is, his own included: first the player whose result is
                // being shared, then the one who confirms it.
                peer.Send(Syncer::SyncReceivedEvent{named, peer.Id()});
            } else if (message.type == typeid(Syncer::SyncFinishedEvent)) {
                peer.Send(ReadyStateEvent{peer.Id(), GameStates::MpPostGame});
            } else if (message.type == typeid(ReconnectCurrentIndexEvent)) {
                // Caught up: as a rejoining device does in the wait for it.
                peer.SetOwn("IsReconnecting", "bool", "false");
                Enter(GameStates::MpAllowReconnect, false);
            }
        }
    }
    // Read from the game under test, as the peer has no sequence. It needs a started session,
    // because the sequence is used without a check.
    static int StepIndex() { return Svc::GameController()->CurrentMiniGameSequence()->CurrentStepIndex(); }
};

// Drives the real game as one player and scripted peers as the others. A test fills the room,
// calls BeginLastSteps to jump near the end of a challenge, then Record, and lets Play run both
// sides until a condition holds; Visited then gives the path the game took.
struct MultiplayerStepTest : RoomTests::NetworkSystemTest {
    MultiplayerStepTest() { Run(CleanUpUtilities::UnloadSplashScreenEnumerator()); }

    Player player{application};

    /// The game hosts, and Bob joins.
    Peer& HostWithBob(const std::string& code) {
        // EXPECT rather than ASSERT, here and in the other helpers that return a value: a fatal
        // assertion returns without one and compiles only in a void function. A failure is
        // reported, but the helper goes on.
        EXPECT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        EXPECT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        Peer& bob = AddPeer('b');
        // False because the room exists already. The tests in which Bob hosts pass true and let
        // the game join after him.
        Enter(bob, code, false);
        bob.SetOwn("DisplayName", "text", "Bob");
        // The name reaches the game through the server some time after it is set, and until Bob is
        // known there is no player to ask, hence the null check.
        EXPECT_TRUE(Until([&] {
            const auto bobs = network->CurrentLobby()->GetPlayer(bob.Id());
            return bobs && bobs->DisplayName() == "Bob";
        }));
        return bob;
    }

    // The routine lives in this frame, so it is held for as long as the wait lasts. The result is
    // false if the steps did not end before Until gave up.
    bool Run(Steps steps) {
        const Routine routine = Routine::Start(std::move(steps));
        return Until([&] { return routine.Ended(); });
    }
    /// Presses a button of the message on screen, by its place.
    void Answer(int button) {
        const Ref<SceneObject> buttons =
            WindowID::GenericMessagePopup()->GetWindow()->Owner()->FindDescendant("Buttons");
        // Places count from 0, in the order in which the buttons are found below the object named
        // Buttons.
        player.Tap(buttons->GetComponentsInChildren<PrettyButton>().at(button));
    }
    GameStates Current() const { return Svc::GameStateMachine()->CurrentState()->StateType(); }

    /// The challenge with its last `steps` steps still to play, the first of them previewed.
    void BeginLastSteps(const std::string& challenge, int steps) {
        const Ref<GameStateMachine> machine = Svc::GameStateMachine();
        if (Current() != GameStates::MpReveal) machine->ReplaceState<RevealStandIn>(GameStates::MpReveal);
        Svc::GameController()->StartSession(Assets::Load<MiniGameSequenceConfig>(challenge), false, false);
        const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
        Svc::GameController()->AdvanceToNextStep();
        // With five steps and two asked for, the loop goes on while 5 minus the index is more than
        // 2 and stops at index 3, which leaves indices 3 and 4 to play. Asking for more steps than
        // there are skips none.
        while (sequence->StepCount() - sequence->CurrentStepIndex() > steps) {
            // Works on the current step, so it has to come before the advance; each step passed
            // over gets a result as if nobody had touched it.
            sequence->GenerateNoInputResultsForCurrentStep();
            Svc::GameController()->AdvanceToNextStep();
        }
        EXPECT_TRUE(Run(Svc::PreGameController()->LoadPreGameScene()));
        machine->CreateTransition(Current(), GameStates::MpPreGame);
        machine->TransitionTo(GameStates::MpPreGame);
    }
    /// Runs the game and the peers until the condition holds; the local player finishes each mini-game as soon as it
    /// runs.
    bool Play(FollowingPeer& bob, const std::function<bool()>& done, const std::function<bool()>& mayFinish = nullptr) {
        // In each round the peer answers first, then the game may finish its mini-game, and the
        // condition is looked at last, so it sees the effect of both.
        return Until([&] {
            bob.Follow();
            const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
            // The game can be in the state with no instance yet, or with one that has not begun,
            // so the mini-game's own state is asked as well. An empty mayFinish holds nothing
            // back.
            if (Current() == GameStates::MpInGame && game && game->State() == MiniGameState::Playing &&
                (!mayFinish || mayFinish()))
                game->FinishMiniGame(false);
            return done();
        });
    }
    /// The states that the game enters from now on.
    void Record() {
        // Shared with the subscription, which is never taken back and so must keep the list alive
        // itself. A later Record adds a new list and subscription; the older list goes on growing
        // but is no longer read.
        auto visited = std::make_shared<std::vector<GameStates>>();
        Svc::GameStateMachine()->OnAnyStateChangedEvent.Subscribe(
            {Unowned,
             [visited](Ref<IState>, Ref<IState> entered) { visited->push_back(GameStates(entered->StateId())); }});
        records.push_back(visited);
    }
    // Needs an earlier call of Record, since back() on an empty vector is undefined. The state in
    // which the game was when recording began is not in the list, as only entries are noted.
    const std::vector<GameStates>& Visited() const { return *records.back(); }
    std::vector<std::shared_ptr<std::vector<GameStates>>> records;
    /// Bob's device comes back after losing the room, and says that he is rejoining.
    void Rejoin(Peer& bob, const std::string& code) {
        // The ticket is made out to forty letters b, so this helper serves the peer added as 'b'.
        // A failed assertion leaves the helper alone and not the test that called it.
        ASSERT_TRUE(bob.client.Connect(servers.RoomsAddress(), "", servers.TicketFor(std::string(40, 'b'))));
        ASSERT_TRUE(Until([&] { return bob.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(bob.client.JoinRoom(code));
        ASSERT_TRUE(Until([&] { return bob.client.InRoom(); }));
        // Said before the word that he has fully joined, so that by the time he counts as present
        // he is already known to be rejoining, and not taken for a player who is simply there.
        bob.SetOwn("IsReconnecting", "bool", "true");
        bob.SetOwn("HasFullyJoined", "bool", "true");
    }
};

// Works with two windows: the post-session screen, and the message that opens over it with
// questions and notices. Every test but the one about a lone player comes in through EnterWithBob,
// which returns once the screen is fully shown.
struct PostSessionTest : MultiplayerStepTest {
    /// Enters the post-session in a room with Bob.
    Peer& EnterWithBob(const std::string& code) {
        Peer& bob = HostWithBob(code);
        const Ref<GameStateMachine> machine = Svc::GameStateMachine();
        // Gives the tracker a session before the screen opens. Without it, a later check that no
        // unfinished session remains would show nothing.
        Svc::MultiplayerSessionTracker()->UpdateSession();
        machine->CreateTransition(Current(), GameStates::MpPostSession);
        machine->TransitionTo(GameStates::MpPostSession);
        EXPECT_TRUE(Until([&] { return Shown(WindowID::MpPostSession()); }));
        return bob;
    }
    // A window that is still opening or closing does not count.
    static bool Shown(const Ref<WindowID>& id) { return id->GetWindow()->State() == WindowState::Shown; }
    static bool Asking() { return Shown(WindowID::GenericMessagePopup()); }
    /// The words of the message on screen.
    static std::string Question() {
        // Takes in all the styled texts of the popup, one after another with spaces between, so
        // callers look for a part of it and never compare the whole.
        std::string words;
        for (const auto& text : WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<StyledText>())
            words += text->GetText() + " ";
        return words;
    }
    void Press(std::string_view button) {
        player.Tap(WindowID::MpPostSession()->GetWindow()->Owner()->FindDescendant(button));
    }
    bool AnswerWhenAsked(int button) {
        // Any message that is up satisfies this, even one left from before. Where a particular
        // message is expected, the test first waits for its words.
        if (!Until([&] { return Asking(); })) return false;
        player.Wait(0.5f);
        Answer(button);
        return true;
    }
};

TEST_F(PostSessionTest, TheGameEndsHereAndAnotherPlayersNewChallengeIsOfferedByTheSendersName) {
    Peer& bob = EnterWithBob("EMORE");
    EXPECT_TRUE(FtueFlagsManager::GetFlag(FtueFlagsManager::FREEFORM_MODE_UNLOCKED_PREFS_KEY));
    EXPECT_FALSE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession()) << "there is nothing left to rejoin";

    // Bob, with markup in a name too long, asks in Ann's name: it is Bob who is named, as he typed it, cut short.
    const std::string name = "<b>{0}</b> Bobbity Bobson";
    // The name up to and including Bobbi is 16 characters with its markup: 3 for the opening tag,
    // 3 for the braces and their digit, 4 for the closing tag, 1 space and 5 letters. The checks
    // below expect the cut exactly there, and the braces to survive as typed instead of being
    // filled in as a placeholder.
    bob.SetOwn("DisplayName", "text", name);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->GetPlayer(bob.Id())->DisplayName() == name; }));
    bob.Send(NotifyNewChallengeEvent(network->LocalPlayer()));
    ASSERT_TRUE(Until([&] { return Asking(); }));
    EXPECT_THAT(Question(), testing::HasSubstr("{0}"));
    EXPECT_THAT(Question(), testing::HasSubstr("Bobbi is starting a new challenge"));
    EXPECT_THAT(Question(), testing::Not(testing::HasSubstr("Bobbity")));
    // The first button found stands for the screen's buttons.
    EXPECT_FALSE(WindowID::MpPostSession()->GetWindow()->GetComponentInChildren<PrettyButton>()->Interactable())
        << "the screen's buttons wait for the answer";
    ASSERT_TRUE(AnswerWhenAsked(0));
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpLobby; }));
    // Accepting leads to the lobby within the same room, so the connection must not have been
    // given up on the way.
    EXPECT_TRUE(network->IsConnected());
}

TEST_F(PostSessionTest, PlayingAgainTellsTheOthersOnceAndNeverAsksTheOneWhoPressedIt) {
    Peer& bob = EnterWithBob("EAGAIN");
    player.Wait(0.5f);
    Press("PlayAgain");
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpLobby && bob.Heard<NotifyNewChallengeEvent>(); }));
    // Leaves time for a second message, or for a question raised by the game's own one, to turn
    // up; checked at once, the next two lines could pass too early.
    Frames(10);
    EXPECT_EQ(bob.Count<NotifyNewChallengeEvent>(), 1);
    EXPECT_FALSE(Asking());
}

TEST_F(PostSessionTest, WithoutADecisionInTimeTheOpenQuestionClosesAndEverybodyGoesToTheMenu) {
    Peer& bob = EnterWithBob("ELATE");
    player.Wait(0.5f);
    Press("Menu");
    ASSERT_TRUE(Until([&] { return Asking(); }));
    EXPECT_THAT(Question(), testing::HasSubstr("carry on without you"));

    // Bob leaves meanwhile: that waits for the question. Then time runs out.
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    player.Wait(0.5f);
    // Raises the event of the expired clock directly, so the test does not have to sit through the
    // time allowed for deciding.
    CheckedCast<MpPostSessionWindow>(WindowID::MpPostSession()->GetWindow())->Context()->DispatchDecisionTimeUp();
    // The first question was already on screen, so Asking alone would hold at once. The words tell
    // the new message from the old, and the lost connection shows that the room is left before the
    // notice is answered.
    ASSERT_TRUE(
        Until([&] { return !network->IsConnected() && Asking() && Question().find("in time") != std::string::npos; }));
    ASSERT_TRUE(AnswerWhenAsked(0));
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; }));
}

TEST_F(PostSessionTest, ANoticeThatComesDuringTheQuestionWaitsForItAndTheNewestIsShown) {
    Peer& bob = EnterWithBob("EQUIT");
    Peer& carol = AddPeer('c');
    Enter(carol, "EQUIT", false);
    carol.SetOwn("DisplayName", "text", "Carol");
    // The notice at the end quotes Carol by name, so the game has to know the name before she
    // leaves.
    ASSERT_TRUE(Until([&] {
        const auto carols = network->CurrentLobby()->GetPlayer(carol.Id());
        return carols && carols->DisplayName() == "Carol";
    }));
    player.Wait(0.5f);
    Press("Menu");
    ASSERT_TRUE(Until([&] { return Asking(); }));

    // Bob asks for another game, then Carol goes, both while the question is open: only her going is told, after it.
    bob.Send(NotifyNewChallengeEvent(network->LocalPlayer()));
    // A peer hears his own messages back from the room, so this tells that the room has passed the
    // request on before Carol leaves. That fixes the order of the two notices.
    ASSERT_TRUE(Until([&] { return bob.Heard<NotifyNewChallengeEvent>(); }));
    ASSERT_TRUE(carol.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
    player.Wait(0.5f);
    EXPECT_THAT(Question(), testing::HasSubstr("carry on without you"));
    ASSERT_TRUE(AnswerWhenAsked(1));
    // Waits for the words, as Asking could still be seeing the question that was just answered.
    // Bob's earlier request is not what appears: the later notice has taken its place.
    ASSERT_TRUE(Until([&] { return Asking() && Question().find("apron") != std::string::npos; }));
    EXPECT_THAT(Question(), testing::HasSubstr("Carol hung up their apron"));
}

TEST_F(PostSessionTest, APlayerLeftAloneIsToldSoAndGoesToTheMenu) {
    Peer& bob = HostWithBob("EALONE");
    // Bob goes before the post-session is entered, so the game finds itself alone on arrival.
    // EnterWithBob would not do here, as it returns only with Bob still in the room.
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 1; }));
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    machine->CreateTransition(Current(), GameStates::MpPostSession);
    machine->TransitionTo(GameStates::MpPostSession);
    // The room is left while the notice is still up; the answer after it only leads on to the
    // menu.
    ASSERT_TRUE(Until([&] { return Asking() && !network->IsConnected(); }));
    EXPECT_THAT(Question(), testing::HasSubstr(Localization::Translate("GenericMessage.MpNoPlayersLeft.Message")));
    ASSERT_TRUE(AnswerWhenAsked(0));
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; }));
}

TEST_F(MultiplayerStepTest, TwoPlayersPlayTheLastStepsAndEveryResultReachesBothBeforeTheReveal) {
    Peer& bob = HostWithBob("ESTEP");
    FollowingPeer follower{bob, network};
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    BeginLastSteps(WithoutDistractions, 2);
    const int first = FollowingPeer::StepIndex();
    // BeginLastSteps moves the game alone and sends no order that the follower could obey, so he
    // is put into the first preview by hand. From then on he goes by the host's messages.
    follower.Enter(GameStates::MpPreGame, true);

    Record();
    ASSERT_TRUE(Play(follower, [&] { return Current() == GameStates::MpReveal; }));
    using enum GameStates;
    // Two rounds of mini-game, waiting room and results, joined by the preview of the second step.
    // The first preview was entered before recording began, and MpAllowReconnect is absent because
    // nobody is rejoining.
    EXPECT_EQ(Visited(), (std::vector{MpInGame, MpWaitingRoom, MpPostGame, MpPreGame, MpInGame, MpWaitingRoom,
                                      MpPostGame, MpReveal}));
    ASSERT_TRUE(ReachedPeers({&bob}));
    EXPECT_EQ(bob.Count<MpInGameState::StartGameEvent>(), 2) << "the host starts each mini-game once";

    // Bob's results of both steps are in Ann's copy of his sequence, and hers went out.
    const auto bobs = network->CurrentLobby()->GetPlayer(bob.Id());
    // The two steps left to play are first and the one after it. Parsed data in the sequence
    // proves more than the property alone: the text arrived and was put into the right step.
    for (const int step : {first, first + 1}) {
        EXPECT_TRUE(network->LocalPlayer()->TryGetCustomProperty<std::string>(fmt::format("StepData-{}", step)));
        ASSERT_TRUE(bobs->Sequence());
        EXPECT_TRUE(bobs->Sequence()->GetStep(step)->DataStorage()->HasParsedSerializableData());
    }
    EXPECT_FALSE(Svc::PreGameController()->GetPreGameContext()->GetCurrentMiniGame()) << "the game is over";
}

TEST_F(MultiplayerStepTest, TheCleanUpForgetsThePlayersValuesOnlyWhenTheSessionEnds) {
    HostWithBob("EKEEP");
    // Held directly, since the checks on it come after the room has been left.
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    me->SetDisplayName("Ann");
    // An empty ballot still counts as cast.
    Svc::MultiplayerVoteTracker()->SendVotes({});
    // The ballot has to be seen in the tracker first, or finding none after the clean-up would
    // prove nothing.
    ASSERT_TRUE(Until([&] { return Svc::MultiplayerVoteTracker()->GetVotes().size() == 1; }));
    EXPECT_TRUE(Run(CleanUpUtilities::CleanUpEnumerator(false)));
    EXPECT_FALSE(network->IsConnected());
    EXPECT_EQ(me->DisplayName(), "Ann") << "kept for a rejoin";
    EXPECT_TRUE(Svc::MultiplayerVoteTracker()->GetVotes().empty()) << "no ballot of this game reaches the next";

    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    EXPECT_TRUE(Run(CleanUpUtilities::CleanUpEnumerator(true)));
    EXPECT_EQ(me->DisplayName(), "");
}

TEST_F(MultiplayerStepTest, WhenTheHostDiesBeforeStartingTheMiniGameTheOtherTakesOverAndFinishes) {
    Peer& bob = AddPeer('b');
    // Bob opens the room and the game joins it, which makes him the host; his orders below are
    // sent by hand.
    Enter(bob, "EKILL", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EKILL")).IsSuccess());
    bob.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
    FollowingPeer follower{bob, network};
    BeginLastSteps(WithoutDistractions, 2);
    Record();

    // Bob, the host, moves everybody to the mini-game once Ann is ready, and dies before he starts it.
    follower.Enter(GameStates::MpPreGame, true);
    // Bob hears his own readiness back as well as Ann's, so two messages for this state mean that
    // both are ready.
    ASSERT_TRUE(Until([&] {
        return bob.Count<ReadyStateEvent>([&](const auto& e) { return e.state == GameStates::MpPreGame; }) >= 2;
    }));
    bob.Send(DoTransitionEvent{GameStates::MpInGame});
    // Follow is not called before Bob dies, so his own order, heard back, is not answered a second
    // time.
    follower.Enter(GameStates::MpInGame, false);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpInGame; }));
    // Pins the death to the gap in question: everybody is known to be in the mini-game's state,
    // and no start message has been sent.
    ASSERT_TRUE(Until([&] { return Svc::MultiplayerStateTracker()->AreAllInState(GameStates::MpInGame); }));
    ASSERT_TRUE(bob.client.Disconnect());
    follower.dead = true;

    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsHost(); }));
    ASSERT_TRUE(Play(follower, [&] { return Current() == GameStates::MpReveal; }));
    using enum GameStates;
    // The same eight states as in an undisturbed game: the change of host neither skips a state
    // nor repeats one.
    EXPECT_EQ(Visited(), (std::vector{MpInGame, MpWaitingRoom, MpPostGame, MpPreGame, MpInGame, MpWaitingRoom,
                                      MpPostGame, MpReveal}));
}

TEST_F(MultiplayerStepTest, APlayerWhoDropsMidStepIsWaitedForWhenHeRejoinsAndOnlyUntilHeDropsAgain) {
    // Both rounds share one fixture, so each uses a room code of its own and clears up after
    // itself at the end.
    for (const bool dropsAgain : {false, true}) {
        SCOPED_TRACE(dropsAgain ? "drops again" : "rejoins");
        const std::string code = dropsAgain ? "EDROP" : "EBACK";
        Peer& bob = HostWithBob(code);
        FollowingPeer follower{bob, network};
        BeginLastSteps(WithoutDistractions, 2);
        const int first = FollowingPeer::StepIndex();
        // Bob's device will lose the room in the middle of the mini-game, before it has said that it finished.
        follower.finishesSteps = false;
        follower.Enter(GameStates::MpPreGame, true);
        // Calls Follow itself instead of using Play, because Play would also finish Ann's
        // mini-game, and she must still be in it when Bob drops.
        ASSERT_TRUE(Until([&] {
            follower.Follow();
            return bob.Heard<MpInGameState::StartGameEvent>();
        }));

        // It comes back: the others wait for him.
        ASSERT_TRUE(bob.client.Disconnect());
        // Ann has to notice the loss before he comes back; otherwise the wait for him to be
        // connected could be met by the old connection.
        ASSERT_TRUE(Until([&] { return !network->CurrentLobby()->GetPlayer(bob.Id())->IsConnected(); }));
        Rejoin(bob, code);
        // Let in afresh: he counts once his word that he was admitted has come.
        std::shared_ptr<IPlayer> bobs;
        // The lookup can give nothing for a while, so the result is stored by the same condition
        // that tests it and is used from there on.
        ASSERT_TRUE(Until([&] { return (bobs = network->CurrentLobby()->GetPlayer(bob.Id())) != nullptr; }));
        ASSERT_TRUE(Until([&] { return bobs->IsConnected() && bobs->IsReconnecting(); }));
        // Orders from before the return are passed over, or the peer would answer messages of a
        // stage that is already behind him.
        follower.seen = bob.received.size();
        follower.finishesSteps = true;
        Record();
        if (dropsAgain) {
            ASSERT_TRUE(Play(follower, [&] { return Current() == GameStates::MpAllowReconnect; }));
            ASSERT_TRUE(bob.client.Disconnect());
            follower.dead = true;
            // Unscaled time, so that the measured wait does not depend on the scale of game time.
            const float dropped = Time::UnscaledNow();
            ASSERT_TRUE(Play(follower, [&] { return Current() == GameStates::MpPostGame; }));
            EXPECT_LT(Time::UnscaledNow() - dropped, GlobalConfiguration::Instance()->AllowReconnectTimeout().Seconds())
                << "not only when the wait runs out";
        }
        ASSERT_TRUE(Play(follower, [&] { return Current() == GameStates::MpReveal; }));
        using enum GameStates;
        // Both cases take the same path. The wait for Bob comes once, after the step that he
        // missed; the second step goes straight from the waiting room to its results, whether he
        // plays it or is gone.
        EXPECT_EQ(Visited(), (std::vector{MpWaitingRoom, MpAllowReconnect, MpPostGame, MpPreGame, MpInGame,
                                          MpWaitingRoom, MpPostGame, MpReveal}));
        if (!dropsAgain) {
            EXPECT_TRUE(bob.Heard<ReconnectCurrentIndexEvent>());
            EXPECT_TRUE(bobs->Sequence() &&
                        bobs->Sequence()->GetStep(first)->DataStorage()->HasParsedSerializableData())
                << "his result of the step that he missed reached Ann";
        }
        // The next round starts afresh.
        ASSERT_TRUE(Run(CleanUpUtilities::CleanUpEnumerator(true)));
        // Ends the life of this round's peer, so that Bob can be added anew. The names bob and
        // follower must not be used after this.
        peers.clear();
    }
}

TEST_F(MultiplayerStepTest, ARejoiningPlayerWhoNeverArrivesIsPutOutWhenTheWaitForHimEnds) {
    network->kickGrace = std::chrono::milliseconds(200);
    Peer& bob = HostWithBob("EFROZ");
    FollowingPeer follower{bob, network};
    BeginLastSteps(WithoutDistractions, 2);
    // Bob's device loses the room in the middle of the mini-game, before it has said that it finished.
    follower.finishesSteps = false;
    follower.Enter(GameStates::MpPreGame, true);
    ASSERT_TRUE(Until([&] {
        follower.Follow();
        return bob.Heard<MpInGameState::StartGameEvent>();
    }));
    ASSERT_TRUE(bob.client.Disconnect());
    // Taken while Bob is still listed, and kept: the same object is asked below about his loss,
    // his return and his removal.
    const auto bobs = network->CurrentLobby()->GetPlayer(bob.Id());
    ASSERT_TRUE(Until([&] { return !bobs->IsConnected(); }));
    Rejoin(bob, "EFROZ");
    ASSERT_TRUE(Until([&] { return bobs->IsConnected() && bobs->IsReconnecting(); }));

    // His device stops there: the room waits for him for the allowed time, and then puts him out, so that he holds up
    // no later wait once the room service has let him go.
    bob.frozen = follower.dead = true;
    ASSERT_TRUE(Play(follower, [&] { return Current() == GameStates::MpAllowReconnect; }));
    // Goes to one second before the limit, so a limit of 30 seconds would mean skipping 29. The
    // check after it shows that the wait is not cut short, and the next Play that it does end.
    Skip(GlobalConfiguration::Instance()->AllowReconnectTimeout().Seconds() - 1);
    EXPECT_EQ(Current(), GameStates::MpAllowReconnect) << "a second before the allowed time is up";
    ASSERT_TRUE(Play(follower, [&] { return Current() == GameStates::MpPostGame; }));
    // Checked after the game has moved on, so it was the time running out that ended the wait, and
    // his removal follows separately.
    ASSERT_TRUE(Play(follower, [&] { return !bobs->IsConnected(); })) << "the room service puts him out";
    ASSERT_TRUE(Play(follower, [&] { return Current() == GameStates::MpReveal; }));
    // His state went with his first leave, and he said nothing after he came back.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Failed to remove player (" + bob.Id() + ")")));
}

TEST_F(MultiplayerStepTest, WhenTheHostDiesAsEverybodyHasFinishedTheOtherLeadsOnFromTheWaitingRoom) {
    Peer& bob = AddPeer('b');
    Enter(bob, "EWAIT", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EWAIT")).IsSuccess());
    bob.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
    const std::string ann = network->LocalPlayer()->GetGuid();
    // Makes a condition for Until. The state is copied, as the parameter is gone when the
    // condition runs; bob and ann outlive it and are referred to. The player is compared because
    // Bob hears his own messages too.
    const auto annSaid = [&](GameStates state) {
        return [&bob, &ann, state] {
            return bob.Count<EnterStateEvent>([&](const auto& e) { return e.player == ann && e.state == state; }) > 0;
        };
    };
    BeginLastSteps(WithoutDistractions, 2);
    Record();

    // Bob hosts the step, and both finish it.
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpPreGame});
    bob.Send(ReadyStateEvent{bob.Id(), GameStates::MpPreGame});
    ASSERT_TRUE(Until([&] { return bob.Count<ReadyStateEvent>() >= 2; }));
    bob.Send(DoTransitionEvent{GameStates::MpInGame});
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpInGame});
    ASSERT_TRUE(Until(annSaid(GameStates::MpInGame)));
    bob.Send(MpInGameState::StartGameEvent());
    // Bob is finished as soon as he has started the mini-game, which leaves Ann as the last one to
    // reach the waiting room.
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpWaitingRoom});
    FollowingPeer watcher{bob, network};
    // Play wants a follower, but here Bob's messages are sent by hand. Dead from the start, he
    // answers nothing, and Play only finishes Ann's mini-games.
    watcher.dead = true;
    int closed = 0;
    // Counts closings, so that the wait below would not be met by a window that closed more than
    // once. The counter is captured by reference and has to outlive the test's use of the window.
    WindowID::MpWaitingRoom()->GetWindow()->OnHiddenEvent.Subscribe({Unowned, [&](Ref<Window>) { ++closed; }});
    ASSERT_TRUE(Play(watcher, annSaid(GameStates::MpWaitingRoom)));

    // Everybody is in: Ann closes her waiting room and waits for the host's order, which never comes, as Bob dies.
    ASSERT_TRUE(Until([&] { return closed == 1; }));
    ASSERT_TRUE(HeardItself());
    // Seeing everybody in is not enough for Ann to move on: while Bob is the host, the order is
    // his to give.
    EXPECT_EQ(Current(), GameStates::MpWaitingRoom);
    ASSERT_TRUE(bob.client.Disconnect());
    // Ann, the host now, gives it herself.
    ASSERT_TRUE(Play(watcher, [&] { return Current() == GameStates::MpReveal; }));
    using enum GameStates;
    EXPECT_EQ(Visited(), (std::vector{MpInGame, MpWaitingRoom, MpPostGame, MpPreGame, MpInGame, MpWaitingRoom,
                                      MpPostGame, MpReveal}));
}

TEST_F(MultiplayerStepTest, WhenTheHostDiesWithEverybodyReadyAfterAStepTheOtherLeadsOnToTheNext) {
    Peer& bob = AddPeer('b');
    Enter(bob, "EHEIR", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EHEIR")).IsSuccess());
    bob.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
    const std::string ann = network->LocalPlayer()->GetGuid();
    // The message type is handed over as an empty tag argument, which lets the compiler deduce T;
    // naming it outright in a call to a generic lambda needs a far clumsier form.
    const auto annSaid = [&]<class T>(std::type_identity<T>, GameStates state) {
        return [&bob, &ann, state] {
            return bob.Count<T>([&](const T& e) { return e.player == ann && e.state == state; }) > 0;
        };
    };
    // Looks for Ann's receipt for the given player's result. The id is copied into the condition,
    // since the argument may be a temporary that is gone before Until runs it.
    const auto confirmed = [&](const std::string& syncing) {
        return [&bob, &ann, syncing] {
            return bob.Count<Syncer::SyncReceivedEvent>(
                       [&](const auto& e) { return e.syncingPlayer == syncing && e.receivingPlayer == ann; }) > 0;
        };
    };
    BeginLastSteps(WithoutDistractions, 2);
    Record();

    // Bob hosts the step to its end, Ann playing it.
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpPreGame});
    bob.Send(ReadyStateEvent{bob.Id(), GameStates::MpPreGame});
    ASSERT_TRUE(Until(annSaid(std::type_identity<ReadyStateEvent>(), GameStates::MpPreGame)));
    bob.Send(DoTransitionEvent{GameStates::MpInGame});
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpInGame});
    ASSERT_TRUE(Until(annSaid(std::type_identity<EnterStateEvent>(), GameStates::MpInGame)));
    bob.Send(MpInGameState::StartGameEvent());
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpWaitingRoom});
    FollowingPeer watcher{bob, network};
    watcher.dead = true;
    ASSERT_TRUE(Play(watcher, annSaid(std::type_identity<EnterStateEvent>(), GameStates::MpWaitingRoom)));
    bob.Send(DoTransitionEvent{GameStates::MpPostGame});
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpPostGame});
    ASSERT_TRUE(Until(annSaid(std::type_identity<EnterStateEvent>(), GameStates::MpPostGame)));
    // Read while the game is still on the results of this step, as the index moves on with the
    // next one.
    const int step = FollowingPeer::StepIndex();
    // The host names one player at a time and goes on when the receipts are in. Two players make
    // four: Ann's and Bob's for Ann's result, then Bob's and Ann's for his.
    bob.Send(Syncer::StartSyncEvent{ann});
    ASSERT_TRUE(Until(confirmed(ann)));
    bob.Send(Syncer::SyncReceivedEvent{ann, bob.Id()});
    bob.Send(Syncer::StartSyncEvent{bob.Id()});
    const std::string key = fmt::format("StepData-{}", step);
    // Bob played nothing, so he publishes Ann's text under the same key, after his turn is
    // announced and before he confirms it.
    bob.SetOwn(key, "text", network->LocalPlayer()->TryGetCustomProperty<std::string>(key).value_or(""));
    bob.Send(Syncer::SyncReceivedEvent{bob.Id(), bob.Id()});
    ASSERT_TRUE(Until(confirmed(bob.Id())));
    bob.Send(Syncer::SyncFinishedEvent{});
    bob.Send(ReadyStateEvent{bob.Id(), GameStates::MpPostGame});
    // Ann's readiness is the last thing the host needs before ordering the next step, so the
    // disconnect below falls exactly between the two.
    ASSERT_TRUE(Until(annSaid(std::type_identity<ReadyStateEvent>(), GameStates::MpPostGame)));

    // Everybody is ready, and Bob dies before he gives the order: Ann, the host now, gives it, and plays on alone.
    ASSERT_TRUE(bob.client.Disconnect());
    ASSERT_TRUE(Play(watcher, [&] { return Current() == GameStates::MpReveal; }));
    using enum GameStates;
    EXPECT_EQ(Visited(), (std::vector{MpInGame, MpWaitingRoom, MpPostGame, MpPreGame, MpInGame, MpWaitingRoom,
                                      MpPostGame, MpReveal}));
}

TEST_F(MultiplayerStepTest, AMiniGameEnteredAfterTheRoomWasLostAsksOnceAndGoesWhereTheAnswerSends) {
    HostWithBob("ELOST");
    // One step is enough, as the mini-game is entered but never played.
    BeginLastSteps(WithoutDistractions, 1);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpPreGame; }));
    // The room is lost on the way to the mini-game, as to a device that was frozen meanwhile.
    ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
    // Ordered directly, standing in for the host's order, as there is no room left through which
    // one could come.
    Svc::GameStateMachine()->TransitionTo(GameStates::MpInGame);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpInGame; }));
    ASSERT_TRUE(Until([&] { return WindowID::GenericMessagePopup()->GetWindow()->State() == WindowState::Shown; }));
    player.Wait(0.5f);
    Answer(0);
    EXPECT_TRUE(Until([&] { return Current() == GameStates::MpReconnect; })) << "the answer is obeyed";
}

TEST_F(MultiplayerStepTest, TheRoomLostInThePreviewStopsTheClockOnlyUntilTheAnswerAndTheWayBackRunsOnTime) {
    HostWithBob("ETIME");
    BeginLastSteps(WithoutDistractions, 1);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpPreGame; }));
    // Raises the event alone, without closing the connection: what is tested is how the preview
    // reacts to the news.
    network->Disconnected.Dispatch(SkeinDisconnectReason(RoomTests::CloseCause::ServerClosed));
    ASSERT_TRUE(Until([&] { return WindowID::GenericMessagePopup()->GetWindow()->State() == WindowState::Shown; }));
    EXPECT_EQ(Time::Scale(), 0) << "the preview stands still under the question";
    player.Wait(0.5f);
    Answer(0);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpReconnect; }));
    // Whatever comes next, a preview's wait or a mini-game, runs on game time.
    EXPECT_EQ(Time::Scale(), 1);
}

}
}
