// Making an avatar in a real room: the three screens by touch, the picture and the name on the player, and the way
// back out.

#include "engine/physics/Collider.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/controls/Slider.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/rewards/SinglePlayerRewardConfig.h"
#include "game/minigames/decorating/avatar/AvatarCreationGame.h"
#include "game/minigames/decorating/avatar/AvatarCreationWindows.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/multiplayer/NetworkedGameState.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/buttons/SlideButton.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/text/PrettyInputField.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/cameras/CremioCameraService.h"
#include "tests/rooms/RoomPeers.h"
#include "tests/support/Finger.h"

namespace Corvane::Project {
namespace {

using namespace RoomTests;

/// Stands in for the lobby, which is not this test's business.
struct WaitingLobby final : NetworkedGameState {};

// Runs the avatar state in a real room while the lobby is a stub, so that reaching MpLobby is just
// a change of state type. The base fixture supplies the network, the application and the waiting
// helpers. A test connects, opens a room, sends the machine to MpCreateAvatar and then polls with
// Screen, since the state changes before its windows are up.
struct AvatarStateTest : NetworkSystemTest {
    Ref<GameStateMachine> machine = Svc::GameStateMachine();
    Finger finger{application};

    AvatarStateTest() {
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        // The stub has to be in place before a test reaches MpLobby. The transition below starts
        // from whatever state the machine is in now, so a later entry from another state needs one
        // of its own.
        machine->ReplaceState<WaitingLobby>(GameStates::MpLobby);
        machine->CreateTransition(machine->CurrentState()->StateType(), GameStates::MpCreateAvatar);
        // The room is entered from the main menu, whose scene the avatar screens first lie over.
        const Routine loading = Routine::Start(LoadScene(SceneConfig::MainMenu()));
        // GoogleTest's fatal assertions return from the function and cannot be used in a
        // constructor, hence EXPECT.
        EXPECT_TRUE(Until([&] { return loading.Ended(); }));
    }

    GameStates Current() const { return machine->CurrentState()->StateType(); }
    // Gives the T on the window of this id, or null while the window is missing, not yet Shown or
    // without a T. Tests assign the result inside an Until condition: each poll overwrites the
    // variable, which holds the shown window once the wait has succeeded.
    template <class T> Ref<T> Screen(const Ref<WindowID>& id) const {
        const Ref<Window> window = Svc::Window()->GetWindow(id);
        return window && window->State() == WindowState::Shown ? window->GetComponent<T>() : nullptr;
    }
    static Vector2 OnScreen(Vector3 world) {
        return Svc::Camera()->MainCamera()->GetCamera()->WorldToScreenPoint(world);
    }

    // A failed ASSERT ends this helper alone, and the calling test runs on. The state is compared
    // without a wait, so the transition must have happened by the time TransitionTo returns;
    // callers wait for the screens themselves.
    void EnterRoom(const std::string& code) {
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        machine->TransitionTo(GameStates::MpCreateAvatar);
        ASSERT_EQ(Current(), GameStates::MpCreateAvatar);
    }
};

}

TEST_F(AvatarStateTest, APlayerPicksDecoratesAndNamesTheirAvatarByTouchAndGoesToTheLobby) {
    EnterRoom("EAVAT");
    Ref<MpSelectAvatarBaseWindow> bases;
    ASSERT_TRUE(Until([&] { return bool(bases = Screen<MpSelectAvatarBaseWindow>(WindowID::MpSelectAvatarBase())); }));
    const auto cards = bases->Owner()->GetComponentsInChildren<AvatarBaseSelectionHandler>();
    // There is one card for each configured base, and at least two are needed, because the test
    // taps the one at index 1.
    ASSERT_EQ(cards.size(), AvatarBaseConfigs::Values()->Items().size());
    const auto confirm = bases->Owner()->FindDescendant("Confirm")->GetComponent<PrettyButton>();
    EXPECT_FALSE(confirm->Interactable());
    finger.Tap(cards[1]->Owner());
    EXPECT_TRUE(confirm->Interactable());
    finger.Tap(confirm->Owner());

    // The loading screen stays until the game has begun.
    Ref<MpCreateAvatarWindow> decorating;
    // Being shown is not enough: another window can still hold the focus, and the taps below are
    // meant for this one.
    ASSERT_TRUE(Until([&] {
        decorating = Screen<MpCreateAvatarWindow>(WindowID::MpCreateAvatar());
        return decorating && Svc::Window()->FocussedWindow() == WindowID::MpCreateAvatar()->GetWindow();
    }));
    // The locator knows the game by its interface; the cast reaches the spawner and the figure,
    // which the test reads directly.
    const auto game = ServiceLocator::GetInstance<IAvatarCreationGame>().As<AvatarCreationGame>();
    ASSERT_TRUE(game && game->IsRunning());
    // This base belongs to the card tapped at index 1, so the expected name depends on the order
    // of the cards.
    EXPECT_EQ(game->AvatarDecorationObject()->DecorationConfig()->Name(), "AvatarMacaron");

    // Through the pages with the arrows, and an item from the last one onto the figure.
    EXPECT_FALSE(decorating->PreviousButton()->Interactable());
    // Counting starts at 1 because n pages lie n - 1 taps apart: with four pages, i runs through
    // 1, 2 and 3, and the third tap shows the last page, where the next arrow is disabled.
    for (size_t i = 1; i < game->Spawner()->Containers().size(); ++i) finger.Tap(decorating->NextButton()->Owner());

    EXPECT_FALSE(decorating->NextButton()->Interactable());
    Seconds(1);
    Ref<DecorationObject> item;
    for (const auto& slot : game->Spawner()->Containers().back()->SpawnPoints()) {
        // Keeps the unlocked item with the lowest z, comparing each dish with the item chosen so
        // far. The choice stays null if the whole page is locked, which the assert after the loop
        // catches.
        if (!slot->IsLocked() && (!item || slot->Owner()->Position().z < item->Owner()->Position().z))
            item = slot->Item();
    }
    ASSERT_TRUE(item);
    // The press aims at the centre of the item's collider, not at its origin, which may lie
    // elsewhere. The drop point is the figure's position raised by 0.35 and moved by 0.3 towards
    // lower z.
    finger.Press(OnScreen(item->GetComponentInChildren<SphereCollider>()->WorldBounds().center));
    finger.MoveTo(OnScreen(game->AvatarDecorationObject()->Owner()->Position() + Vector3(0, 0.35f, -0.3f)), 20);
    finger.Release();
    Seconds(0.5f);
    EXPECT_TRUE(item->IsAttached);

    // No button leads on from decorating. Dragging the slider from its handle to its far end is
    // what brings up the naming window.
    const Ref<Slider> slider = decorating->GetSlideButton()->GetSlider();
    finger.Drag(Finger::On(slider->HandleRect()->Owner()), Finger::On(slider->Owner(), {1.05f, 0.5f}), 12);
    Ref<MpFinaliseAvatarWindow> naming;
    ASSERT_TRUE(Until([&] { return bool(naming = Screen<MpFinaliseAvatarWindow>(WindowID::MpFinaliseAvatar())); }));
    // The picture is already on the player when the naming window shows, before a name has been
    // chosen.
    const Ref<Texture> avatar = network->LocalPlayer()->Avatar();
    ASSERT_TRUE(avatar);
    // Around the figure, the picture that the others get is the cream it is shown on, not black.
    const Color32 corner = avatar->ToImage().At(1, 1);
    // Testing the smallest channel puts all three above 200: a colour of (255, 245, 230) gives 230
    // and passes, while pure yellow gives 0 and fails. The casts print the channels as numbers
    // instead of characters.
    EXPECT_GT(std::min({corner.r, corner.g, corner.b}), 200)
        << int(corner.r) << " " << int(corner.g) << " " << int(corner.b);
    EXPECT_FALSE(naming->ContinueButton()->Interactable());

    // A name made of spaces counts as no name, so continue stays disabled.
    naming->NameInput()->SetText("   ");
    EXPECT_FALSE(naming->ContinueButton()->Interactable());
    naming->NameInput()->SetText(" Annabelle the Magnificent");
    EXPECT_TRUE(naming->ContinueButton()->Interactable());
    finger.Tap(naming->ContinueButton()->Owner());
    // The state can be MpLobby while the loading screen is still up, so the wait covers both.
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpLobby && !Svc::Window()->IsOpen(WindowID::Loading()); }));
    // The name is cut to 16 characters and not trimmed: the leading space, "Annabelle", a space,
    // "the", a space and "M" make 1 + 9 + 1 + 3 + 1 + 1. The session record has to hold the same
    // shortened name.
    EXPECT_EQ(network->LocalPlayer()->DisplayName(), " Annabelle the M");
    EXPECT_EQ(Svc::MultiplayerSessionTracker()->PreviousPlayerDisplayName(), " Annabelle the M");
    // Leaving the state has to take the game out of the locator as well.
    EXPECT_FALSE(ServiceLocator::GetInstance<IAvatarCreationGame>());
}

TEST_F(AvatarStateTest, TheNameKeptFromAnEarlierGameIsOfferedAgainAndJoiningDoesNotWipeIt) {
    // Left in the record by a game more than half an hour ago, which nobody rejoined.
    Preferences::SetString("Cremio.Session.PlayerDisplayName", "Bob the Baker");
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("ENAME")).IsSuccess());
    // As the host's and the joiner's states write the record, while this player has no name yet.
    Svc::MultiplayerSessionTracker()->UpdateSession();
    EXPECT_EQ(Svc::MultiplayerSessionTracker()->PreviousPlayerDisplayName(), "Bob the Baker");
    machine->TransitionTo(GameStates::MpCreateAvatar);
    Ref<MpSelectAvatarBaseWindow> bases;
    ASSERT_TRUE(Until([&] { return bool(bases = Screen<MpSelectAvatarBaseWindow>(WindowID::MpSelectAvatarBase())); }));
    // Taken from the first window and handed to the naming window below, so both work on one
    // context and the decorating screen can be skipped.
    const Held<CreateAvatarContext> context = bases->Context();
    EXPECT_EQ(context->OfferedDisplayName(), "Bob the Baker");

    // The name screen starts with it, and continue takes it as it stands.
    Svc::Window()->Open(WindowID::MpFinaliseAvatar(), context);
    Ref<MpFinaliseAvatarWindow> naming;
    ASSERT_TRUE(Until([&] { return bool(naming = Screen<MpFinaliseAvatarWindow>(WindowID::MpFinaliseAvatar())); }));
    EXPECT_EQ(naming->NameInput()->GetText(), "Bob the Baker");
    EXPECT_TRUE(naming->ContinueButton()->Interactable());
    finger.Tap(naming->ContinueButton()->Owner());
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpLobby; }));
    EXPECT_EQ(network->LocalPlayer()->DisplayName(), "Bob the Baker");
}

// The name has to outlive both the session record and the player's own property. The two asserts
// in the middle prove these empty, so the second offer cannot come from either.
TEST_F(AvatarStateTest, TheNameChosenInAGameThatEndedIsOfferedInTheNext) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EAGAI")).IsSuccess());
    machine->TransitionTo(GameStates::MpCreateAvatar);
    Ref<MpSelectAvatarBaseWindow> bases;
    ASSERT_TRUE(Until([&] { return bool(bases = Screen<MpSelectAvatarBaseWindow>(WindowID::MpSelectAvatarBase())); }));
    // Holds only if no name is left over from an earlier game when the test starts.
    EXPECT_EQ(bases->Context()->OfferedDisplayName(), "");
    // Raising the context's event stands in for the naming screen and is enough to move the state
    // on to the lobby.
    bases->Context()->DispatchDisplayNameSelected("Carol");
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpLobby; }));

    // The game ends: its record goes, and so do the room's values, the player's own name among them.
    Svc::MultiplayerSessionTracker()->EndSession();
    network->ClearPlayerProperties();
    ASSERT_EQ(network->LocalPlayer()->DisplayName(), "");
    ASSERT_EQ(Svc::MultiplayerSessionTracker()->PreviousPlayerDisplayName(), "");

    // The fixture opened the way into MpCreateAvatar from the starting state; the machine now
    // stands in MpLobby.
    machine->CreateTransition(GameStates::MpLobby, GameStates::MpCreateAvatar);
    machine->TransitionTo(GameStates::MpCreateAvatar);
    ASSERT_TRUE(Until([&] { return bool(bases = Screen<MpSelectAvatarBaseWindow>(WindowID::MpSelectAvatarBase())); }));
    EXPECT_EQ(bases->Context()->OfferedDisplayName(), "Carol");
}

TEST_F(AvatarStateTest, ACakesRewardUnlocksItsPrizeOnTheTrayAndTheOthersStayLocked) {
    const auto sombrero = SinglePlayerRewardConfigs::GetEnumTypeByName("MariachiCompletion");
    ASSERT_TRUE(sombrero);
    // The reward is granted before the room is entered, so the user already owns it when the tray
    // is built.
    CurrentUser()->AddSinglePlayerReward(sombrero);
    EnterRoom("EPRIZ");
    Ref<MpSelectAvatarBaseWindow> bases;
    ASSERT_TRUE(Until([&] { return bool(bases = Screen<MpSelectAvatarBaseWindow>(WindowID::MpSelectAvatarBase())); }));
    finger.Tap(bases->Owner()->GetComponentsInChildren<AvatarBaseSelectionHandler>().front()->Owner());
    finger.Tap(bases->Owner()->FindDescendant("Confirm"));
    Ref<AvatarCreationGame> game;
    // The game is missing from the locator until the decorating state has made it, so it is looked
    // up again at each poll and checked for null first.
    ASSERT_TRUE(Until([&] {
        game = ServiceLocator::GetInstance<IAvatarCreationGame>().As<AvatarCreationGame>();
        return game && game->IsRunning() && Screen<MpCreateAvatarWindow>(WindowID::MpCreateAvatar());
    }));

    std::map<std::string, bool> locked;
    for (const auto& page : game->Spawner()->Containers()) {
        for (const auto& slot : page->SpawnPoints()) {
            // Dishes without an item are skipped. Names are the keys, so the size compared below
            // is the number of different items, not of dishes.
            if (slot->ItemConfig()) locked[slot->ItemConfig()->Name()] = slot->IsLocked();
        }
    }
    EXPECT_EQ(locked.size(), AvatarItemConfigs::Values()->Items().size()) << "every item has a dish";
    EXPECT_FALSE(locked.at("Sombrero"));
    EXPECT_TRUE(locked.at("Tiara")) << "the ball has not been baked";
    EXPECT_TRUE(locked.at("Beret"));
    EXPECT_FALSE(locked.at("ChefHat")) << "an item without a reward is always there";
}

TEST_F(AvatarStateTest, GoingBackAsksAndOnlyTheLogoutButtonLeavesTheRoom) {
    EnterRoom("EAVBK");
    Ref<MpSelectAvatarBaseWindow> bases;
    ASSERT_TRUE(Until([&] {
        bases = Screen<MpSelectAvatarBaseWindow>(WindowID::MpSelectAvatarBase());
        // The back button is tapped next, so the window must have the focus as well as be shown.
        return bases && Svc::Window()->FocussedWindow() == bases->Owner()->GetComponent<Window>();
    }));
    const auto back = bases->Owner()->FindDescendant("Back");
    // Taps back, waits for the question and answers with the button at this index: 1 stays in the
    // room and 0 logs out. Its ASSERT returns from the lambda alone, not from the test.
    const auto answer = [&](int button) {
        finger.Tap(back);
        ASSERT_TRUE(Until([&] { return bool(Screen<GenericMessagePopup>(WindowID::GenericMessagePopup())); }));
        const auto buttons = WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<PrettyButton>();
        Seconds(1);
        finger.Tap(buttons.at(button)->Owner());
    };
    answer(1);
    Seconds(2);
    ASSERT_TRUE(Until([&] { return !Svc::Window()->IsOpen(WindowID::GenericMessagePopup()); }));
    // Gives a wrongly started transition some frames to show itself before the state and the
    // connection are checked.
    Frames(10);
    EXPECT_EQ(Current(), GameStates::MpCreateAvatar);
    EXPECT_TRUE(network->IsConnected());

    answer(0);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; }));
    EXPECT_FALSE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession());
    // The main menu is reached before the connection has ended, so this needs a wait of its own.
    // The frames after it leave time for a disconnect message to appear if one were raised.
    ASSERT_TRUE(Until([&] { return !network->IsConnected(); }));
    Frames(10);
    EXPECT_FALSE(Svc::Window()->IsOpen(WindowID::GenericMessagePopup())) << "the player's own leave asks nothing";
}

}

namespace Corvane::Project {

TEST_F(AvatarStateTest, ALostConnectionOffersAWayBackOnlyWithSomebodyToComeBackTo) {
    // Both rounds run on one machine and one network, so each has to end disconnected and with a
    // way back into MpCreateAvatar. Alone in the room, the player gets MpDisconnectNoReconnect;
    // with Bob there, MpDisconnectReconnect.
    for (const bool withBob : {false, true}) {
        const std::string code = withBob ? "EAVLB" : "EAVLA";
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        if (withBob) {
            Enter(AddPeer('f'), code, false);
            ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
        }
        machine->TransitionTo(GameStates::MpCreateAvatar);
        ASSERT_EQ(Current(), GameStates::MpCreateAvatar);
        Frames(5);
        // Raises the signal by hand while the real connection stays up, which is why the round has
        // to disconnect for real at its end.
        network->Disconnected.Dispatch(SkeinDisconnectReason(CloseCause::ServerClosed));
        const std::string expected = withBob ? "MpDisconnectReconnect" : "MpDisconnectNoReconnect";
        ASSERT_TRUE(Until([&] {
            if (!Svc::Window()->IsOpen(WindowID::GenericMessagePopup())) return false;
            const auto popup = WindowID::GenericMessagePopup()->GetWindow()->GetComponent<GenericMessagePopup>();
            // The popup can be open before its context is set, hence the null checks. The added
            // dot makes the match cover the complete message name and not just the beginning of a
            // longer one.
            return popup && popup->Context() && popup->Context()->messageKey.find(expected + ".") != std::string::npos;
        })) << expected;
        Seconds(1);
        // In both variants the last button is the one that leads to the main menu, so the rounds
        // can share this step.
        finger.Tap(
            WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<PrettyButton>().back()->Owner());
        ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; }));
        Ignore(network->DisconnectAsync(), "the next line waits until it has ended");
        ASSERT_TRUE(Until([&] { return !network->IsConnected(); }));
        // The next round starts from MainMenu, for which the fixture made no transition.
        machine->CreateTransition(GameStates::MainMenu, GameStates::MpCreateAvatar);
    }
}

}
