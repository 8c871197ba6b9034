/*
 * Plays the game's flow with simulated touches and keys, from the intro to the post-session and
 * back, and checks the states, windows, saved values and files that result. A Player supplies
 * input and frames; a Road built on it walks towards a wanted state and records the states and
 * mini-games on the way, which the tests compare with what they expect. The records grow for as
 * long as the fixture lives, so a test that cares about one stretch notes their size first or
 * clears them. GameFlow starts with the tutorials off, and the tests about them set the mode back
 * to Default.
 */
#include "app/language/LanguageConfig.h"
#include "app/language/LanguageSwitchingService.h"
#include "app/links/DeepLinkService.h"
#include "app/reports/LogConsole.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/TextProblems.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/flow/screens/challenges/BakingGoalsWindow.h"
#include "game/flow/screens/challenges/ChallengeWidgets.h"
#include "game/flow/states/SettingsStates.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/cakes/CakeConfig.h"
#include "game/minigames/core/configs/MiniGameConfig.h"
#include "game/minigames/core/sequence/MiniGameSequenceSave.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/SessionTools.h"
#include "game/narrative/NarrativeService.h"
#include "game/narrative/box/DialogueUIController.h"
#include "game/ui/language/LanguageButton.h"
#include "game/ui/windows/WindowService.h"
#include "net/OfflineNetworkSystem.h"
#include "net/skein/SkeinNetworkSystem.h"
#include "presentation/audio/AudioService.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/StandardCamera.h"
#include "presentation/snapshots/SnapshotIds.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/StepRunner.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

using enum GameStates;

/// A room that is there until it is left.
struct Room final : ILobby {
    // The room is empty of people: no players, no host and no properties. What counts is that it
    // is the current lobby, and so something that can be left.
    const std::string& Code() const override { return code; }
    Players KnownPlayers() const override { return {}; }
    Players ConnectedPlayers() const override { return {}; }
    std::shared_ptr<IPlayer> Host() const override { return nullptr; }
    std::shared_ptr<IPlayer> GetPlayer(const std::string&) const override { return nullptr; }
    std::any TryGetProperty(const std::string&) const override { return {}; }
    void SetProperty(const std::string&, std::any) override {}
    void Dispose() override {}

    std::string code = "EABCDE";
};

/// Leaving its room loses the connection, which never comes back.
struct FlakyNetwork final : BaseNetworkSystem {
    // Puts the room in place directly, since creating, joining and rejoining are all refused here
    // with NotConnectedError.
    void Enter() { SetCurrentLobby(std::make_shared<Room>()); }

    std::shared_ptr<IPlayer> LocalPlayer() const override { return nullptr; }
    bool IsLocal() const override { return false; }
    bool IsConnected() const override { return connected; }
    // Reports success without touching `connected`. Once LeaveLobbyAsync has cleared that flag,
    // IsConnected stays false however often a connection is attempted.
    Task<Result<>> ConnectAsync() override { co_return Result<>(); }
    Task<Result<>> DisconnectAsync() override { co_return Result<>(); }
    Task<LobbyResult> CreateLobbyAsync(std::string) override { co_return NotConnectedError(); }
    Task<LobbyResult> JoinLobbyAsync(std::string) override { co_return NotConnectedError(); }
    Task<LobbyResult> RejoinLobbyAsync(std::string) override { co_return NotConnectedError(); }
    // The flag drops before the lobby is cleared, so code that runs from within SetCurrentLobby
    // already finds the connection lost.
    Task<Result<>> LeaveLobbyAsync() override {
        connected = false;
        SetCurrentLobby(nullptr);
        co_return Result<>();
    }
    void ClearCache() override {}
    void KickPlayer(const std::shared_ptr<IPlayer>&) override {}
    Ref<Region> GetRegion() const override { return nullptr; }
    void SetRegion(Ref<Region>) override {}
    void ResetRegion() override {}

    bool connected = true;

private:
    Result<> SendMessage(NetworkMessage, bool, const Targets&) override { return NotConnectedError(); }
};

/// The awkward moments of the flow, for a player who has seen the tutorials.
struct GameFlow : GameTest {
    // Booting comes first because the narrative service belongs to the running game.
    GameFlow() : GameTest(Player::FrameTime) {
        Boot();
        Svc::Narrative()->ftueMode = FtueMode::NeverShow;
    }

    static Ref<MiniGameSequenceConfig> Cake() { return FindChallenge("Mariachi"); }
    static Ref<MiniGameBase> Game() { return Svc::GameController()->CurrentMiniGameInstance(); }
    static std::vector<std::string> OpenWindows() {
        std::vector<std::string> names;
        for (const auto& window : Svc::Window()->OpenWindows()) names.push_back(window->ID()->Name());
        return names;
    }

    // Stops as soon as the wanted state is current. The walk goes on from wherever the flow
    // stands, so a test can call it again after a detour such as a replay or a restart.
    void WalkTo(GameStates state) {
        road.Walk(Cake(), [&] { return Road::State() == state; });
    }
    // The second before the key lets a window that has just been asked for open, so that it is the
    // one to receive the key. HammerBackUntil leaves this out on purpose, as it looks for moments
    // when a press comes too early.
    void PressBack() {
        player.Wait(1);
        player.PressKey(Key::Escape);
    }
    /// Returns the states that it went through.
    std::vector<std::string> HammerBackUntil(FunctionRef<bool()> done) {
        // The road's record reaches back to the start, so only the part added from here on is
        // returned. With the intro, the menu and the map recorded, `before` is 3; if the reveal is
        // entered next, the result is that one name.
        const size_t before = road.states.size();
        // `done` is asked before each press, so none is sent once it holds. After 500 presses the
        // loop gives up without failing, and the caller has to check the state or the returned
        // names.
        for (int presses = 0; presses < 500 && !done(); ++presses) player.PressKey(Key::Escape);
        return {road.states.begin() + before, road.states.end()};
    }

    // The road is built on the player, so the player has to be declared first. Both are made
    // before the constructor's body boots the game, and they stay in use when a test boots it
    // again.
    Player player{application};
    Road road{player};
};

/// With frames drawn, and without the driver's cache of programs, as for a new player: a game then draws ahead over
/// many of the loading screen's frames.
struct DrawnGameFlow : GameTest {
    DrawnGameFlow() : GameTest(Player::FrameTime) {
        // The variable and the drawing size are set before Boot, because the driver and the launch
        // read them while starting. The last argument replaces a value that is already there.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        launch.drawnAt = Vector2Int(270, 480);
        Boot();
        Svc::Narrative()->ftueMode = FtueMode::NeverShow;
    }
    // The environment belongs to the whole process, so without this the tests that run afterwards
    // in it would lose the cache as well.
    ~DrawnGameFlow() override { unsetenv("MESA_SHADER_CACHE_DISABLE"); }

    Player player{application};
    Road road{player};
};

TEST_F(DrawnGameFlow, TheLoadingScreenStaysUntilTheGameHasDrawnAhead) {
    int framesDrawingAhead = 0, framesShownBeforeDrawnAhead = 0;
    // The stopping condition doubles as a probe: whenever the walk asks it, it counts the moments
    // when a game exists but has not drawn ahead, and those among them when the loading window was
    // not open.
    road.Walk(FindChallenge("Mariachi"), [&] {
        const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
        if (game && !game->IsDrawnAhead()) {
            ++framesDrawingAhead;
            if (!Svc::Window()->IsOpen(WindowID::Loading())) ++framesShownBeforeDrawnAhead;
        }
        return Road::State() == SpInGame;
    });
    // Guards the next check. If the drawing were over at once there would be nothing to cover, and
    // a count of zero uncovered frames would prove nothing.
    EXPECT_GT(framesDrawingAhead, 2) << "over frames";
    EXPECT_EQ(framesShownBeforeDrawnAhead, 0);
    EXPECT_TRUE(Svc::GameController()->CurrentMiniGameInstance()->IsDrawnAhead());
}

TEST_F(GameFlow, SettingsPagesLeadBackToWhereTheSettingsWereOpened) {
    WalkTo(SpWorldMap);
    road.Click(WindowID::SpWorldMap(), "settingsButton");
    road.Click(WindowID::Settings(), "languageButton");
    // Back leaves the language page for the settings, where the credits button has to be
    // reachable. Closing the credits, in contrast, is expected to lead past the settings to the
    // map.
    PressBack();
    road.Click(WindowID::Settings(), "creditsButton");
    road.Click(WindowID::Credits(), "closeButton");
    player.Wait(1);
    EXPECT_EQ(Road::State(), SpWorldMap);
    // An exact list, so a settings page left open underneath the map's window fails as well.
    EXPECT_THAT(OpenWindows(), testing::ElementsAre("SpWorldMap"));
}

/// The file that a "file://" address names, read back; empty for any other address.
std::string PageAt(const std::string& address) {
    if (!address.starts_with("file:///")) return "";
    std::string path;
    // Index 7 is the last of the three slashes, which keeps the path absolute. An escape is a
    // percent sign and two hexadecimal digits: for "%20" the digits give 32, a space, and `i`
    // moves on by 2 so that they are not copied as text.
    for (size_t i = 7; i < address.size(); ++i) {
        path += address[i] != '%' ? address[i] : char(std::stoi(address.substr(i + 1, 2), nullptr, 16));
        if (address[i] == '%') i += 2;
    }
    // The page has to lie directly in the content folder. Comparing by equivalence lets two
    // spellings of the same folder match.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(path).parent_path(), Folders::Content())) << path;
    return ReadFile(path).value_or("");
}

TEST_F(GameFlow, HelpAndPrivacyOpenThePagesThatCameWithTheGame) {
    std::vector<std::string> opened;
    // Collects the addresses that the platform is asked to open, so the test can count them and
    // read the pages they name.
    Platform::AddressOpened().Subscribe({Unowned, [&](const std::string& address) { opened.push_back(address); }});
    road.Click(WindowID::MainMenu(), "settingsButton");
    road.Click(WindowID::Settings(), "privacyButton");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(PageAt(opened[0]), testing::HasSubstr("<h1>What Cremio keeps</h1>"));

    // Privacy opens its page at once, while help asks first. Back counts as declining, so the
    // count stays at 1 until the question is answered with its first choice.
    road.Click(WindowID::Settings(), "helpButton");
    PressBack();
    player.Wait(1);
    EXPECT_EQ(opened.size(), 1u) << "closing the question opens nothing";
    road.Click(WindowID::Settings(), "helpButton");
    road.AnswerMessage(0);
    player.Wait(1);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_THAT(PageAt(opened[1]), testing::HasSubstr("<h1>Need a hand?</h1>"));
    EXPECT_EQ(Road::State(), Settings);
}

TEST_F(GameFlow, ASupportPageIsAWebAddressOrAFileOfTheContentAndNothingElse) {
    for (const char* web : {"https://cremio.example/help", "http://127.0.0.1:8470/help"})
        EXPECT_EQ(SupportPages::AddressOf(web), web);
    EXPECT_THAT(PageAt(SupportPages::AddressOf("Privacy.html")), testing::HasSubstr("<h1>What Cremio keeps</h1>"));
    for (const char* refused :
         {"../cremio/Privacy.html", "file:///etc/hostname", "/etc/hostname", "Missing.html", "javascript:alert(1)"}) {
        EXPECT_EQ(SupportPages::AddressOf(refused), "") << refused;
    }

    std::vector<std::string> opened;
    Platform::AddressOpened().Subscribe({Unowned, [&](const std::string& address) { opened.push_back(address); }});
    // The same refusal seen from the button's side: a name that climbs out of the content folder
    // opens nothing and logs one error.
    SupportPages::Open("../Privacy.html");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(GameFlow, AVolumeIsHeardWhileSlidingAndSavedOnRelease) {
    road.Click(WindowID::MainMenu(), "settingsButton");
    player.Wait(1);
    const Ref<SceneObject> slider = Road::Control(WindowID::Settings(), "musicSlider");
    // The press lands near the right end and the finger then moves to the middle without letting
    // go, so the volume heard has to follow the drag down to about a half.
    player.Press(Spot::On(slider, {0.9f, 0.5f}));
    player.MoveTo(slider);
    EXPECT_NEAR(Svc::Audio()->MusicVolumeFraction(), 0.5f, 0.05f);
    // The 1 passed in is the value returned when nothing is stored, so reading 1 while a half is
    // heard shows that the drag has not been saved.
    EXPECT_EQ(Preferences::GetFloat(AudioService::MUSIC_VOLUME_KEY, 1), 1);
    player.Release();
    EXPECT_NEAR(Preferences::GetFloat(AudioService::MUSIC_VOLUME_KEY, 1), 0.5f, 0.05f);
}

TEST_F(GameFlow, MultiplayerExplainsItselfAndReturnsToAWorkingMenu) {
    road.Click(WindowID::MainMenu(), "multiplayerButton");
    road.AnswerMessage(0);
    road.AwaitState(MainMenu);
    // Being in the menu state is not enough: the menu has to respond, which walking on to the map
    // shows.
    WalkTo(SpWorldMap);
}

TEST_F(GameFlow, BackIsIgnoredOnceADoorIsOpening) {
    WalkTo(SpWorldMap);
    road.Click(WindowID::SpWorldMap(), "playButton");
    // One name in the list means that the presses did not lead back to the menu, or through any
    // other state, before the door opened.
    EXPECT_THAT(HammerBackUntil([] { return Road::State() != SpWorldMap; }), testing::ElementsAre("SpLocationReveal"));
}

TEST_F(GameFlow, BackPausesOnlyDuringPlayAndCannotUndoAConfirmedRestart) {
    WalkTo(SpInGame);
    // Presses sent before play begins have no effect, so the key is repeated until one of them
    // pauses the game.
    HammerBackUntil([] { return Road::State() == SpPause; });
    EXPECT_EQ(Game()->State(), MiniGameState::Paused);

    road.Click(WindowID::Pause(), "restartButton");
    road.AnswerMessage(0);
    // A Back press that still reached the pause would resume the old game. The record must
    // therefore show no SpInGame between confirming the restart and the new pre-game.
    EXPECT_THAT(HammerBackUntil([] { return Road::State() == SpPreGame; }),
                testing::Not(testing::Contains("SpInGame")));
    EXPECT_EQ(Road::State(), SpPreGame);
}

TEST_F(GameFlow, APopUpOpenedFromThePauseHidesThePausesPanelUntilItGoes) {
    WalkTo(SpInGame);
    road.Click(WindowID::InGame(), "pauseButton");
    player.Wait(0.5f);
    const Ref<SceneObject> panel = WindowID::Pause()->GetWindow()->Owner()->FindDescendant("Panel");
    // A panel without a group has nothing to fade it and counts as fully visible. The group is
    // looked up on each call, so one that is added when the question opens is noticed too.
    const auto seen = [&] {
        const Ref<CanvasGroup> group = panel->GetComponent<CanvasGroup>();
        return group ? group->Alpha() : 1.f;
    };
    EXPECT_EQ(seen(), 1);
    road.Click(WindowID::Pause(), "restartButton");
    player.Wait(0.5f);
    EXPECT_EQ(seen(), 0) << "no edges of it around the question";
    // The second answer declines the restart, so the pause stays and its panel has to come back.
    road.AnswerMessage(1);
    player.Wait(0.5f);
    EXPECT_EQ(Road::State(), SpPause);
    EXPECT_EQ(seen(), 1);
}

TEST_F(GameFlow, LeavingTheIntroWhileItLoadsEndsItsRoutine) {
    // These two checks pin down the moment that matters: the intro's state has begun, but its
    // cinematics have not arrived yet, so its routine is still waiting when the user changes.
    ASSERT_EQ(Road::State(), MainMenuIntro);
    ASSERT_FALSE(ServiceLocator::GetInstance<IMainMenuCinematics>());
    Svc::User()->FakeProcessUserChange();
    road.AnswerMessage(0);
    WalkTo(SpWorldMap);
    // A routine left running would enter the menu a second time once its scene had loaded.
    EXPECT_EQ(std::ranges::count(road.states, "MainMenu"), 1);
}

TEST_F(GameFlow, AChangeOfUserCleansUpFromAnywhere) {
    WalkTo(MainMenu);
    player.Wait(1);
    // Taken after a second at the menu, when its scenes have settled. After each change of user
    // the count must return to this number, which shows that no scene of the abandoned state was
    // left behind.
    const size_t scenesAtMenu = Scenes::All().size();
    for (const GameStates state : {SpLocationReveal, SpChallengeSelect, SpChallengeOutro, SpPreGame, SpInGame, SpPause,
                                   SpPostGame, SpReveal, SpPostSession}) {
        SCOPED_TRACE(EnumName(state));
        // Walking does not lead to the pause, so that case walks to the game and presses its pause
        // button. The other states are reached directly, each time from the menu where the
        // previous round ended.
        WalkTo(state == SpPause ? SpInGame : state);
        if (state == SpPause) road.Click(WindowID::InGame(), "pauseButton");
        Svc::User()->FakeProcessUserChange();
        road.AnswerMessage(0);
        player.Wait(2);
        EXPECT_EQ(Road::State(), MainMenu);
        EXPECT_THAT(OpenWindows(), testing::ElementsAre("MainMenu"));
        EXPECT_EQ(Scenes::All().size(), scenesAtMenu);
        EXPECT_FALSE(Svc::GameController()->CurrentMiniGameSequence());
        // Time has to run at its normal pace again, even when the user changes during a pause.
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST_F(GameFlow, ALaunchLinkSkipsTheIntroAndEndsAtAWorkingMenu) {
    // The fixture has already booted once without an address, so the game is booted again for the
    // launch to find one.
    launch.launchAddress = "cremio://x/play/joinRoom?room=ABCDE";
    Boot();
    // Without a server there is no room service to join through, and the player is told so at the menu.
    player.Await("the message", [] { return WindowID::MessageBox()->State() == WindowState::Shown; });
    EXPECT_EQ(Road::Control(WindowID::MessageBox(), "titleText")->GetComponent<Text>()->GetText(), "Uh oh!");
    road.Click(WindowID::MessageBox(), "closeButton");
    WalkTo(SpWorldMap);
    EXPECT_THAT(road.states, testing::Contains("DeepLink"));
    EXPECT_THAT(road.states, testing::Not(testing::Contains("MainMenuIntro")));
}

TEST_F(GameFlow, TheLinkStateWithoutALinkSaysSoAndShowsTheMultiplayerViewOnTheWayToTheMenu) {
    WalkTo(MainMenu);
    player.Wait(1);
    // Makes sure that no link is left over, or the state would follow it instead of reporting that
    // there is none.
    ASSERT_FALSE(Svc::DeepLink()->CurrentDeepLink());
    Svc::GameStateMachine()->TransitionTo(GameStates::DeepLink);
    player.Await("the link state", [] { return Road::State() == DeepLink; });
    int mpViews = 0;
    std::vector<const MainMenuCinematics*> heard;
    // Called again at each check of the wait below, because the menu's cinematics may appear only
    // while it runs. Those already heard are skipped; a second subscription would count one view
    // twice, and `mpViews` would go from 0 to 2 and miss the 1 that is awaited.
    const auto listen = [&] {
        for (const auto& cinematics : Scenes::FindComponents<MainMenuCinematics>()) {
            if (std::ranges::find(heard, cinematics.Get()) != heard.end()) continue;
            heard.push_back(cinematics.Get());
            cinematics->OnMpCinematicCompleted.Subscribe({Unowned, [&] { ++mpViews; }});
        }
    };
    player.Await("the menu", [&] {
        listen();
        return Road::State() == MainMenu;
    });
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"DeepLink not set in DeepLinkState."});
    player.Await("the multiplayer view", [&] { return mpViews == 1; }, 10);
    player.Await("the loading screen's going", [] { return !Svc::Window()->IsOpen(WindowID::Loading()); });
}

TEST_F(GameFlow, NextOffersTheFollowingCake) {
    road.Bake(Cake());
    road.Click(WindowID::SpPostSession(), "nextButton");
    road.AwaitState(SpChallengeSelect);
    player.Wait(1);
    // The window's selector holds the challenge on offer, so the check is on the cake itself
    // rather than on its title.
    const auto selector = WindowID::SpChallengeSelect()->GetWindow()->GetComponent<ButtonChallengeSelector>();
    EXPECT_EQ(selector->CurrentContext()->Config(), FindChallenge("Mayan"));
    EXPECT_THAT(OpenWindows(), testing::ElementsAre("SpChallengeSelect"));
}

TEST_F(GameFlow, BreakfastInBedBakedCarefullyEarnsEveryHatAndLeadsToParis) {
    road.Bake(FindChallenge("PetitDejeuner"));
    // The record holds the mini-games in the order played, so a step that is missing, repeated or
    // out of place fails.
    EXPECT_THAT(road.miniGames, testing::ElementsAre("ConveyorBeltMixingMiniGame", "StackingCakesMiniGame",
                                                     "ModelingConnectingMiniGame", "AssemblyMiniGame"));
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 3);
    road.Click(WindowID::SpPostSession(), "nextButton");
    road.AwaitState(SpChallengeSelect);
    player.Wait(1);
    const auto selector = WindowID::SpChallengeSelect()->GetWindow()->GetComponent<ButtonChallengeSelector>();
    EXPECT_EQ(selector->CurrentContext()->Config(), FindChallenge("Paris"));
}

TEST_F(GameFlow, TheCocoaTempleIsSharedOutStackedAndDecoratedForItsReward) {
    const auto temple = FindChallenge("Mayan");
    road.Bake(temple);
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 3);
    // The reward is taken from the cake's own configuration, so the check still holds if another
    // prize is chosen for it.
    EXPECT_TRUE(Svc::GameController()->HasEarnedSinglePlayerReward(temple->GetCakeConfig()->CompletionReward()));
}

TEST_F(GameFlow, TheChoicesAfterACakeComeOnceTaviaHasSpokenOfIt) {
    // Stops while the dialogue is still running. Road::Bake, used further down, goes on until the
    // choices can be used and would miss this moment.
    road.Walk(Cake(), [] { return Road::State() == SpPostSession && Svc::Narrative()->IsBusy(); });
    player.Wait(1);
    const auto choices = Road::Control(WindowID::SpPostSession(), "choices")->GetComponent<CanvasGroup>();
    EXPECT_EQ(choices->Alpha(), 0) << "she would stand in front of them";
    // A group with an alpha of 0 can still catch touches, so being unseen and being out of reach
    // are checked separately.
    EXPECT_FALSE(choices->blocksRaycasts);
    // Finishes the walk from here by following the dialogue to its end. The window is the same
    // one, so `choices` still refers to what is on the screen.
    road.Bake(Cake());
    EXPECT_EQ(choices->Alpha(), 1);
    EXPECT_TRUE(choices->blocksRaycasts);
}

TEST_F(GameFlow, SharingCountsOnlyWhenThePictureIsSavedAndNeverOverwritesOne) {
    // Presses share and waits up to three seconds for the reward. It returns whether the reward
    // came, so a failed share takes the full three seconds.
    const auto share = [&] {
        road.Click(WindowID::SpPostSession(), "shareButton");
        return player.WaitUntil(
            [&] { return Svc::GameController()->HasEarnedSinglePlayerReward(Cake()->GetCakeConfig()->ShareReward()); },
            3);
    };
    road.Bake(Cake());
    EXPECT_THAT(TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("dialogue"))));
    const std::filesystem::path pictures = scratch.Path() / "pictures";
    ASSERT_TRUE(WriteFileSafely(pictures / "Image.png", "an earlier cake"));

    // The path runs through Image.png, which is a file, so no folder can be created there and the
    // saving has to fail.
    Folders::SetPictures(pictures / "Image.png" / "no folder");
    EXPECT_FALSE(share());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("Sharing failed")));

    Folders::SetPictures(pictures);
    EXPECT_TRUE(share());
    // The name Image.png is taken, so the new picture goes to "Image 2.png" and the earlier file
    // keeps its contents.
    EXPECT_EQ(ReadFile(pictures / "Image.png").value(), "an earlier cake");
    const std::string saved = ReadFile(pictures / "Image 2.png").value();
    const auto picture = Image::Decode({reinterpret_cast<const uint8_t*>(saved.data()), saved.size()});
    ASSERT_TRUE(picture) << "not a picture";
    const Ref<SnapshotSize> crop = SnapshotSize::ShareCakeResultCropping();
    // The picture has exactly the size of the crop, and the next check wants each pixel opaque, so
    // no part of it was left undrawn or see-through.
    EXPECT_EQ(Vector2Int(picture->Width(), picture->Height()), Vector2Int(crop->width, crop->height));
    EXPECT_TRUE(std::ranges::all_of(picture->Pixels(), [](Color32 pixel) { return pixel.a == 255; }));
    // The player is told where it went.
    const Ref<Window> message = WindowID::GenericMessagePopup()->GetWindow();
    ASSERT_TRUE(player.WaitUntil([&] { return message->State() == WindowState::Shown; }, 3)) << "said nothing";
    std::string said;
    // The texts are joined, so it does not matter which label names the folder and which the file.
    for (const auto& text : message->Owner()->GetComponentsInChildren<Text>()) said += text->GetText() + "\n";
    EXPECT_THAT(said, testing::AllOf(testing::HasSubstr(std::filesystem::absolute(pictures).string()),
                                     testing::HasSubstr("Image 2.png")));
    // What sharing earned comes once that is answered, rather than with its headline over the message.
    player.Wait(1);
    EXPECT_THAT(OpenWindows(), testing::Not(testing::Contains("RewardSequence")));
    road.AnswerMessage(0);

    road.Click(WindowID::RewardSequence(), "closeButton");
    road.Click(WindowID::SpPostSession(), "menuButton");
    WalkTo(SpWorldMap);
}

TEST_F(GameFlow, ATouchOnThePrizeThatSharingEarnsShares) {
    const std::filesystem::path pictures = scratch.Path() / "pictures";
    Folders::SetPictures(pictures);
    road.Bake(Cake());
    const Ref<SceneObject> prize = WindowID::SpPostSession()->GetWindow()->Owner()->FindDescendant("ShareReward");
    ASSERT_TRUE(prize && prize->ActiveInHierarchy());
    player.Click(prize);
    EXPECT_TRUE(player.WaitUntil(
        [&] { return Svc::GameController()->HasEarnedSinglePlayerReward(Cake()->GetCakeConfig()->ShareReward()); }, 3));
    // The folder starts without pictures, so the plain name is free and no number is added.
    EXPECT_TRUE(std::filesystem::exists(pictures / "Image.png"));
}

TEST_F(GameFlow, AFirstTimePlayersRoadAndItsDetoursKeepTheHatsForTheNextBoot) {
    Svc::Narrative()->ftueMode = FtueMode::Default;
    const std::filesystem::path pictures = scratch.Path() / "pictures";
    Folders::SetPictures(pictures);
    road.Bake(Cake());
    const std::vector<std::string> step = {"SpPreGame", "SpInGame", "SpPostGame"};
    std::vector<std::string> expected = {"MainMenuIntro",     "MainMenu",         "SpWorldMap",  "SpLocationReveal",
                                         "SpChallengeSelect", "SpChallengeOutro", "SpPreSession"};
    // A step passes through three states. The seven before the first step, three for each of this
    // cake's five steps and the two at the end make 24, compared in order.
    for (size_t i = 0; i < Cake()->Steps().size(); ++i) expected.insert(expected.end(), step.begin(), step.end());
    expected.insert(expected.end(), {"SpReveal", "SpPostSession"});
    EXPECT_EQ(road.states, expected);
    const int hats = CurrentUser()->ChefHatCount();
    EXPECT_GT(hats, 0);

    // The detours begin: a replay that is restarted from the pause and then quit. Quitting must
    // drop the session and return to the choice of cakes.
    road.Click(WindowID::SpPostSession(), "replayButton");
    WalkTo(SpInGame);
    road.Click(WindowID::InGame(), "pauseButton");
    road.Click(WindowID::Pause(), "restartButton");
    road.AnswerMessage(0);
    road.AwaitState(SpPreGame);
    WalkTo(SpInGame);
    road.Click(WindowID::InGame(), "pauseButton");
    road.Click(WindowID::Pause(), "quitButton");
    road.AnswerMessage(0);
    road.AwaitState(SpChallengeSelect);
    EXPECT_FALSE(Svc::GameController()->CurrentMiniGameSequence());

    road.Click(WindowID::SpChallengeSelect(), "settingsButton");
    road.Click(WindowID::Settings(), "languageButton");
    player.Wait(1);
    for (const auto& button : WindowID::LanguageSelect()->GetWindow()->GetComponentsInChildren<LanguageButton>()) {
        // The button is picked by its language code, so the test does not depend on the order of
        // the list or on how the names are written.
        if (button->Data()->languageConfig->LanguageCode() == "es") player.Click(button->Owner());
    }
    player.Wait(1);
    EXPECT_EQ(Svc::LanguageSwitching()->CurrentLanguageConfig()->LanguageCode(), "es");
    road.Click(WindowID::LanguageSelect(), "closeButton");
    road.AwaitState(SpChallengeSelect);

    road.Bake(Cake());
    road.Click(WindowID::SpPostSession(), "shareButton");
    road.AnswerMessage(0);
    road.Click(WindowID::RewardSequence(), "closeButton");
    EXPECT_TRUE(std::filesystem::exists(pictures / "Image.png"));
    road.Click(WindowID::SpPostSession(), "replayButton");
    road.Bake(Cake());
    // Baking the same cake again earns no hat twice, so the total stays what the first bake gave.
    EXPECT_EQ(CurrentUser()->ChefHatCount(), hats);
    // Three complete bakes of five steps make 15. The replay that was restarted and quit adds
    // nothing to the record.
    EXPECT_THAT(road.miniGames, testing::SizeIs(3 * Cake()->Steps().size()));

    // A second boot in the same home has only what was saved to go by, so the hats, the language
    // and the reward must have been stored before it.
    Boot();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), hats);
    EXPECT_EQ(Svc::LanguageSwitching()->CurrentLanguageConfig()->LanguageCode(), "es");
    EXPECT_TRUE(Svc::GameController()->HasEarnedSinglePlayerReward(Cake()->GetCakeConfig()->ShareReward()));
}

TEST_F(GameFlow, ACakesGoalsAndTheirCountReadInThePlayersLanguage) {
    Svc::LanguageSwitching()->SwitchLanguage(LanguageSwitchingService::GetLanguageConfigFromCode("de"), true);
    WalkTo(SpChallengeSelect);
    player.Wait(1);
    const Ref<SceneObject> button = Road::Control(WindowID::SpChallengeSelect(), "bakingGoalsButton");
    ASSERT_TRUE(button);
    // None of the three goals has been met by this new player. The count is part of the translated
    // label, so both are compared as one text.
    EXPECT_EQ(button->FindDescendant("Label")->GetComponent<Text>()->GetText(), "Backziele 0/3");

    road.Click(WindowID::SpChallengeSelect(), "bakingGoalsButton");
    player.Wait(1);
    const Ref<Window> goals = WindowID::BakingGoals()->GetWindow();
    ASSERT_TRUE(goals);
    std::vector<std::string> rows;
    // A goal's name and description are joined into one row, so a description shown under the
    // wrong name is noticed as well as a wrong order.
    for (const auto& row : goals->Owner()->GetComponentsInChildren<BakingGoalVisualizer>()) {
        rows.push_back(row->Owner()->Find("Name")->GetComponent<Text>()->GetText() + " | " +
                       row->Owner()->Find("Description")->GetComponent<Text>()->GetText());
    }
    EXPECT_THAT(rows, testing::ElementsAre("Streng nach Rezept | Hak jede Zutat aller drei Rezepte ab.",
                                           "Schick für die Fiesta | Bedeck alle drei Etagen mit Creme.",
                                           "Musik, bitte! | Nimm die Gitarre, die Trompete und die Geige."));
    EXPECT_THAT(FindTextProblems(goals->Owner()), testing::IsEmpty());
}

TEST_F(GameFlow, TheWorldMapsTourBeginsAtTheFirstDoorAndLaterTheMapOpensWhereThePlayerWas) {
    const std::vector<Ref<CountryConfig>> countries = CountryConfig::Values()->Items();
    // With a single country the first door would also be the last, and the checks below could not
    // tell them apart.
    ASSERT_GE(countries.size(), 2u);
    Svc::Narrative()->ftueMode = FtueMode::Default;
    // Marked as seen beforehand, so that the map's tour is the tutorial this test deals with.
    DialogueConfig::FTUE::SinglePlayer_CakeSelection()->MarkAsComplete();
    WalkTo(MainMenu);
    // At the last door, where there is no next one to peek behind.
    Svc::WorldMapController()->SelectCountry(countries.back());
    WalkTo(SpWorldMap);
    player.Await("the tour", [] { return Svc::Narrative()->IsBusy(); });
    EXPECT_EQ(Svc::WorldMapController()->SelectedCountry()->Name(), countries.front()->Name());
    // Where the camera stands when it looks at a country's door. Comparing it with the main
    // camera's position shows that the view has moved as well as the selection.
    const auto door = [](const Ref<CountryConfig>& country) {
        return country->CountrySelectCamera()->GetStandardCamera()->Owner()->Position();
    };
    const auto shown = [] { return Svc::Camera()->MainCamera()->GetCamera()->Owner()->Position(); };
    EXPECT_LT(glm::distance(shown(), door(countries.front())), 0.01f) << "the view is still on the last door";
    std::vector<std::string> askedFor;
    // The tour is played frame by frame here rather than by the road, so that its steps can be
    // examined as they come. The dialogue's controller is looked up again in each round because
    // there may be none between steps.
    while (Svc::Narrative()->IsBusy()) {
        const auto tour = Scenes::FindComponent<DialogueUIControllerBase>();
        const auto& step = tour ? tour->CurrentStep() : std::nullopt;
        // The step that leaves just the next button usable is examined once, before FollowDialogue
        // presses it. The entry in `askedFor` shows afterwards that the step came at all.
        if (step && step->inputBlockerID == InputBlockerID::NextButton() && askedFor.empty()) {
            askedFor.push_back("next");
            EXPECT_TRUE(Player::CanReach(Road::Control(WindowID::SpWorldMap(), "nextButton")));
        }
        road.FollowDialogue();
        player.Frame();
    }
    EXPECT_EQ(askedFor, std::vector<std::string>{"next"});
    EXPECT_TRUE(DialogueConfig::FTUE::SinglePlayer_Intro()->IsComplete());

    road.AwaitState(SpChallengeSelect);
    // The selection is moved while the challenge screen is open, so the way back has to open the
    // map at the new door, neither at the first one nor at the one just left.
    Svc::WorldMapController()->SelectCountry(countries.back());
    road.Click(WindowID::SpChallengeSelect(), "backButton");
    road.AwaitState(SpWorldMap);
    player.Wait(1);
    EXPECT_EQ(Svc::WorldMapController()->SelectedCountry()->Name(), countries.back()->Name());
    EXPECT_LT(glm::distance(shown(), door(countries.back())), 0.01f);
    EXPECT_FALSE(Svc::Narrative()->IsBusy());
}

TEST_F(GameFlow, SloppyAndIdlePlayersStillReachTheReveal) {
    for (const PlayStyle style : {PlayStyle::Sloppy, PlayStyle::Idle}) {
        SCOPED_TRACE(int(style));
        player.style = style;
        road.Bake(Cake());
        EXPECT_THAT(road.states, testing::Contains("SpReveal"));
        EXPECT_THAT(road.miniGames,
                    testing::ElementsAre("MixingIngredientsMiniGame", "FondantDecorationMiniGame",
                                         "StackingCakesMiniGame", "AssemblyMiniGame", "FlickingAssemblyMiniGame"));
        // The next style starts from the menu. The mini-games are cleared because the exact list
        // of five would otherwise be compared with ten.
        road.ReturnToMainMenu();
        road.miniGames.clear();
    }
}

TEST_F(GameFlow, AForcedStartOfAGameInNoChallengeEndsWithoutACake) {
    const auto challenges = MiniGameSequenceConfigs::Values()->Items();
    const auto games = MiniGameConfigs::Values()->Items();
    // Looks for the first mini-game that no challenge has as a step. A forced start then has no
    // real challenge to use and has to make up a sequence for it.
    const auto lone = std::ranges::find_if(games, [&](const Ref<MiniGameConfigBase>& game) {
        return std::ranges::none_of(challenges, [&](const auto& each) { return each->GetStepByMiniGameConfig(game); });
    });
    ASSERT_NE(lone, games.end()) << "every mini-game is in a challenge";
    WalkTo(SpWorldMap);
    BuildEnvironment::Instance()->SetForceDebugMode(true);
    Svc::GameController()->Tools().TweakForceStartMiniGame(*lone);
    road.AwaitState(SpPreGame);
    const Ref<MiniGameSequenceConfig> dummy = Svc::GameController()->CurrentMiniGameSequence()->Config();
    ASSERT_FALSE(dummy->HasCakeConfig());
    // The dummy sequence is passed on so that the road goes on with the one that is running. The
    // walk ends when the replay button is there, as that button comes with the post-session's
    // choices.
    road.Walk(dummy, [] {
        return Road::State() == SpPostSession && Road::Control(WindowID::SpPostSession(), "replayButton");
    });
    BuildEnvironment::Instance()->SetForceDebugMode(false);
    player.Wait(1);
    const Ref<SceneObject> prize = WindowID::SpPostSession()->GetWindow()->Owner()->FindDescendant("ShareReward");
    EXPECT_FALSE(prize && prize->ActiveInHierarchy()) << "no cake, no prize";
}

TEST_F(GameFlow, ADevelopersCakeIsBakedToTheEndWithoutAPrizeOrAnError) {
    BuildEnvironment::Instance()->SetForceDebugMode(true);
    const Ref<MiniGameSequenceConfig> practice = FindChallenge("SculptingTest");
    ASSERT_TRUE(practice->DevelopmentOnly());
    // This cake has a configuration but no completion reward, unlike the forced game above, which
    // has no cake at all. The end of the session has to cope with a null reward.
    ASSERT_FALSE(practice->GetCakeConfig()->CompletionReward());
    road.Walk(practice, [] {
        return Road::State() == SpPostSession && Road::Control(WindowID::SpPostSession(), "replayButton");
    });
    BuildEnvironment::Instance()->SetForceDebugMode(false);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(GameFlow, TheConsoleTakesTheRunningChallengesSaveAsAFile) {
    WalkTo(SpWorldMap);
    // Filters the console's files down to the session saves, which are recognised by the start of
    // their name.
    const auto sessions = [] {
        std::vector<LogConsole::File> found;
        for (LogConsole::File& file : LogConsole::CollectFiles())
            if (file.name.starts_with("session_")) found.push_back(std::move(file));
        return found;
    };
    EXPECT_TRUE(sessions().empty()) << "no challenge runs";
    WalkTo(SpInGame);
    const auto files = sessions();
    ASSERT_EQ(files.size(), 1u);
    const DateTime today = DateTime::Now();
    // The curly quotes and the zeros of the time are literal parts of the name. The date alone is
    // filled in, padded with zeros, so month 3 appears as 03.
    EXPECT_EQ(files[0].name, fmt::format("session_Mariachi_{:04}’-‘{:02}’-‘{:02}’T’00’:’00’:’00.txt", today.Year(),
                                         today.Month(), today.Day()));
    MiniGameSequenceSave save;
    // The text has to read back as a save, so the file can be loaded again and is more than a
    // printout.
    ASSERT_TRUE(JsonWrapper::TryFromJson(files[0].text, save));
    EXPECT_NE(files[0].text.find('\n'), std::string::npos) << "indented";
}

TEST_F(GameFlow, ForceStartsWorkInDebugModeOnly) {
    SessionTools& tools = Svc::GameController()->Tools();
    // The second step is used because a sequence begins at step 0; arriving at step 1 shows that
    // the forced start went to the game that was asked for.
    const Ref<MiniGameConfigBase> stacking = Cake()->Steps().at(1).Config();
    // The flow may already stand in a pre-game when this is called, so a state has to be entered
    // after the call before the step is compared. Otherwise the old game could be taken for the
    // new one.
    const auto awaitStep = [&](int step) {
        const size_t before = road.states.size();
        player.Await("the step", [&] {
            return road.states.size() > before && Road::State() == SpPreGame && Game() &&
                   Game()->Step()->StepIndex() == step;
        });
    };
    WalkTo(SpWorldMap);
    // A debug build cannot turn debug mode off, so only a release build sees the refusal.
    if (!BuildEnvironment::IsDebugBuild()) {
        tools.TweakForceStartMiniGame(stacking);
        player.Wait(1);
        EXPECT_EQ(Road::State(), SpWorldMap);
        EXPECT_THAT(TakeWarnings(), testing::Contains("A force start needs debug mode"));
    }

    BuildEnvironment::Instance()->SetForceDebugMode(true);
    tools.TweakForceStartMiniGame(stacking);
    awaitStep(1);
    EXPECT_EQ(Game()->Step()->StepConfig().Config(), stacking);
    // Saved at step 1, then moved away to step 0, so coming back to step 1 can be the work of the
    // loaded save alone.
    const auto save = tools.StoreSessionSave();
    ASSERT_TRUE(save);
    tools.TweakForceStartSequence(Cake());
    awaitStep(0);
    tools.LoadSessionSave(*save);
    awaitStep(1);
    // A sequence that has not been started stands at step -1. Loading such a save must not use -1
    // as an index; it begins the cake at step 0.
    MiniGameSequence unstarted(Cake(), false);
    const MiniGameSequenceSave beforeTheFirstStep(unstarted, nullptr);
    unstarted.Cleanup();
    ASSERT_EQ(beforeTheFirstStep.step, -1);
    tools.LoadSessionSave(beforeTheFirstStep);
    awaitStep(0);
    BuildEnvironment::Instance()->SetForceDebugMode(false);
    WalkTo(SpInGame);
    EXPECT_THAT(OpenWindows(), testing::Not(testing::Contains("SpWorldMap")));
}

TEST_F(GameFlow, ForcingTheCurrentStateNeitherLeavesNorEntersIt) {
    WalkTo(SpWorldMap);
    // Gives the state some age. Entering it again would restart its clock, and the check for more
    // than 0.4 seconds below would fail.
    player.Wait(0.5f);
    BuildEnvironment::Instance()->SetForceDebugMode(true);
    const auto machine = Svc::GameStateMachine();
    const Ref<GameState> map = machine->CurrentState();
    const size_t before = road.states.size();
    machine->ForceTransitionTo(SpWorldMap);
    EXPECT_EQ(machine->CurrentState(), map);
    EXPECT_GT(map->TimeInState(), 0.4f) << "it was entered again";
    EXPECT_EQ(road.states.size(), before);
    // A different state is entered within the call itself, as no frame passes before the check.
    machine->ForceTransitionTo(Credits);
    EXPECT_EQ(Road::State(), Credits) << "another state is still forced in debug mode";
    BuildEnvironment::Instance()->SetForceDebugMode(false);
    EXPECT_THAT(TakeWarnings(), testing::Each(testing::HasSubstr("ForceTransitionTo in runtime")));
}

TEST_F(GameFlow, AChangeOfUserInMidDialogueDropsIt) {
    Svc::Narrative()->ftueMode = FtueMode::Default;
    WalkTo(SpWorldMap);
    player.Await("the tutorial", [] { return Svc::Narrative()->IsBusy(); });
    // Asks for another dialogue while the tutorial is still running, so the change of user has
    // more than the current one to drop.
    Cake()->GetCakeConfig()->Intro()->Trigger();
    Svc::User()->FakeProcessUserChange();
    road.AnswerMessage(0);
    road.AwaitState(MainMenu);
    player.Wait(1);
    EXPECT_FALSE(Svc::Narrative()->IsBusy());
    EXPECT_FALSE(DialogueConfig::FTUE::SinglePlayer_Intro()->IsPlaying());
    // Back at the menu asks a question, and the second answer stays. Both must work again, which
    // they would not if the dropped dialogue still held the input.
    PressBack();
    road.AnswerMessage(1);
    EXPECT_EQ(Road::State(), MainMenu);
    WalkTo(SpLocationReveal);
}

TEST_F(GameFlow, AChangeOfUserGivesUpWaitingForALostConnection) {
    WalkTo(MainMenu);
    // The usual network is removed, and the frames let it go, before the flaky one takes its
    // place. The assertion after it makes sure that the game really uses the replacement.
    Destroy(Scenes::FindComponent<SkeinNetworkSystem>());
    Frames();
    const auto network = SceneObject::Create("Network")->AddComponent<FlakyNetwork>();
    network->Enter();
    ASSERT_EQ(Svc::NetworkSystem(), network);
    Svc::User()->FakeProcessUserChange();
    Seconds(8);
    // After eight seconds the flow is still waiting for a connection that cannot return. The
    // player's answer is what ends the wait, and the menu follows at once.
    EXPECT_EQ(Road::State(), ProcessUserChange);
    road.AnswerMessage(0);
    EXPECT_EQ(Road::State(), MainMenu);
    EXPECT_FALSE(network->CurrentLobby());
}

}
}
