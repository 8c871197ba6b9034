// The chaos parties of seeds 1 to 30, two at a time: each game in a network namespace of its own behind a slow and
// lossy link, killed and started again, sent to the background and frozen on its seed's schedule. The figure is the
// real time that their steps took, from each mini-game to the next step or the reveal, for each second of the
// mini-games' own lengths: a party that met trouble is never much slower than its timers. It needs root, for the
// namespaces.

#include "engine/core/Log.h"
#include "framework/core/json/JsonText.h"
#include "framework/core/json/JsonValue.h"
#include "tests/bench/Bench.h"

#include <cstdio>
#include <filesystem>

namespace Corvane::Bench {
namespace {

using Framework::JsonValue;

const Measurement partySteps("party-seconds-per-step", "s/s", 1.15, [] {
    const auto playtest = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "playtest";
    FILE* output = popen((playtest.string() + " chaos --first 1 --last 30 --jobs 2").c_str(), "r");
    if (!output) return (Engine::Log::Error("Cannot start the chaos parties"), 0.0);
    std::string line, last;
    for (char buffer[4096]; std::fgets(buffer, sizeof buffer, output);) {
        line += buffer;
        if (!line.ends_with('\n')) continue;
        if (line.starts_with('{')) last = line;
        line.clear();
    }
    pclose(output);
    if (last.empty()) return (Engine::Log::Error("The chaos parties said nothing"), 0.0);
    const JsonValue summary = Framework::ParseJson(last);
    fmt::print(stderr, "party-seconds-per-step: {} of the chaos parties passed, {} failed\n",
               summary.Find("passed")->AsInt64(), summary.Find("failed")->AsInt64());
    for (const JsonValue& party : summary.Find("parties")->AsArray()) {
        if (party.Find("ok")->AsBool()) continue;
        const JsonValue* problems = party.Find("problems");
        fmt::print(stderr, "party-seconds-per-step: seed {}: {}\n", party.Find("seed")->AsInt64(),
                   problems ? Framework::PrintJson(*problems) : "no word");
    }
    return summary.Find("secondsPerStep")->AsDouble();
});

}
}
