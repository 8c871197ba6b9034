#include "app/reports/LogConsole.h"
#include "devtools/network/NetworkTweaks.h"
#include "devtools/panel/ReflectiveTweakPanel.h"
#include "devtools/panel/TweakPanelDisplayController.h"
#include "engine/platform/Files.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/flow/GameStateMachine.h"
#include "game/ui/windows/WindowService.h"
#include "net/skein/SkeinLagSimulator.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Answers from plain fields, so a test can compare them after the window has written to them. The
// starting values 120, 30 and 5 all differ, so a field wired to the wrong value shows up.
struct FakeLagSimulator : Object, ILagSimulator {
    bool IsEnabled() const override { return enabled; }
    int Lag() const override { return lag; }
    int Jitter() const override { return jitter; }
    int PacketDrop() const override { return drop; }
    void Enable() override { enabled = true; }
    void Disable() override { enabled = false; }
    void SetLag(int value) override { lag = value; }
    void SetJitter(int value) override { jitter = value; }
    void SetPacketDrop(int value) override { drop = value; }

    bool enabled = false;
    int lag = 120, jitter = 30, drop = 5;
};

/// The real game, booted in debug mode.
class DebugGame : public GameTest {
public:
    DebugGame() {
        // The flag goes in after the restart and before the launch, so that the whole boot already
        // runs in debug mode.
        Restart();
        BuildEnvironment::Instance()->SetForceDebugMode(true);
        launch.Start();
        // Any state other than Running ends the wait. GoogleTest's fatal assertions cannot be used
        // in a constructor, so a boot that does not end in time is reported by throwing.
        if (!RunUntil([] { return Initializer::State() != BootState::Running; }, 120)) throw Error("The boot hangs");
        Frames(2);
        controller = TweakPanelDisplayController::Instance();
    }
    ~DebugGame() override { BuildEnvironment::Instance()->SetForceDebugMode(false); }

    /// The labels of a block's buttons.
    std::vector<std::string> Buttons(std::string_view block) const {
        std::vector<std::string> labels;
        const Ref<SceneObject> found = controller->Panel()->Owner()->FindDescendant(block);
        // A block that is not there gives an empty list, so the caller's matcher fails with a
        // readable message and no null reference is followed.
        if (!found) return labels;
        for (const Ref<Button>& button : found->GetComponentsInChildren<Button>())
            labels.push_back(button->GetComponentInChildren<Text>()->GetText());
        return labels;
    }

    Ref<TweakPanelDisplayController> controller;
};

TEST_F(DebugGame, TheRealPanelStandsInForTheStubAndListsTheGamesOwnEntries) {
    ASSERT_TRUE(controller);
    EXPECT_EQ(ServiceLocator::GetInstance<ITweakPanelService>(), Ref<ITweakPanelService>(controller->Panel().Get()));
    controller->OpenTweakPanel();
    Frames(3);
    ASSERT_TRUE(controller->IsOpen());
    // ElementsAre pins the whole list and its order, while Contains, used for other blocks below,
    // leaves room for further entries.
    EXPECT_THAT(Buttons("DeepLinkService"), ElementsAre("Tweak Trigger Join Room"));
    const std::vector<std::string> saves = Buttons("GameController");
    EXPECT_THAT(saves, Contains("Store Session Save"));
    EXPECT_TRUE(std::ranges::any_of(saves, [](const std::string& label) {
        return label.starts_with("Play Mini Game");
    })) << "the start of any mini-game";
    EXPECT_THAT(Buttons("NetworkSystemTweakPanelFunctions"), Contains("Kick random player (except self)"));
    EXPECT_THAT(Buttons("UserService"),
                ElementsAre("Save", "Clear User Data", "Clear Language Override", "Fake Process User Change"));
    EXPECT_THAT(Buttons("DynamicDPI"), Contains("Set Min DPI"));
    for (const char* registered : {"BuildEnvironment", "BuildProperties", "LagSimulationTweaks"})
        EXPECT_TRUE(controller->Panel()->Owner()->FindDescendant(registered)) << registered;

    // The challenge that the next game with others plays, with a button for each and one to draw again.
    const Ref<SceneObject> location = controller->Panel()->Owner()->FindDescendant("LocationProvider");
    ASSERT_TRUE(location);
    const auto multiplayer = std::ranges::find(controller->Panel()->Categories(), "Multiplayer", &TweakCategory::name);
    ASSERT_NE(multiplayer, controller->Panel()->Categories().end());
    EXPECT_THAT(multiplayer->behaviourUIs, Contains(location));
    std::vector<std::string> texts;
    for (const Ref<Text>& text : location->GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
    EXPECT_THAT(texts, Contains("Forced Location Config"));
    const std::vector<std::string> choices = Buttons("LocationProvider");
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front(), "Random");
    EXPECT_THAT(choices, Contains("Mariachi"));
}

TEST_F(DebugGame, TheJoinButtonFollowsALinkToARoomAsFarAsTheConnection) {
    ASSERT_TRUE(
        RunUntil([] { return Svc::GameStateMachine()->CurrentState()->StateType() == GameStates::MainMenu; }, 60));
    controller->OpenTweakPanel();
    Frames(3);
    const Ref<SceneObject> block = controller->Panel()->Owner()->FindDescendant("DeepLinkService");
    ASSERT_TRUE(block);
    // The button's handler is called directly, with no pointer event. No frame passes before the
    // next check, so the handler itself has to make the change to DeepLink.
    block->GetComponentInChildren<Button>()->onClick();
    EXPECT_EQ(Svc::GameStateMachine()->CurrentState()->StateType(), GameStates::DeepLink);
    // Without a server the join stops at connecting, and the player is told why at the menu.
    ASSERT_TRUE(RunUntil([] { return WindowID::MessageBox()->State() == WindowState::Shown; }, 60));
    std::vector<std::string> texts;
    for (const Ref<Text>& text : WindowID::MessageBox()->GetWindow()->Owner()->GetComponentsInChildren<Text>())
        texts.push_back(text->GetText());
    EXPECT_THAT(texts, Contains("Disconnected from Ferrylink because 'TicketRefused'"));
    EXPECT_EQ(Svc::GameStateMachine()->CurrentState()->StateType(), GameStates::MainMenu);
}

TEST_F(DebugGame, TheVoteButtonsSendABallotAndOpenTheVoteScreen) {
    ASSERT_TRUE(
        RunUntil([] { return Svc::GameStateMachine()->CurrentState()->StateType() == GameStates::MainMenu; }, 60));
    controller->OpenTweakPanel();
    Frames(3);
    const Ref<SceneObject> block = controller->Panel()->Owner()->FindDescendant("NetworkSystemTweakPanelFunctions");
    ASSERT_TRUE(block);
    // Tells whether a button with that label was there, after running its handler: the comma makes
    // the return value true whatever onClick gives. A missing button therefore fails at the press,
    // not at some later check.
    const auto press = [&](std::string_view label) {
        for (const Ref<Button>& button : block->GetComponentsInChildren<Button>()) {
            if (button->GetComponentInChildren<Text>()->GetText() == label) return button->onClick(), true;
        }
        return false;
    };
    ASSERT_TRUE(press("Bypass Voting"));
    Frames();
    EXPECT_EQ(Svc::GameStateMachine()->CurrentState()->StateType(), GameStates::MainMenu)
        << "outside the vote the count is refused";
    // Exactly one error is expected, naming the state left and the state refused; the game stays
    // at the menu, where the second button starts.
    EXPECT_THAT(log.Take(LogLevel::Error), ElementsAre("Transition not allowed MainMenu -> MpCountVotes"));
    ASSERT_TRUE(press("Open Voting Window"));
    ASSERT_TRUE(RunUntil([] { return WindowID::MpVote()->State() == WindowState::Shown; }, 30));
}

TEST_F(DebugGame, TheLagWindowShowsAndSetsTheSimulator) {
    // The game's own simulator, if the network system has one, makes way for one that keeps what it is told.
    const Ref<ILagSimulator> own = ServiceLocator::GetInstance<ILagSimulator>();
    if (own) ServiceLocator::RemoveInstance<ILagSimulator>(own.As<Object>());
    const auto simulator = std::make_shared<FakeLagSimulator>();
    // The fake has to be registered before the window is shown, because the fields are expected to
    // open with its 120 and 30.
    ServiceLocator::RegisterInstance<ILagSimulator>(simulator);
    LagSimulationTweaks::Show();
    Frames(30);
    const Ref<Window> window = WindowID::LagSimulation()->GetWindow();
    ASSERT_TRUE(window && window->Owner()->ActiveInHierarchy());
    const Ref<InputField> lag = window->Owner()->FindDescendant("Lag")->GetComponentInChildren<InputField>();
    const Ref<InputField> jitter = window->Owner()->FindDescendant("Jitter")->GetComponentInChildren<InputField>();
    const Ref<Button> enable = window->Owner()->FindDescendant("Enable")->GetComponent<Button>();
    const Ref<Button> disable = window->Owner()->FindDescendant("Disable")->GetComponent<Button>();
    EXPECT_EQ(lag->GetText(), "120");
    EXPECT_EQ(jitter->GetText(), "30");
    // The two buttons mirror the simulator's state: the one that would change nothing cannot be
    // pressed. The fake starts disabled, so only Enable can be.
    EXPECT_TRUE(enable->interactable && !disable->interactable);

    enable->onClick();
    EXPECT_TRUE(simulator->enabled);
    EXPECT_TRUE(!enable->interactable && disable->interactable);

    lag->SetText("250");
    EXPECT_EQ(simulator->lag, 250);
    // Empty text is no number for either field, but the outcomes differ: lag falls to 0, while
    // jitter keeps the 30 it had. Each logs one error, in the order of the edits.
    lag->SetText("");
    EXPECT_EQ(simulator->lag, 0);
    jitter->SetText("");
    EXPECT_EQ(simulator->jitter, 30);
    EXPECT_THAT(TakeErrors(), ElementsAre("Unable to convert lag to an int", "Unable to convert jitter to an int"));

    window->Owner()->FindDescendant("Loss")->GetComponentInChildren<Slider>()->SetValue(12.7f);
    // The drop is a whole number, so 12.7 is cut to 12 and not rounded to 13, while the label
    // beside the slider keeps the fraction.
    EXPECT_EQ(simulator->drop, 12);
    EXPECT_EQ(window->Owner()->FindDescendant("Loss")->Find("Value")->GetComponent<Text>()->GetText(), "12.7");
    ServiceLocator::RemoveInstance<ILagSimulator>(simulator.get());
}

}
}

namespace Corvane::Project {
namespace {

TEST_F(DebugGame, TheConsoleKeepsTheLogAndShowsItOnDemand) {
    EXPECT_FALSE(LogConsole::IsShown());
    // Logged while the console is hidden, to show that it collects lines before it is opened here.
    // Taking the warning out of the test's own record does not take it from the console.
    Log::Warning("The oven is <b>cold</b>");
    TakeWarnings();
    LogConsole::Show();
    Frames();
    ASSERT_TRUE(LogConsole::IsShown());
    const Ref<LogConsole> console = Scenes::FindComponent<LogConsole>();
    ASSERT_TRUE(console);
    EXPECT_THAT(console->Lines(), Contains("warning: The oven is <b>cold</b>"));

    // Its Save writes the log and what its providers give, each into its folder and nowhere else.
    const auto owner = std::make_shared<Object>();
    LogConsole::AddFileProvider(owner.get(), [] {
        // The second name climbs out of the folder. Only its last part counts: "../outside.txt" is
        // written as outside.txt in the save folder, next to recipe.txt.
        return std::vector<LogConsole::File>{{"recipe.txt", "flour"}, {"../outside.txt", "sugar"}};
    });
    console->Owner()->FindDescendant("Save")->GetComponent<Button>()->onClick();
    const auto read = [](const std::string& name) {
        return ReadFile(LogConsole::SaveFolder() / name).value_or("none");
    };
    EXPECT_THAT(read("log.txt"), HasSubstr("warning: The oven is <b>cold</b>"));
    EXPECT_EQ(read("recipe.txt"), "flour");
    EXPECT_EQ(read("outside.txt"), "sugar");
    EXPECT_FALSE(std::filesystem::exists(LogConsole::SaveFolder().parent_path() / "outside.txt"));
    LogConsole::Hide();
    EXPECT_FALSE(LogConsole::IsShown());
}

}
}

namespace Corvane::Project {
namespace {

using ReleaseGame = GameTest;

TEST_F(ReleaseGame, KeepsOnlyTheStandInPanelAndNoConsole) {
    SKIP_IN_DEBUG_BUILD("debug mode makes the panel and the console");
    Boot();
    Frames(2);
    EXPECT_FALSE(TweakPanelDisplayController::Instance());
    // Inactive objects are searched as well, so the panel must be absent and not merely closed.
    EXPECT_FALSE(Scenes::FindComponent<ReflectiveTweakPanel>(Inactive::Include));
    EXPECT_TRUE(ServiceLocator::GetInstance<ITweakPanelService>().As<StubTweakPanel>());
    EXPECT_FALSE(Scenes::FindComponent<LogConsole>(Inactive::Include));
    LogConsole::Show();
    EXPECT_FALSE(LogConsole::IsShown());
}

}
}
