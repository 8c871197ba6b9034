/*
 * Plays the monkey once per seed in child processes and folds their JSON reports into a single
 * line. It first boots a game in this process just to learn the playable challenges, then keeps a
 * queue of children, collecting the oldest whenever the queue is full. The exit code is 0 when no
 * seed failed and every playable cake was revealed in some run.
 */
#include "framework/core/json/JsonText.h"
#include "tests/playtest/Children.h"
#include "tests/playtest/Monkey.h"
#include "tests/playtest/StepRunner.h"

#include <deque>
#include <set>

namespace Corvane::Project {

int Monkeys(const Arguments& arguments) {
    const int first = std::stoi(arguments.Option("first", "1"));
    const int seeds = std::stoi(arguments.Option("seeds", "100"));
    const int jobs = std::max(1, std::stoi(arguments.Option("jobs", "3")));
    std::vector<std::string> playable;
    {
        // The folder is declared before the game that uses it, so it outlives it; both are gone
        // before the first child starts.
        const TemporaryFolder home;
        Playtest test(arguments);
        test.Boot({.home = home.Path(), .withoutMenus = true});
        playable = PlayableChallenges();
    }

    std::deque<std::pair<int, Child>> running;
    std::map<std::string, std::set<std::string>> reached;
    std::map<std::string, int> reveals;
    JsonValue::Array failed;
    const auto finishOne = [&] {
        auto [seed, child] = std::move(running.front());
        running.pop_front();
        const JsonValue report = Finish(child);
        const JsonValue* ok = report.Find("ok");
        // A report with no "ok" counts as a failure. What a failed seed reached still counts
        // below.
        if (!ok || !ok->AsBool()) failed.push_back(JsonValue::Object{{"seed", seed}, {"report", report}});
        const JsonValue* seen = report.Find("reached");
        if (!seen || !seen->IsObject()) return;
        for (const auto& [challenge, games] : seen->AsObject()) {
            for (const JsonValue& game : games.AsArray()) {
                reached[challenge].insert(game.AsString());
                if (game.AsString() == "reveal") ++reveals[challenge];
            }
        }
    };
    for (int seed = first; seed < first + seeds; ++seed) {
        // With 5 seeds from 1 and 3 jobs, seed 1 is collected before seed 4 starts, and seed 2
        // before seed 5, even if seed 3 ended sooner.
        if (int(running.size()) == jobs) finishOne();
        running.emplace_back(seed, Start({"playtest", "monkey", "--seed", std::to_string(seed), "--frames",
                                          arguments.Option("frames", "50000")}));
    }
    while (!running.empty()) finishOne();

    // A run that saw a cake's reveal played every one of its steps on the way.
    JsonValue::Object cakes;
    JsonValue::Array neverRevealed;
    for (const std::string& name : playable) {
        // Indexing adds an empty entry for a cake that no run started, so it is listed with 0
        // reveals.
        const auto& games = reached[name];
        cakes.push_back({name, JsonValue::Object{{"reveals", reveals[name]},
                                                 {"reached", JsonValue::Array(games.begin(), games.end())}}});
        if (!reveals[name]) neverRevealed.push_back(name);
    }
    const bool ok = failed.empty() && neverRevealed.empty();
    fmt::print("{}\n", PrintJson(JsonValue::Object{{"ok", ok},
                                                   {"seeds", seeds},
                                                   {"failed", std::move(failed)},
                                                   {"neverRevealed", std::move(neverRevealed)},
                                                   {"cakes", std::move(cakes)}}));
    return ok ? 0 : 1;
}

}
