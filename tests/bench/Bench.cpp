#include "tests/bench/Bench.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Graphics.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <sys/resource.h>

namespace Corvane::Bench {
namespace {

struct Entry {
    std::string unit;
    double budget;
    std::function<double()> measure;
};

double ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](timeval time) { return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

bool breakdowns = false;

/// How many of the slowest frames of a place are explained.
constexpr size_t SlowFramesKept = 3;

std::string DescribeFrame(double milliseconds, std::string_view where) {
    const auto processor = Engine::FrameProfile::ProcessorTimeOfFrame();
    const Engine::RenderStatistics& drawn = Engine::Graphics::Statistics();
    std::string text = fmt::format(
        "{:.1f} ms{}{}, of which the main thread ran {:.1f}; all threads ran {:.1f}; {} draws of {} triangles, {} of "
        "them into shadows:",
        milliseconds, where.empty() ? "" : " in ", where, processor.mainThread, processor.allThreads, drawn.draws,
        drawn.triangles, drawn.shadowTriangles);
    double profiled = 0;
    for (const Engine::FrameProfile::Entry& entry : Engine::FrameProfile::Current()) {
        if (entry.depth == 0) profiled += entry.milliseconds;
        if (entry.milliseconds < 0.5) continue;
        text += fmt::format("\n    {:{}}{} {:.1f}", "", entry.depth * 2, entry.name, entry.milliseconds);
        if (entry.count > 1) text += fmt::format(" ({}x)", entry.count);
    }
    text += fmt::format("\n    outside the frame {:.1f}", milliseconds - profiled);
    return text;
}

std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

}

Measurement::Measurement(std::string name, std::string unit, double budget, std::function<double()> measure) {
    // Two measurements of one name would leave only the one registered last, in an order the linker picks.
    if (!Entries().try_emplace(name, Entry{std::move(unit), budget, std::move(measure)}).second) {
        std::fprintf(stderr, "Two measurements are named %s\n", name.c_str());
        std::abort();
    }
}

double Milliseconds(Engine::FunctionRef<void()> work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double MedianMilliseconds(int count, Engine::FunctionRef<void()> work) {
    for (int i = 0; i < count / 10; ++i) work();
    std::vector<double> times(count);
    for (double& time : times) time = Milliseconds(work);
    std::ranges::sort(times);
    return times.at(count / 2);
}

double Percentile(std::vector<double> times, double fraction) {
    if (times.empty()) return 0;
    std::ranges::sort(times);
    return times[std::min(times.size() - 1, size_t(double(times.size()) * fraction))];
}

bool Breakdowns() {
    return breakdowns;
}

void FrameTimes::Add(const std::string& place, double milliseconds, std::string_view where) {
    times[place].push_back(milliseconds);
    if (!breakdowns) return;
    if (!Engine::FrameProfile::Enabled()) Engine::FrameProfile::SetEnabled(true);
    const auto processor = Engine::FrameProfile::ProcessorTimeOfFrame();
    mainThread[place].push_back(processor.mainThread);
    allThreads[place].push_back(processor.allThreads);
    const Engine::RenderStatistics& drawn = Engine::Graphics::Statistics();
    Drawn& total = drawnTotals[place];
    total.draws += drawn.draws;
    total.triangles += drawn.triangles;
    total.shadowTriangles += drawn.shadowTriangles;
    auto& totals = sections[place];
    Preparing& prepared = preparing[place];
    const Preparing before = prepared;
    for (const Engine::FrameProfile::Entry& entry : Engine::FrameProfile::Current()) {
        if (entry.name == "shader compiling") prepared.compiled += entry.count;
        if (entry.name == "preparing a draw state") prepared.states += entry.count;
        const auto found = std::ranges::find(totals, entry.name, [](const auto& total) { return std::get<0>(total); });
        if (found == totals.end())
            totals.emplace_back(entry.name, entry.depth, entry.milliseconds);
        else
            std::get<2>(*found) += entry.milliseconds;
    }
    if (prepared.compiled != before.compiled || prepared.states != before.states) ++prepared.frames;
    const std::vector<Engine::Graphics::Preparation> listed =
        Engine::Graphics::PreparedOutsideDrawingAhead(preparationsSeen);
    preparationsSeen += listed.size();
    for (const Engine::Graphics::Preparation& preparation : listed) {
        if (preparation.frame == Engine::Time::FrameCount())
            preparedFor[place].push_back(
                fmt::format("{} {}", preparation.compiled ? "compiled:" : "state:", preparation.what));
    }
    // On a busy machine the wall clock's slowest frames are mostly those that waited for a processor, so the frames
    // that kept the main thread busiest are kept too.
    const auto keep = [&](std::vector<Slow>& kept, double cost) {
        if (kept.size() == SlowFramesKept && kept.back().cost >= cost) return;
        if (kept.size() == SlowFramesKept) kept.pop_back();
        kept.push_back({cost, DescribeFrame(milliseconds, where)});
        std::ranges::sort(kept, std::greater{}, &Slow::cost);
    };
    keep(slowest[place], milliseconds);
    keep(busiest[place], processor.mainThread);
}

std::vector<double> FrameTimes::All() const {
    std::vector<double> all;
    for (const auto& [place, frames] : times) all.insert(all.end(), frames.begin(), frames.end());
    return all;
}

double FrameTimes::Percentile(const std::string& place, double fraction) const {
    if (fraction >= 1 && slowest.contains(place)) {
        fmt::print(stderr,
                   "{}: {} frames; processor time of the main thread: median {:.1f} ms, worst {:.1f}; "
                   "of all threads: median {:.1f}, worst {:.1f}\n",
                   place, Of(place).size(), Bench::Percentile(mainThread.at(place), 0.5),
                   Bench::Percentile(mainThread.at(place), 1), Bench::Percentile(allThreads.at(place), 0.5),
                   Bench::Percentile(allThreads.at(place), 1));
        const Drawn& total = drawnTotals.at(place);
        const double frames = double(Of(place).size());
        fmt::print(stderr,
                   "{}: on average, each frame made {:.0f} draws of {:.0f} triangles, {:.0f} of them into shadows\n",
                   place, double(total.draws) / frames, double(total.triangles) / frames,
                   double(total.shadowTriangles) / frames);
        std::string average;
        for (const auto& [name, depth, total] : sections.at(place)) {
            const double each = total / double(Of(place).size());
            if (each >= 0.05) average += fmt::format("\n    {:{}}{} {:.2f}", "", depth * 2, name, each);
        }
        fmt::print(stderr, "{}: on average, each frame's sections took:{}\n", place, average);
        const Preparing& prepared = preparing.at(place);
        fmt::print(stderr, "{}: {} programs compiled and {} draw states first met, in {} frames\n", place,
                   prepared.compiled, prepared.states, prepared.frames);
        if (const auto found = preparedFor.find(place); found != preparedFor.end()) {
            for (const std::string& what : found->second) fmt::print(stderr, "{}: prepared in play: {}\n", place, what);
        }
        for (const Slow& slow : slowest.at(place)) fmt::print(stderr, "{}: {}\n", place, slow.breakdown);
        for (const Slow& busy : busiest.at(place))
            fmt::print(stderr, "{}, busiest on the main thread: {}\n", place, busy.breakdown);
    }
    return Bench::Percentile(Of(place), fraction);
}

double ProcessorMillisecondsEach(int count, Engine::FunctionRef<void()> work) {
    for (int i = 0; i < count / 10; ++i) work();
    const double start = ProcessorMilliseconds();
    for (int i = 0; i < count; ++i) work();
    return (ProcessorMilliseconds() - start) / count;
}

}

/// Runs the measurements whose names contain one of the arguments. One that logs an error has measured the wrong thing,
/// so it prints no line and fails the run.
int main(int argc, char** argv) {
    using namespace Corvane::Engine;
    std::vector<std::string> wanted;
    std::optional<TemporaryFolder> emptyCache;
    for (const std::string argument : std::span(argv + 1, size_t(argc - 1))) {
        if (argument == "--breakdown") {
            Corvane::Bench::breakdowns = true;
            // From the start, so that a state first met before the frames are measured isn't counted as new in them.
            Graphics::CountPreparations();
        } else if (argument == "--empty-shader-cache") {
            // As a new player's: the driver keeps the programs that it compiles in a folder that is empty at first.
            emptyCache.emplace();
            setenv("MESA_SHADER_CACHE_DIR", emptyCache->Path().c_str(), 1);
        } else {
            wanted.push_back(argument);
        }
    }
    if (wanted.empty()) wanted.push_back("");
    int errors = 0, matches = 0;
    const LogListener listener(
        [&](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error && ++errors) fmt::print(stderr, "error: {}\n", message);
        },
        LogListener::Console::Silence);

    for (const auto& [name, entry] : Corvane::Bench::Entries()) {
        if (std::ranges::none_of(wanted, [&](const std::string& part) { return name.find(part) != name.npos; }))
            continue;
        ++matches;
        const int errorsBefore = errors;
        double value = 0;
        Log::Guarded(name, [&value, &entry = entry] { value = entry.measure(); });
        if (errors > errorsBefore) continue;
        fmt::print("{{\"name\": \"{}\", \"value\": {:.6g}, \"unit\": \"{}\", \"budget\": {}}}\n", name, value,
                   entry.unit, entry.budget);
        std::fflush(stdout);
    }
    if (matches == 0)
        Log::Error("No measurement has '{}' in its name", std::string(fmt::format("{}", fmt::join(wanted, "' or '"))));
    return errors > 0;
}
