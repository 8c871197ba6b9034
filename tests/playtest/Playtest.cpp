/*
 * Builds a game with a fixed clock and its player from the command line, and gathers what the game
 * logs. The constructor opens the outputs before it makes the application, so that they catch its
 * first lines. Boot keeps the launch that it was given, and Relaunch needs it to start the same
 * game in a new application.
 */
#include "tests/playtest/Playtest.h"

#include "devtools/DevTools.h"
#include "game/boot/Initializer.h"

namespace Corvane::Project {

namespace {

constexpr size_t MostErrors = 50;

PlayStyle StyleNamed(const std::string& name) {
    if (name == "careful") return PlayStyle::Careful;
    if (name == "sloppy") return PlayStyle::Sloppy;
    if (name == "idle") return PlayStyle::Idle;
    if (name == "hand") return PlayStyle::Hand;
    throw ArgumentError("The styles are careful, sloppy, idle and hand");
}

}

Arguments::Arguments(int count, char** given) {
    for (int i = 1; i < count; ++i) {
        const std::string word = given[i];
        if (!word.starts_with("--")) {
            words.push_back(word);
            continue;
        }
        // The next word is taken as the value whatever it looks like, and a repeated option keeps
        // its last one. `run --seed 7` gives the word `run` and `seed` = `7`.
        if (++i == count) throw ArgumentError("{} needs a value", word);
        options[word.substr(2)] = given[i];
    }
}

std::string Arguments::Option(const std::string& name, std::string fallback) const {
    return options.contains(name) ? options.at(name) : fallback;
}

Playtest::Playtest(const Arguments& arguments)
    : listener([this](LogLevel level, std::string_view line) { Hear(level, line); }, LogListener::Console::Silence) {
    seed = std::stoull(arguments.Option("seed", "1"));
    if (arguments.options.contains("log")) log.open(arguments.Option("log"), std::ios::app);
    if (arguments.options.contains("errors")) journal = ErrorJournal(arguments.Option("errors"));
    player.style = StyleNamed(arguments.Option("style", "careful"));
    player.random = Random(seed);
    player.shotFolder = arguments.Option("shots");
    application.emplace(ApplicationOptions{.fixedFrameTime = Player::FrameTime, .seed = seed});
    RegisterModulesWithDevTools();
}

void Playtest::Hear(LogLevel level, std::string_view line) {
    if (log.is_open()) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        constexpr std::array<const char*, 4> levels{"debug", "info", "warning", "error"};
        // Written before the filter below, so repeats are logged too, and flushed so that a killed
        // process leaves its lines behind.
        log << fmt::format("{:9.3f} {} {}\n", seconds, levels[size_t(level)], line) << std::flush;
    }
    // The set is asked last, so only lines that get this far are remembered. Warnings do not count
    // towards the limit, but fall silent with the errors once it is reached.
    if (level <= LogLevel::Info || errors.size() >= MostErrors || !heard.emplace(line).second) return;
    if (level == LogLevel::Error) {
        errors.emplace_back(line);
        journal.Add(line);
    }
    fmt::print(stderr, "{}: {}\n", level == LogLevel::Error ? "error" : "warning", line);
}

void Playtest::Boot(const GameLaunch& launch) {
    launched = launch;
    launch.Start();
    player.Await("the boot", [] { return Initializer::State() != BootState::Running; }, 120);
    if (Initializer::State() != BootState::Finished) throw Error("The boot failed");
}

void Playtest::Relaunch() {
    if (!launched) throw Error("There is no game to relaunch");
    // The player refers to the optional, not to the application inside, so it stays valid and its
    // frame count and random draws carry on.
    application.reset();
    application.emplace(ApplicationOptions{.fixedFrameTime = Player::FrameTime, .seed = seed});
    RegisterModulesWithDevTools();
    Boot(*launched);
}

}
