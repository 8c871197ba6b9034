/*
 * Covers the way into a multiplayer room: the form of room codes, the host and join windows, and
 * the lobby's countdown. The window tests share a fixture that opens and closes windows by id and
 * sends key and text input as a player would. What a player has entered lives in the context, so a
 * window can be closed and opened again with the same one. The countdown is tested against a small
 * recorder in place of a real lobby.
 */
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "game/boot/SplashScreen.h"
#include "game/multiplayer/entry/EntryScreens.h"
#include "game/multiplayer/entry/EntryStates.h"
#include "game/multiplayer/lobby/LobbyContext.h"
#include "game/narrative/NarrativeService.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/text/PrettyInputField.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/text/Validators.h"
#include "game/ui/windows/WindowService.h"
#include "tests/support/Finger.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

TEST(RoomCodes, AreTheRegionsLetterAndFourMoreAndALinkGivesItsOwn) {
    // Complete means exactly five capital letters. One too few, one too many, small letters, a
    // digit and empty text all fail.
    for (const auto& [code, complete] : std::vector<std::pair<std::string, bool>>{
             {"EKWJB", true}, {"EKWJ", false}, {"EKWJBA", false}, {"ekwjb", false}, {"EKW1B", false}, {"", false}}) {
        EXPECT_EQ(IsCompleteRoomCode(code), complete) << code;
    }
    EXPECT_EQ(MpHostGameState::MakeRoomCode("E", "abcd"), "EABCD");
    // An empty region adds no letter, so the code is one short and would not count as complete.
    EXPECT_EQ(MpHostGameState::MakeRoomCode("", "abcd"), "ABCD") << "without a region";

    const RoomCodeCharactersValidator validator;
    // Only the value between "room=" and the next "&" is taken, still in small letters. Text that
    // is no link passes through unchanged.
    EXPECT_EQ(validator.Pasted("https://cremio.example/app/joinRoom?room=ekwjb&from=chat"), "ekwjb");
    EXPECT_EQ(validator.Pasted("EKWJB"), "EKWJB");
}

class EntryWindows : public GameTest {
public:
    EntryWindows() {
        launch.withoutMenus = true;
        Boot();
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        // Tavia's first words would take the first tap.
        Svc::Narrative()->ftueMode = FtueMode::NeverShow;
        Seconds(1);
    }

    static Ref<SceneObject> Find(const Ref<WindowID>& id, std::string_view name) {
        return id->GetWindow()->Owner()->FindDescendant(name);
    }
    static bool IsEnabled(const Ref<WindowID>& id, std::string_view name) {
        return Find(id, name)->GetComponent<PrettyButton>()->Interactable();
    }
    void Show(const Ref<WindowID>& id, AnyObject context) {
        Svc::Window()->Open(id, std::move(context));
        // Reports a window that never appears as a failure but lets the test go on.
        EXPECT_TRUE(RunUntil([&] { return id->State() == WindowState::Shown; }));
    }
    void Hide(const Ref<WindowID>& id) {
        Svc::Window()->Close(id);
        EXPECT_TRUE(RunUntil([&] { return id->State() == WindowState::Hidden; }));
    }
    void Type(std::string_view text) {
        // Sends one byte at a time, so it suits plain ASCII text only. Two frames after each
        // letter let the field take it in before the next.
        for (const char letter : text) {
            Input::Send(TextInput{std::string(1, letter)});
            Frames(2);
        }
    }
    void Paste() {
        // Control goes down before V and comes up after it, with frames in between, so that the
        // field sees both keys held together.
        Input::Send(KeyInput{Key::Control, true});
        Input::Send(KeyInput{Key::V, true});
        Frames(2);
        Input::Send(KeyInput{Key::V, false});
        Input::Send(KeyInput{Key::Control, false});
        Frames(2);
    }
};

TEST_F(EntryWindows, TheHostGoesOnOnlyWithACodeAndFindsItAgainAfterTheSettings) {
    const auto host = std::make_shared<MpHostGameContext>();
    host->SetUserInteractionEnabled(true);
    Show(WindowID::MpHostGame(), host);
    EXPECT_FALSE(IsEnabled(WindowID::MpHostGame(), "Host")) << "no code yet";
    EXPECT_TRUE(IsEnabled(WindowID::MpHostGame(), "Back"));

    host->SetRoomCode("EKWJB");
    EXPECT_TRUE(IsEnabled(WindowID::MpHostGame(), "Host"));
    Hide(WindowID::MpHostGame());
    // The same context is handed in again. The code must come from there, since the window was
    // hidden in the meantime.
    Show(WindowID::MpHostGame(), host);
    EXPECT_EQ(Find(WindowID::MpHostGame(), "Letters")->GetComponent<StyledText>()->GetText(), "EKWJB");
    EXPECT_TRUE(IsEnabled(WindowID::MpHostGame(), "Host"));

    // The code is still set, so the buttons are off only because interaction is.
    host->SetUserInteractionEnabled(false);
    EXPECT_FALSE(IsEnabled(WindowID::MpHostGame(), "Host"));
    EXPECT_FALSE(IsEnabled(WindowID::MpHostGame(), "Share"));
}

TEST_F(EntryWindows, TheJoinScreenTakesFiveCapitalsTypedOrFromAPastedLink) {
    const auto join = std::make_shared<MpJoinGameContext>();
    int clicks = 0;
    join->JoinClicked.Subscribe({Unowned, [&] { ++clicks; }});
    Show(WindowID::MpJoinGame(), join);
    join->SetUserInteractability(true);
    const Ref<SceneObject> field = Find(WindowID::MpJoinGame(), "Field");
    // The tap gives the field the focus, without which the typed letters would not reach it.
    Finger(application).Tap(field);
    Frames(5);

    Type("ekw");
    EXPECT_EQ(join->roomCode, "EKW");
    EXPECT_FALSE(IsEnabled(WindowID::MpJoinGame(), "Join"));
    // After "EKW" the j and the b are taken and turned into capitals, while the digit and the dash
    // are dropped. That makes five, so the x no longer fits.
    Type("j1-bx");
    EXPECT_EQ(join->roomCode, "EKWJB") << "capitals only, and five of them";
    EXPECT_TRUE(IsEnabled(WindowID::MpJoinGame(), "Join"));
    join->SetUserInteractability(false);
    EXPECT_FALSE(IsEnabled(WindowID::MpJoinGame(), "Join")) << "while a join runs";
    join->SetUserInteractability(true);

    // Emptied first, as a full field has no room for the pasted code.
    field->GetComponent<PrettyInputField>()->SetText("");
    Clipboard::SetText("https://cremio.example/app/joinRoom?room=fabcd");
    Paste();
    EXPECT_EQ(join->roomCode, "FABCD");
    Finger(application).Tap(Find(WindowID::MpJoinGame(), "Join"));
    // The Join button was disabled and enabled again above, and must still report its click
    // exactly once.
    EXPECT_EQ(clicks, 1);
    Hide(WindowID::MpJoinGame());

    // A code that came with a link is there at once.
    join->initialRoomCode = "EKWJB";
    Show(WindowID::MpJoinGame(), join);
    join->SetUserInteractability(true);
    EXPECT_TRUE(IsEnabled(WindowID::MpJoinGame(), "Join"));
}

/// Counts what a countdown tells its screen.
struct CountDownWatcher : Object, ICountDownContext {
    bool IsUserInteractionEnabled() const override { return interactive; }
    void SetUserInteractionEnabled(bool enabled) override { interactive = enabled; }
    void DispatchCountDownDigit(int digit) override { digits.push_back(digit); }
    void DispatchCountDownCancelled() override {}
    bool interactive = true;
    std::vector<int> digits;
};

TEST_F(EntryWindows, TheLobbyCountsThreeTwoOneOnceAndACancelSaysWhy) {
    CountDownWatcher watcher;
    // The countdown gets a pointer to the watcher, which is declared first and therefore outlives
    // it.
    LobbyCountDown countDown(&watcher);
    int finished = 0;
    countDown.FinishedEvent.Subscribe({Unowned, [&] { ++finished; }});

    countDown.Start();
    // A second start during a run must be ignored. Otherwise digits or the finish would come
    // twice.
    countDown.Start();
    EXPECT_FALSE(watcher.interactive);
    // The digits come a second apart, beginning at once: 3 at 0, 2 at 1 and 1 at 2 seconds. The
    // finish follows at 3, between this check and the one at 3.1.
    Seconds(2.5f);
    EXPECT_EQ(watcher.digits, (std::vector{3, 2, 1}));
    EXPECT_EQ(finished, 0);
    Seconds(0.6f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(countDown.IsRunning());
    EXPECT_FALSE(watcher.interactive) << "the lobby is being left";

    watcher.digits.clear();
    // The same countdown can be started again after it has finished.
    countDown.Start();
    Seconds(1.5f);
    // At 1.5 seconds 3 and 2 have been told. Unlike a finish, a cancel gives the player control
    // again.
    countDown.Cancel(true);
    EXPECT_TRUE(watcher.interactive);
    // The run had only 1.5 seconds left, so a digit or finish that survived the cancel would
    // arrive within this wait.
    Seconds(4);
    EXPECT_EQ(watcher.digits, (std::vector{3, 2})) << "no digit and no finish after the cancel";
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(Svc::Window()->IsOpen(WindowID::GenericMessagePopup()));
    EXPECT_EQ(WindowID::GenericMessagePopup()->GetWindow()->GetComponent<GenericMessagePopup>()->Context()->messageKey,
              "GenericMessage.MpCancelCountdown.Message");
}

}
}
