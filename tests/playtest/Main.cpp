#include "app/user/UserService.h"
#include "game/Svc.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "tests/playtest/Playtest.h"
#include "tests/playtest/StepRunner.h"

using namespace Corvane::Project;

namespace {

constexpr const char* Usage = R"(playtest list                  the challenges that can be played
playtest step NAME [INDEX]     plays one step of a challenge, or a mini-game config by itself, without the menus;
                               the steps before it are played unseen, or left undone with --earlier skip
options: --style careful|sloppy|idle  --seed N  --shots FOLDER
)";

int List(const Arguments& arguments) {
    const TemporaryFolder home;
    Playtest test(arguments);
    test.Boot({.home = home.Path(), .withoutMenus = true});
    for (const auto& challenge : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) {
        const std::string& name = challenge->Name();
        if (!challenge->IsLockedInUi() && challenge->GetCountryConfig())
            fmt::print("{}\n", name.substr(name.find('_') + 1));
    }
    return !test.errors.empty();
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

}

int main(int argc, char** argv) try {
    const Arguments arguments(argc, argv);
    const std::string command = arguments.words.empty() ? "" : arguments.words[0];
    if (command == "list") return List(arguments);
    if (command == "step" && arguments.words.size() > 1) return Step(arguments);
    fmt::print(stderr, "{}", Usage);
    return 2;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
