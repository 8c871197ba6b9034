#include "app/language/LanguageSwitchingService.h"
#include "app/user/UserService.h"
#include "engine/platform/Screen.h"
#include "framework/core/json/JsonText.h"
#include "framework/core/json/JsonValue.h"
#include "game/Svc.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "tests/playtest/Monkey.h"
#include "tests/playtest/Party.h"
#include "tests/playtest/Playtest.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/StepRunner.h"
#include "tests/playtest/WindowTour.h"

using namespace Corvane::Project;

namespace {

constexpr const char* Usage = R"(playtest list                  the challenges that can be played
playtest play NAME             plays from the splash screen to the end of a challenge, as a new player unless
                               XDG_DATA_HOME is set (its cremio folder then also gives Settings.json), and ends
                               with a line of JSON; --language CODE
playtest step NAME [INDEX]     plays one step of a challenge, or a mini-game config by itself, without the menus;
                               the steps before it are played unseen, or left undone with --earlier skip
playtest monkey --frames N     acts at random, and ends with a line of JSON
playtest windows               opens every window and checks its text; --language CODE, --size WxH,
                               --only PREFIX of the windows' names
playtest party --players N     starts the servers and N games, each with its own data, which host and join one room
                               by touch; --mode classic|freeform, --until joined|lobby|started|steps|end, --size WxH; ends
                               with a line of JSON
options: --style careful|sloppy|idle  --seed N  --shots FOLDER
)";

int List(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    test.Boot({.home = home.Path(), .withoutMenus = true});
    for (const std::string& name : PlayableChallenges()) fmt::print("{}\n", name);
    return !test.errors.empty();
}

/// The one that `--language` names, English unless it names one.
void UseLanguage(const Arguments& arguments) {
    const auto language = LanguageSwitchingService::GetLanguageConfigFromCode(arguments.Option("language", "en"));
    if (!language) throw ArgumentError("There is no such language");
    Svc::LanguageSwitching()->SwitchLanguage(language, true);
}

JsonValue::Array ListOf(const auto& texts) {
    return {texts.begin(), texts.end()};
}

int Play(const Arguments& arguments) {
    const TemporaryFolder home;
    GameLaunch launch{.home = home.Path()};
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
        road.Bake(FindChallenge(arguments.words.at(1)));
        resultHash = HashOfResults(*Svc::GameController()->CurrentMiniGameSequence());
    });

    const Ref<User> user = Svc::User() ? Svc::User()->CurrentUser() : nullptr;
    const JsonValue::Object report{{"ok", test.errors.empty()},           {"states", ListOf(road.states)},
                                   {"miniGames", ListOf(road.miniGames)}, {"hats", user ? user->ChefHatCount() : 0},
                                   {"errors", ListOf(test.errors)},       {"resultHash", resultHash}};
    fmt::print("{}\n", PrintJson(report));
    return !test.errors.empty();
}

int RunMonkey(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    Road road(test.player);
    test.Boot({.home = home.Path()});
    Monkey monkey(test, road);
    const std::string stuck = monkey.Run(std::stoi(arguments.Option("frames", "50000")));
    if (!stuck.empty()) fmt::print(stderr, "{}\n", stuck);

    const std::set<std::string> seen(road.states.begin(), road.states.end());
    const bool ok = test.errors.empty() && stuck.empty();
    JsonValue::Object reached;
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

int Step(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    test.Boot({.home = home.Path(), .withoutMenus = true});
    const Ref<MiniGameSequenceConfig> challenge = FindChallenge(arguments.words.at(1));
    StepRunner steps(test.player);
    steps.Begin(challenge);

    const std::filesystem::path shotFolder = std::exchange(test.player.shotFolder, {});
    for (int left = arguments.words.size() > 2 ? std::stoi(arguments.words[2]) : 0; left > 0; --left)
        arguments.Option("earlier") == "skip" ? steps.Skip() : steps.Play();
    test.player.shotFolder = shotFolder;
    steps.Play();

    for (const Ref<BakingGoalConfig>& goal : challenge->GetBakingGoalConfigs())
        fmt::print("[{}] {}\n", Svc::GameController()->IsBakingGoalCompleted(goal) ? 'x' : ' ', goal->Title());
    fmt::print("{} errors\n", test.errors.size());
    return !test.errors.empty();
}

int Windows(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    Vector2Int window;
    if (std::sscanf(arguments.Option("size", "540x960").c_str(), "%4dx%4d", &window.x, &window.y) != 2)
        throw ArgumentError("A size looks like 540x960");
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

}

int main(int argc, char** argv) try {
    const Arguments arguments(argc, argv);
    const std::string command = arguments.words.empty() ? "" : arguments.words[0];
    if (command == "windows") return Windows(arguments);
    if (command == "list") return List(arguments);
    if (command == "play" && arguments.words.size() > 1) return Play(arguments);
    if (command == "monkey") return RunMonkey(arguments);
    if (command == "step" && arguments.words.size() > 1) return Step(arguments);
    if (command == "party") return Party(arguments);
    if (command == "party-member") return PartyMember(arguments);
    fmt::print(stderr, "{}", Usage);
    return 2;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
