/*
 * Turns one command line into one automated run of the game and an exit code: 0 when it went well,
 * 1 for errors or an exception, 2 with the usage text when no command fits. The commands written
 * here share a pattern: a temporary home, a Playtest on it, a screen size where it matters, then
 * Boot, after which the game's services are driven directly or by touch through the Playtest's
 * player. What went wrong gathers in the Playtest's errors, which the commands read last, for
 * their report and result. Those that show one stage by itself build the contexts and bakers that
 * a room would otherwise supply, and must keep these alive while the game holds plain pointers to
 * them.
 */
#include "app/language/LanguageSwitchingService.h"
#include "app/user/UserService.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "framework/core/json/JsonText.h"
#include "framework/core/json/JsonValue.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/Svc.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/rewards/SinglePlayerRewardConfig.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/cakes/CakeSnapshotter.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/NetworkedGameState.h"
#include "game/multiplayer/challenge/MpChallengeReveal.h"
#include "game/multiplayer/judging/results/MpResults.h"
#include "game/multiplayer/judging/reveal/MpRevealWindow.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/narrative/NarrativeService.h"
#include "net/INetworkSystem.h"
#include "presentation/snapshots/CakeSnapshotCache.h"
#include "presentation/snapshots/SnapshotIds.h"
#include "tests/playtest/Monkey.h"
#include "tests/playtest/Party.h"
#include "tests/playtest/Playtest.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/StepRunner.h"
#include "tests/playtest/WindowTour.h"
#include "tests/playtest/bots/AvatarBot.h"
#include "tests/support/Guest.h"
#include "tests/support/RoomServers.h"
#include "tests/support/SampleScores.h"

#include <sstream>

using namespace Corvane::Project;

namespace {

// Printed to stderr when main matches no command, which includes a command that needs a NAME and
// got none. The dispatch in main is separate, so a new command has to be entered in both places;
// party-member is accepted there but not listed here.
constexpr const char* Usage = R"(playtest list                  the challenges that can be played
playtest play NAME             plays from the splash screen to the end of a challenge, as a new player unless
                               XDG_DATA_HOME is set (its cremio folder then also gives Settings.json), and ends
                               with a line of JSON; --language CODE
playtest step NAME [INDEX]     plays one step of a challenge, or a mini-game config by itself, without the menus;
                               the steps before it are played unseen, or left undone with --earlier skip;
                               --distraction NAME plays it with that distraction; --language CODE
playtest monkey --frames N     acts at random, and ends with a line of JSON
playtest monkeys --seeds N     runs the monkey over seeds 1 to N, --jobs of them at once, and sums up where they got
playtest windows               opens every window and checks its text; --language CODE, --size WxH,
                               --only PREFIX of the windows' names
playtest party --players N     starts the servers and N games, each with its own data, which host and join one room
                               by touch; --mode classic|freeform, --until joined|lobby|started|steps|end, --size WxH; ends
                               with a line of JSON. From three players they vote by touch, except --idle-voter INDEX,
                               who lets the time run out, and --stuck-voter INDEX, whose game freezes at the vote;
                               --photo-fails INDEX, whose avatar photograph fails; --away INDEX, whose game goes to
                               the background for --away-for SECONDS (17) as the second step begins and catches up,
                               or with --away-at lobby as the lobby opens, which waits for its return, or with
                               --away-at play a few seconds into that step's play, which stops under the word;
                               --late-joiner yes, one more game that tries the code once the party has begun;
                               --tie yes, whose voters lay their medals on the next players, so that the top is shared;
                               --again yes, whose host bakes again from the post-session while the others still decide;
                               --challenge NAME, which the host chooses (in free-form, the theme whose challenge it is);
                               in a debug build --distraction NAME, which the host forces on the tweak panel;
                               --clouds N, cloud processes on one store (PostgreSQL's, as CREMIO_TEST_DATABASE
                               names it), through which the players sign in in turn, and --rooms-processes N, among
                               which the room codes' letters are shared out
playtest party --chaos SEED    a party of three to six drawn from the seed, each game in a network namespace of its own
                               behind a slow and lossy link, whose games are killed and started again, sent to the
                               background and frozen on a schedule from the same seed; needs root; --logs FOLDER keeps
                               what each game logged
playtest chaos                 the chaos parties of seeds --first to --last (1 to 30), --jobs at a time (2)
playtest avatar                hosts a room on servers of its own and makes an avatar by touch; --size WxH,
                               --earned REWARD,... for a player who has earned those single-player rewards
playtest challenge NAME        shows a challenge drawn for a game with others, with its country's other cakes and its
                               introduction; --size WxH
playtest reveal NAME           bakes a challenge unseen and shows it on the multiplayer reveal, as three bakers'
                               cakes, tapping reactions; --size WxH
playtest judging NAME          bakes a challenge unseen, lays medals by touch on the vote screen and shows the
                               results, for --players N made-up bakers who all baked that cake, tied at the top
                               with --tie yes; --size WxH
options: --style careful|sloppy|idle|hand  --seed N  --shots FOLDER
)";

// The bool that the commands return becomes the exit code, so true means failure: a boot that
// logged errors gives 1 even though the names were printed.
int List(const Arguments& arguments) {
    // Declared before the Playtest, here and in the other commands, because locals are destroyed
    // in reverse order: the folder has to outlive the game that has its home in it.
    const TemporaryFolder home;
    Playtest test(arguments);
    test.Boot({.home = home.Path(), .withoutMenus = true});
    for (const std::string& name : PlayableChallenges()) fmt::print("{}\n", name);
    return !test.errors.empty();
}

/// The one that `--language` names, English unless it names one.
void UseLanguage(const Arguments& arguments) {
    // Needs a booted game, since the switch goes through a service. An unknown code comes back
    // empty and is turned into an ArgumentError before anything is switched.
    const auto language = LanguageSwitchingService::GetLanguageConfigFromCode(arguments.Option("language", "en"));
    if (!language) throw ArgumentError("There is no such language");
    Svc::LanguageSwitching()->SwitchLanguage(language, true);
}

// Takes a range whose elements convert to a JsonValue. A vector keeps its order, while a std::set
// comes out sorted and without repeats.
JsonValue::Array ListOf(const auto& texts) {
    return {texts.begin(), texts.end()};
}

// Bakes one challenge by way of the menus and reports on it. The road, the test and the hash are
// declared outside the guarded part, so that the report can tell how far the game got.
int Play(const Arguments& arguments) {
    const TemporaryFolder home;
    GameLaunch launch{.home = home.Path()};
    // A variable that is set but empty counts as unset, and the game then keeps to the temporary
    // home. With XDG_DATA_HOME=/data the folder is /data/cremio, and the settings are read from
    // /data/cremio/Settings.json before Boot receives them.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        launch.folder = std::filesystem::path(data) / "cremio";
        launch.settings.Load(*launch.folder / "Settings.json");
    }

    Playtest test(arguments);
    Road road(test.player);
    std::string resultHash;
    Log::Guarded("the playtest", [&] {
        test.Boot(launch);
        UseLanguage(arguments);
        // main calls Play only when there are at least two words, so at(1) finds the name.
        road.Bake(FindChallenge(arguments.words.at(1)));
        // Read straight after the bake, while the sequence is still the current one. If anything
        // earlier in this block throws, the hash stays empty in the report.
        resultHash = HashOfResults(*Svc::GameController()->CurrentMiniGameSequence());
    });

    // The service or the user may be missing when the boot did not get far, and the hats are then
    // reported as 0 instead of the report itself failing.
    const Ref<User> user = Svc::User() ? Svc::User()->CurrentUser() : nullptr;
    const JsonValue::Object report{{"ok", test.errors.empty()},           {"states", ListOf(road.states)},
                                   {"miniGames", ListOf(road.miniGames)}, {"hats", user ? user->ChefHatCount() : 0},
                                   {"errors", ListOf(test.errors)},       {"resultHash", resultHash}};
    fmt::print("{}\n", PrintJson(report));
    return !test.errors.empty();
}

// Fails for either of two reasons: errors noted by the Playtest, or a message from Monkey::Run,
// which returns an empty string when it got through its frames. The message goes to stderr, so
// that stdout holds the JSON.
int RunMonkey(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    // Shared with the monkey, which watches road.states to tell whether it is getting anywhere;
    // the same list is summed up below.
    Road road(test.player);
    test.Boot({.home = home.Path()});
    Monkey monkey(test, road);
    const std::string stuck = monkey.Run(std::stoi(arguments.Option("frames", "50000")));
    if (!stuck.empty()) fmt::print(stderr, "{}\n", stuck);

    // A random run can pass through one state many times, so the report gives each once, in sorted
    // order, where Play gives the list as it was recorded.
    const std::set<std::string> seen(road.states.begin(), road.states.end());
    const bool ok = test.errors.empty() && stuck.empty();
    JsonValue::Object reached;
    // An empty list does not mean that the challenge was begun: the monkey also makes an entry
    // when it merely looks up whether a challenge has been baked.
    for (const auto& [challenge, miniGames] : monkey.reached) reached.push_back({challenge, ListOf(miniGames)});
    const JsonValue::Object report{{"ok", ok},
                                   {"states", ListOf(seen)},
                                   {"errors", ListOf(test.errors)},
                                   {"stuck", !stuck.empty()},
                                   {"reached", std::move(reached)},
                                   {"relaunches", monkey.relaunches}};
    fmt::print("{}\n", PrintJson(report));
    return !ok;
}

// INDEX counts from 0 and is 0 when left out. With INDEX 2 the loop deals with steps 0 and 1, and
// the Play after it is step 2, the one that is photographed.
int Step(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    test.Boot({.home = home.Path(), .withoutMenus = true});
    UseLanguage(arguments);
    const Ref<MiniGameSequenceConfig> challenge = FindChallenge(arguments.words.at(1));
    StepRunner steps(test.player);
    steps.Begin(challenge);

    // Taking the folder away keeps the earlier steps from being photographed; it is put back just
    // before the step that was asked for.
    const std::filesystem::path shotFolder = std::exchange(test.player.shotFolder, {});
    for (int left = arguments.words.size() > 2 ? std::stoi(arguments.words[2]) : 0; left > 0; --left)
        arguments.Option("earlier") == "skip" ? steps.Skip() : steps.Play();
    test.player.shotFolder = shotFolder;
    // Set after the earlier steps, so that the distraction touches the chosen step alone.
    if (const std::string name = arguments.Option("distraction"); !name.empty())
        steps.distraction = FindDistraction(name);
    steps.Play();

    // The goals are shown for information: an unmet one prints an empty box but leaves the exit
    // code as it is, which depends on the errors.
    for (const Ref<BakingGoalConfig>& goal : challenge->GetBakingGoalConfigs())
        fmt::print("[{}] {}\n", Svc::GameController()->IsBakingGoalCompleted(goal) ? 'x' : ' ',
                   goal->Title().Translated());
    fmt::print("{} errors\n", test.errors.size());
    return !test.errors.empty();
}

// Unlike the commands that only count errors, this one also fails when the tour returns problems,
// even if the game itself logged nothing.
int Windows(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    Vector2Int window;
    // Both numbers have to be read, each of at most four digits. "540" gives one number and is
    // refused; so is "12345x960", where 1234 is read and a 5 stands where the x should be.
    if (std::sscanf(arguments.Option("size", "540x960").c_str(), "%4dx%4d", &window.x, &window.y) != 2)
        throw ArgumentError("A size looks like 540x960");
    // Set before Boot, here and in the other commands with a size, so that the game starts on this
    // screen and is not resized after its start.
    Screen::SetSize(Screen::FitInto(window).Size());
    test.Boot({.home = home.Path(), .withoutMenus = true});

    UseLanguage(arguments);

    WindowTour tour(test.player);
    tour.only = arguments.Option("only", "");
    const std::vector<std::string> problems = tour.Run();
    for (const std::string& problem : problems) fmt::print("{}\n", problem);
    fmt::print("{} problems, {} errors\n", problems.size(), test.errors.size());
    return !problems.empty() || !test.errors.empty();
}

/// Stands in for the lobby, where this command ends.
struct ArrivedInLobby final : NetworkedGameState {};

// Runs the real avatar screens against servers started for this run, and succeeds only if the
// player ends up with a picture and no errors were noted.
int Avatar(const Arguments& arguments) {
    const TemporaryFolder home;
    // Declared before the Playtest so that the game is torn down first and the servers it talks to
    // stop after it.
    const Corvane::Testing::RoomServers servers;
    Playtest test(arguments);
    // The room service answers in real time, whatever the game's clock says.
    test.player.keepsRealTime = true;
    Vector2Int window;
    if (std::sscanf(arguments.Option("size", "540x960").c_str(), "%4dx%4d", &window.x, &window.y) != 2)
        throw ArgumentError("A size looks like 540x960");
    Screen::SetSize(Screen::FitInto(window).Size());
    GameLaunch launch{.home = home.Path()};
    // The addresses travel in the launch settings and so have to be filled in before Boot is given
    // them.
    launch.settings.server = servers.CloudAddress();
    launch.settings.roomServer = servers.RoomsAddress();
    test.Boot(launch);
    // Splits the list at the commas: "A,B" gives A and B, and an empty option runs the loop no
    // times. This comes after Boot, which provides the user to whom the rewards are added.
    std::stringstream earned(arguments.Option("earned"));
    for (std::string name; std::getline(earned, name, ',');) {
        const auto reward = SinglePlayerRewardConfigs::GetEnumTypeByName(name);
        if (!reward) throw ArgumentError("There is no such reward");
        Svc::User()->CurrentUser()->AddSinglePlayerReward(reward);
    }
    Road road(test.player);
    // The transition added further down starts from the main menu, so the state machine has to be
    // standing there first.
    road.ReturnToMainMenu();

    // Hosting is another screen's business: this goes straight into a new room.
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    auto connect = network->ConnectAsync();
    test.player.Await("the room service", [&] { return connect.IsCompleted(); }, 60);
    auto room = network->CreateLobbyAsync("EAVTR");
    // A completed call is not enough: the network must also have a current lobby, since the player
    // whose avatar is made is read from it afterwards.
    test.player.Await("the room", [&] { return room.IsCompleted() && network->CurrentLobby(); }, 60);
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    try {
        machine->AddState<ArrivedInLobby>(GameStates::MpLobby);
    } catch (const ArgumentError&) {
        // The lobby has a state of its own.
    }
    // Adds a direct way from the main menu into avatar creation, which TransitionTo then takes.
    // What follows is played by touch.
    machine->CreateTransition(GameStates::MainMenu, GameStates::MpCreateAvatar);
    machine->TransitionTo(GameStates::MpCreateAvatar);

    PlayAvatarCreation(test.player, arguments.Option("name", "Tavia"));
    test.player.Await("the lobby", [&] { return machine->CurrentState()->StateType() == GameStates::MpLobby; }, 60);
    test.player.Wait(1);
    test.player.Shot("avatar-lobby");
    const auto player = network->LocalPlayer();
    fmt::print("{} with {} picture, {} errors\n", player->DisplayName(), player->Avatar() ? "a" : "no",
               test.errors.size());
    return !test.errors.empty() || !player->Avatar();
}

// Each scene is waited for before the next is begun. The country is taken by value because a
// coroutine keeps its own copy of such a parameter, while a reference could outlive what it refers
// to.
Steps LoadChallengeScenes(Ref<CountryConfig> country) {
    co_yield LoadScene(SceneConfig::MpChallengeReveal());
    co_yield Svc::Scene()->LoadScene(*country);
}

/// What the challenge reveal state does, without the room.
int Challenge(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    Vector2Int window;
    if (std::sscanf(arguments.Option("size", "540x960").c_str(), "%4dx%4d", &window.x, &window.y) != 2)
        throw ArgumentError("A size looks like 540x960");
    Screen::SetSize(Screen::FitInto(window).Size());
    test.Boot({.home = home.Path(), .withoutMenus = true});
    // The menus that would follow the splash screen are not started here, so it is hidden by hand;
    // Instance may be null, which is why it is tested.
    if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->Hide();
    Player& player = test.player;

    const Ref<MiniGameSequenceConfig> drawn = FindChallenge(arguments.words.at(1));
    const Ref<CountryConfig> country = drawn->GetCountryConfig();
    std::vector<Ref<MiniGameSequenceConfig>> configs = country->GetMiniGameSequenceConfigs();
    // Brings the drawn challenge to the front and leaves the rest in order: from A, B, C with B
    // drawn comes B, A, C. The context is thus given the drawn one first.
    std::ranges::stable_partition(configs, [&](const auto& config) { return config == drawn; });
    const auto context = std::make_shared<MpChallengeRevealContext>(configs, country);
    // The locator gets a plain pointer, so the shared pointer above has to live until
    // RemoveInstance is called at the end.
    ServiceLocator::RegisterInstance<MpChallengeRevealContext>(context.get());
    bool finished = false;
    // Both handlers are in place before the animation is started, so neither event can be missed.
    // The first opens the window when the animation calls for it; the second ends the tapping loop
    // below.
    context->ShowUi.Subscribe(
        {Unowned,
         [&] { Svc::Window()->Open(WindowID::MpChallengeReveal(), Held<MpChallengeRevealContext>(context)); }});
    context->FinishShowingUi.Subscribe({Unowned, [&] { finished = true; }});

    const Routine loading = Routine::Start(LoadChallengeScenes(country));
    player.Await("the challenge's scenes", [&] { return loading.Ended(); });
    context->DispatchStartRevealAnimation();
    player.Wait(3.2f);
    player.Shot("challenge");
    // Taps the middle of the screen to move the introduction on, with a wait before each tap,
    // until the context reports the end. After 30 taps it gives up, and the command prints "not
    // finished" and fails.
    for (int tap = 0; tap < 30 && !finished; ++tap) {
        player.Wait(1);
        // Taken before the first tap, so that the introduction is caught before a touch has moved
        // it on.
        if (tap == 0) player.Shot("challenge-introduction");
        player.Tap(Spot::OnScreen({0.5f, 0.5f}));
    }
    // Taken out before the context is destroyed, or the locator would be left with a pointer to a
    // dead object.
    ServiceLocator::RemoveInstance<MpChallengeRevealContext>(context.get());
    fmt::print("{}, {} errors\n", finished ? "finished" : "not finished", test.errors.size());
    return !finished || !test.errors.empty();
}

Steps LoadRevealScenes() {
    co_yield LoadScene(SceneConfig::MpReveal());
    co_yield LoadScene(SceneConfig::RevealSet());
}

/// Boots the game without its menus on a screen of `--size`, and bakes the challenge named first without photographing
/// it, so that its cake is there to be shown.
Ref<MiniGameSequenceConfig> BootAndBakeUnseen(const Arguments& arguments, Playtest& test,
                                              const std::filesystem::path& home) {
    Vector2Int window;
    if (std::sscanf(arguments.Option("size", "540x960").c_str(), "%4dx%4d", &window.x, &window.y) != 2)
        throw ArgumentError("A size looks like 540x960");
    Screen::SetSize(Screen::FitInto(window).Size());
    test.Boot({.home = home, .withoutMenus = true});
    Player& player = test.player;
    // With no folder the steps leave no pictures. The folder is put back below, so that the
    // caller's own shots are saved.
    const std::filesystem::path shotFolder = std::exchange(player.shotFolder, {});
    StepRunner steps(player);
    const Ref<MiniGameSequenceConfig> challenge = FindChallenge(arguments.words.at(1));
    steps.Begin(challenge);
    // One Play for each step leaves a finished sequence with the game controller, from which
    // Reveal and Judging then take the cake for their bakers.
    for (std::size_t i = 0; i < challenge->Steps().size(); ++i) steps.Play();
    player.shotFolder = shotFolder;
    if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->Hide();
    return challenge;
}

/// What the reveal state does with the hub, for bakers who are only names.
int Reveal(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    const Ref<MiniGameSequenceConfig> challenge = BootAndBakeUnseen(arguments, test, home.Path());
    Player& player = test.player;

    const Routine loading = Routine::Start(LoadRevealScenes());
    player.Await("the reveal's scenes", [&] { return loading.Ended(); });
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    // Counts the ends of the intro and of the reveals together: 1 after the intro, then 2, 3 and 4
    // after the three cakes. The loop below waits for it to grow.
    int ended = 0;
    // Subscribed before the intro is started, so that its end is counted however soon it comes.
    context->IntroEnded.Subscribe({Unowned, [&] { ++ended; }});
    context->RevealEnded.Subscribe({Unowned, [&] { ++ended; }});
    context->DispatchInstantiateResultPreview(challenge);
    context->DispatchIntroStarted();
    player.Await("the intro", [&] { return ended == 1; });
    Svc::Window()->Open(WindowID::MpReveal(), Held<RevealContext>(context));
    player.Wait(0.5f);

    std::vector<std::shared_ptr<Guest>> guests;
    for (const char* name : {"Tavia", "Bartholomew", "Ayşe"}) {
        guests.push_back(std::make_shared<Guest>(name));
        // The guests share the one sequence that was baked, so the same cake is shown under three
        // names.
        guests.back()->sequence = Svc::GameController()->CurrentMiniGameSequence();
    }
    // The window was opened above; its component can be fetched only once there is a window.
    const auto screen = WindowID::MpReveal()->GetWindow()->GetComponent<MpRevealWindow>();
    for (const auto& guest : guests) {
        // For each baker the cake comes first, then the player, then the start of the reveal. The
        // context receives a plain pointer to the guest, which the guests vector keeps alive to
        // the end of the command.
        context->DispatchInstantiateCake(guest->sequence);
        context->DispatchSetupPlayer(guest.get());
        context->DispatchRevealStarted();
        player.Wait(2.4f);
        // Taps each reaction once while the reveal is still running.
        for (const auto& button : screen->List()->Items()) {
            player.Tap(button->Owner());
            player.Wait(0.15f);
        }
        player.Shot(fmt::format("reveal-{}", guest->name));
        // Read after the taps and the shot, so that the wait is for the end of this cake's reveal:
        // for the first guest, from 1 to 2.
        const int before = ended;
        player.Await("the next cake", [&] { return ended > before; });
    }
    fmt::print("{} cakes shown, {} errors\n", guests.size(), test.errors.size());
    return !test.errors.empty();
}

Steps LoadResultsScenes() {
    co_yield LoadScene(SceneConfig::MpResults());
    co_yield LoadScene(SceneConfig::RevealSet());
}

/// Photographs each baker's cake in the reveal's set, as the room does after the reveal, for the vote's cards.
Steps PhotographCakes(std::vector<std::shared_ptr<IPlayer>> bakers) {
    co_yield LoadScene(SceneConfig::MpReveal());
    co_yield LoadScene(SceneConfig::RevealSet());
    Svc::Reveal()->Context()->DispatchSnapshottingStarted();
    // Fog is a setting of the whole renderer. It is off for the frames in which the pictures are
    // taken, and the old density is put back after the loop.
    const float fog = std::exchange(Graphics::Settings().fogDensity, 0.0f);
    const Ref<CakeSnapshotter> snapshotter = ServiceLocator::GetInstance<CakeSnapshotter>();
    // Lets a frame pass between the changes above and the first picture.
    co_yield NextFrame;
    for (const std::shared_ptr<IPlayer>& baker : bakers) {
        auto picture = snapshotter->Snapshot(baker.get(), SnapshotSize::SquareLarge());
        co_yield picture;
        // A failed picture is logged and the loop goes on, so the other bakers still get theirs.
        if (picture.IsSuccess())
            CakeSnapshotCache::Add(baker.get(), picture.Result());
        else
            Log::Error("No picture of {}'s cake: {}", baker->DisplayName(), MessageOf(picture.Exception()));
    }
    // Reached after failed pictures too, since failure is handled inside the loop and does not
    // leave it.
    Graphics::Settings().fogDensity = fog;
    // Unloaded in the opposite order to the loading. The results load the reveal's set again for
    // themselves.
    co_yield UnloadScene(SceneConfig::RevealSet());
    co_yield UnloadScene(SceneConfig::MpReveal());
}

/// The vote and the results, as a room of bakers who all baked one cake would see them, without the room.
int Judging(const Arguments& arguments) {
    const int count = std::stoi(arguments.Option("players", "3"));
    // Checked before the game is booted, so that a wrong number is refused at once. The upper
    // bound matches the six names below.
    if (count < 1 || count > 6) throw ArgumentError("A room holds one to six bakers");
    const TemporaryFolder home;
    Playtest test(arguments);
    BootAndBakeUnseen(arguments, test, home.Path());
    Player& player = test.player;

    std::vector<std::shared_ptr<IPlayer>> bakers;
    for (const char* name : {"Tavia", "Bartholomew", "Ayşe", "Dev", "Chloé", "Wolfgang"}) {
        // The names are used in order up to the count, so the default of 3 gives the first three.
        if (int(bakers.size()) == count) break;
        const auto guest = std::make_shared<Guest>(name);
        guest->sequence = Svc::GameController()->CurrentMiniGameSequence();
        bakers.push_back(guest);
    }

    // The pictures have to be in the cache before the vote window opens, since its cards show
    // them.
    const Routine photographing = Routine::Start(PhotographCakes(bakers));
    player.Await("the cakes' pictures", [&] { return photographing.Ended(); });

    const auto vote = std::make_shared<VoteContext>();
    Svc::Window()->Open(WindowID::MpVote(), Held<VoteContext>(vote));
    // The ballot is started on a window that has finished opening; the component is fetched after
    // that as well.
    player.Await("the vote", [] { return WindowID::MpVote()->GetWindow()->State() == WindowState::Shown; });
    const auto screen = WindowID::MpVote()->GetWindow()->GetComponent<MpVoteWindow>();
    // The first baker is the one who votes and is left out of the ballot: of three bakers, the
    // second and third are up for a vote.
    screen->StartBallot({bakers.begin() + 1, bakers.end()});
    // Tavia's word, typed out; outside a room it would stay, so it is let go once photographed.
    player.Wait(1.4f);
    player.Shot("vote-narrator");
    Svc::Narrative()->Abort();
    player.Wait(0.5f);
    // Looked up after the ballot has started, which is what gives the window its players.
    const auto cards = screen->GetComponentsInChildren<VotablePlayerSelectionHandler>();
    const auto tray = screen->GetComponentInChildren<SelectableVoteConfigListVisualizer>();
    int placed = 0;
    // The first medal is carried in separate moves, so that it can be photographed on the way and
    // again as it lands; the others are dragged in one go.
    for (const auto& token : tray->GetComponentsInChildren<SelectableVoteConfigSelectionHandler>()) {
        if (placed == 0) {
            player.Press(token->Owner());
            player.MoveTo(Spot::On(cards.front()->Owner(), {0.8f, 0.2f}), 0.3f);
            player.Shot("vote-carrying");
            player.Release();
        } else {
            // Goes round the cards when there are more medals than bakers: with two cards, medal 1
            // goes to card 1 and medal 2 to card 0 again.
            player.Drag(token->Owner(), cards[size_t(placed) % cards.size()]->Owner(), 0.4f);
        }
        player.Wait(0.07f);
        // The count goes up for each medal, but the value before the increase is compared, so only
        // the first landing is photographed.
        if (placed++ == 0) player.Shot("vote-landing");
        player.Wait(0.4f);
    }
    player.Shot("vote");
    if (!cards.empty()) {
        player.Click(cards.front()->Owner()->FindDescendant("ZoomIn"));
        player.Wait(0.5f);
        player.Shot("vote-zoomed");
        player.Click(cards.front()->Owner()->FindDescendant("ZoomOut"));
        player.Wait(0.5f);
    }
    // Closed before the results' scenes are loaded, so that the two stages do not overlap.
    Svc::Window()->Close(WindowID::MpVote());

    // A tie at the top brings Tavia's word on how it is settled.
    const bool tie = arguments.Option("tie", "no") == "yes";
    const auto scores = std::make_shared<Testing::SampleScores>(bakers, tie);
    // Puts the made-up scores in place before the results context is made and the window opens.
    Testing::SampleScores::Replace(scores);
    const auto results = std::make_shared<MpResultsContext>();
    // Made current before the scenes load, so that code starting up in them can find it. This is a
    // plain pointer, which is why it is cleared again before the command returns.
    SetCurrentResultsContext(results.get());
    const Routine loading = Routine::Start(LoadResultsScenes());
    player.Await("the results' scenes", [&] { return loading.Ended(); });
    // These need the loaded scenes to put the cake and cameras into. They and the tie flag come
    // before the window opens, so that it opens on a finished setting.
    results->DispatchInstantiateCake(Svc::GameController()->CurrentMiniGameSequence());
    results->DispatchInstantiateCameraSetup(Svc::GameController()->CurrentMiniGameSequence());
    results->SetHasMultipleTopScoringPlayers(scores->HasMultipleTopScoringPlayers());
    Svc::Window()->Open(WindowID::MpResults(), Held<MpResultsContext>(results));
    // With a tie, the narrator is photographed at 1.6 and then dismissed, and another 1.4 follows:
    // 3 in all, the same as the wait without a tie before the results are photographed.
    if (tie) {
        player.Wait(1.6f);
        player.Shot("results-tie-break");
        Svc::Narrative()->Abort();
        player.Wait(1.4f);
    } else {
        player.Wait(3);
    }
    player.Shot("results");
    // The context and the bakers die with this function, so the pointer to the one and the
    // pictures stored under the others are dropped first.
    SetCurrentResultsContext(nullptr);
    CakeSnapshotCache::Clear();
    fmt::print("{} bakers, {} errors\n", count, test.errors.size());
    return !test.errors.empty();
}
}

// The try covers the whole function, so an exception from the arguments or a command ends as one
// line on stderr and exit code 1. That includes a number option that std::stoi cannot read.
int main(int argc, char** argv) try {
    const Arguments arguments(argc, argv);
    // Without any word the command is empty, matches nothing and ends at the usage text.
    const std::string command = arguments.words.empty() ? "" : arguments.words[0];
    if (command == "windows") return Windows(arguments);
    if (command == "list") return List(arguments);
    // The size is part of the condition: a bare "play" falls through the whole chain to the usage
    // text and exit code 2. The commands below that need a NAME do the same.
    if (command == "play" && arguments.words.size() > 1) return Play(arguments);
    if (command == "monkey") return RunMonkey(arguments);
    if (command == "monkeys") return Monkeys(arguments);
    if (command == "step" && arguments.words.size() > 1) return Step(arguments);
    if (command == "party") return Party(arguments);
    if (command == "party-member") return PartyMember(arguments);
    if (command == "chaos") {
        // At least one job is used, so --jobs 0 still runs the parties one at a time. The summary
        // is expected to carry an "ok" entry, which decides the exit code.
        const JsonValue summary =
            ChaosParties(std::stoi(arguments.Option("first", "1")), std::stoi(arguments.Option("last", "30")),
                         std::max(1, std::stoi(arguments.Option("jobs", "2"))));
        fmt::print("{}\n", PrintJson(summary));
        return summary.Find("ok")->AsBool() ? 0 : 1;
    }
    if (command == "avatar") return Avatar(arguments);
    if (command == "reveal" && arguments.words.size() > 1) return Reveal(arguments);
    if (command == "challenge" && arguments.words.size() > 1) return Challenge(arguments);
    if (command == "judging" && arguments.words.size() > 1) return Judging(arguments);
    fmt::print(stderr, "{}", Usage);
    return 2;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
