/*
 * Runs named measurements and prints one JSON line for each, with its value, unit and budget.
 * Measurement objects enter themselves into a registry when constructed, and main picks from it by
 * the arguments. Those that ask for a process of their own are run by starting this program again
 * and reading the line that it prints. FrameTimes gathers frame durations by place and, with
 * `--breakdown`, also what the frames spent their time on. Explanations and errors go to standard
 * error, which keeps standard output for the results.
 */
#include "tests/bench/Bench.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Graphics.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvane::Bench {
namespace {

struct Entry {
    std::string unit;
    // Only printed beside the value; a measurement over its budget doesn't fail the run.
    double budget;
    std::function<double()> measure;
    Measurement::Run run;
};

// User and system time of the whole process, all threads together. It counts from the start of the
// process, so only the difference of two calls measures a piece of work.
double ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](timeval time) { return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// Set by main while it reads the arguments, before anything is measured, and handed on to child
// processes as an argument.
bool breakdowns = false;

/// The line that the bench prints for a measurement.
std::string Line(const std::string& name, double value, const Entry& entry) {
    // Doubled braces print as single ones. MeasuredOnItsOwn searches the line for the "value" key
    // with exactly this spacing, so the two must change together. A value that comes from a child
    // process has been through these six significant digits.
    return fmt::format("{{\"name\": \"{}\", \"value\": {:.6g}, \"unit\": \"{}\", \"budget\": {}}}", name, value,
                       entry.unit, entry.budget);
}

/// How many of the slowest frames of a place are explained.
constexpr size_t SlowFramesKept = 3;

// Reads the profile and the graphics statistics as they stand, so it has to be called while they
// still describe the frame in question.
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
        // Nested sections are already contained in their parents, so only the outermost are
        // summed. Outer sections of 10 and 4 ms in a frame of 16 leave 2 outside. The sum comes
        // before the check below, so that sections too short to be listed still count.
        if (entry.depth == 0) profiled += entry.milliseconds;
        if (entry.milliseconds < 0.5) continue;
        text += fmt::format("\n    {:{}}{} {:.1f}", "", entry.depth * 2, entry.name, entry.milliseconds);
        if (entry.count > 1) text += fmt::format(" ({}x)", entry.count);
    }
    text += fmt::format("\n    outside the frame {:.1f}", milliseconds - profiled);
    return text;
}

std::map<std::string, Entry>& Entries() {
    // Created on first use, so that measurements constructed during static initialization in other
    // source files find it ready, whatever their order. The map is sorted, so measurements run in
    // the order of their names.
    static std::map<std::string, Entry> entries;
    return entries;
}

}

Measurement::Measurement(std::string name, std::string unit, double budget, std::function<double()> measure, Run run) {
    // Two measurements of one name would leave only the one registered last, in an order the linker picks.
    if (!Entries().try_emplace(name, Entry{std::move(unit), budget, std::move(measure), run}).second) {
        std::fprintf(stderr, "Two measurements are named %s\n", name.c_str());
        std::abort();
    }
}

double Milliseconds(Engine::FunctionRef<void()> work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Warms up with a tenth of the runs, untimed, then takes the middle of the sorted times. A count
// of 50 gives 5 warm-up runs and the element at index 25; below 10 there is no warm-up, and a
// count of 0 makes `at` throw.
double MedianMilliseconds(int count, Engine::FunctionRef<void()> work) {
    for (int i = 0; i < count / 10; ++i) work();
    std::vector<double> times(count);
    for (double& time : times) time = Milliseconds(work);
    std::ranges::sort(times);
    return times.at(count / 2);
}

// Sorts its own copy. Of 100 times, a fraction of 0.5 takes index 50, and a fraction of 1 would
// take index 100, which is cut to 99, the slowest. No times give 0.
double Percentile(std::vector<double> times, double fraction) {
    if (times.empty()) return 0;
    std::ranges::sort(times);
    return times[std::min(times.size() - 1, size_t(double(times.size()) * fraction))];
}

bool Breakdowns() {
    return breakdowns;
}

// Durations are kept in any case, the rest only with breakdowns on. It has to be called once for
// each frame, before the next frame replaces the profile and the statistics that are read here.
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
    // A copy, because `prepared` is a reference that the loop below changes. Comparing the two
    // afterwards tells whether this frame prepared anything.
    const Preparing before = prepared;
    for (const Engine::FrameProfile::Entry& entry : Engine::FrameProfile::Current()) {
        if (entry.name == "shader compiling") prepared.compiled += entry.count;
        if (entry.name == "preparing a draw state") prepared.states += entry.count;
        // The sections stay in the order in which they were first met, so the printed list keeps
        // its nesting. They are matched by name alone: one that occurs at two depths is summed
        // under the depth seen first.
        const auto found = std::ranges::find(totals, entry.name, [](const auto& total) { return std::get<0>(total); });
        if (found == totals.end())
            totals.emplace_back(entry.name, entry.depth, entry.milliseconds);
        else
            std::get<2>(*found) += entry.milliseconds;
    }
    if (prepared.compiled != before.compiled || prepared.states != before.states) ++prepared.frames;
    // The number already seen is the starting point, so each preparation is read once. Those that
    // belong to another frame count as seen too, but are not listed for this place.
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
        // The list is sorted by falling cost, so its last element is the cheapest. With 30, 20 and
        // 10 kept, a frame of 15 replaces the 10, while another of 10 is passed over. The
        // description is built only for a frame that gets in.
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

// Asking for a fraction of 1 also prints the breakdown of the place, each time it is asked. Only
// Add with breakdowns on fills `slowest`, and it fills the other maps for the place in the same
// call, so `at` finds them. `preparedFor` is the exception, with an entry only if something was
// prepared, and is therefore searched.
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
            // Divided by all frames of the place, including those without the section: 30 ms in
            // total over 100 frames prints as 0.30.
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

// Starts this program again with `--exact` and the name, and takes the value from the line it
// prints. The child has a single measurement chosen, so it measures directly and doesn't start a
// further process. Throws if the child can't be started, fails or prints no value.
double MeasuredOnItsOwn(const std::string& name) {
    std::array<int, 2> pipe{};
    // Both ends close by themselves in the started program. The duplicate made on its standard
    // output doesn't inherit that flag and stays open.
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) throw std::runtime_error("No pipe for a measurement's process");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::vector<std::string> arguments{"cremio-bench", "--exact", name};
    if (breakdowns) arguments.emplace_back("--breakdown");
    std::vector<char*> argv;
    // The pointers lead into the strings of `arguments`, which must not change from here until the
    // process has been started.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its writing end before it reads; while that is open, `read` would
    // never report the end and the loop would wait forever.
    close(pipe[1]);
    std::string printed;
    std::array<char, 4096> buffer{};
    // Reads to the end before waiting for the child, since a child that fills the pipe would block
    // while the parent waited for it to exit. An interrupted read is tried again, and any other
    // error ends the loop.
    for (ssize_t got = 0; spawned == 0 && (got = read(pipe[0], buffer.data(), buffer.size())) != 0;) {
        if (got > 0)
            printed.append(buffer.data(), size_t(got));
        else if (errno != EINTR)
            break;
    }
    close(pipe[0]);
    if (spawned != 0) throw std::runtime_error(fmt::format("Cannot start a process to measure {}", name));
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string_view key = "\"value\": ";
    const size_t at = printed.find(key);
    // After an error the child exits with 1, so its status is checked as well as its output.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == printed.npos)
        throw std::runtime_error(fmt::format("The measurement of {} failed in its own process", name));
    // Parsing stops at the comma that follows the number.
    return std::strtod(printed.c_str() + at + key.size(), nullptr);
}

// Averages the processor time of all threads over the whole batch, as a single run may be too
// short for the clock to resolve. The count has to be at least 1, because the total is divided by
// it.
double ProcessorMillisecondsEach(int count, Engine::FunctionRef<void()> work) {
    for (int i = 0; i < count / 10; ++i) work();
    const double start = ProcessorMilliseconds();
    for (int i = 0; i < count; ++i) work();
    return (ProcessorMilliseconds() - start) / count;
}

}

/// Runs the measurements whose names contain one of the arguments, or with `--exact`, whose names are one of them;
/// `--list` only names them. One that logs an error has measured the wrong thing, so it prints no line and fails the
/// run.
int main(int argc, char** argv) {
    using namespace Corvane::Engine;
    using Corvane::Bench::Measurement;
    std::vector<std::string> wanted;
    // Held until main returns, so that the folder stays in place for all the measurements, those
    // in child processes included.
    std::optional<TemporaryFolder> emptyCache;
    bool exact = false, list = false;
    for (const std::string argument : std::span(argv + 1, size_t(argc - 1))) {
        if (argument == "--breakdown") {
            Corvane::Bench::breakdowns = true;
            // From the start, so that a state first met before the frames are measured isn't counted as new in them.
            Graphics::CountPreparations();
        } else if (argument == "--empty-shader-cache") {
            // As a new player's: the driver keeps the programs that it compiles in a folder that is empty at first.
            // The measurements' own processes are given the same folder.
            emptyCache.emplace();
            setenv("MESA_SHADER_CACHE_DIR", emptyCache->Path().c_str(), 1);
        } else if (argument == "--exact") {
            exact = true;
        } else if (argument == "--list") {
            list = true;
        } else {
            wanted.push_back(argument);
        }
    }
    if (wanted.empty() && !exact) wanted.push_back("");
    int errors = 0;
    const LogListener listener(
        [&](LogLevel level, std::string_view message) {
            // The increment stands in the condition only to count; its result is never 0. The
            // count decides which lines are printed and the exit code.
            if (level == LogLevel::Error && ++errors) fmt::print(stderr, "error: {}\n", message);
        },
        LogListener::Console::Silence);

    std::vector<std::string> chosen;
    for (const auto& [name, entry] : Corvane::Bench::Entries()) {
        if (std::ranges::any_of(
                wanted, [&](const std::string& part) { return exact ? name == part : name.find(part) != name.npos; }))
            chosen.push_back(name);
    }
    // Logged as an error so that a misspelt name, or `--exact` without a name, ends with exit code
    // 1 and doesn't look like a successful run.
    if (chosen.empty())
        Log::Error("No measurement has '{}' {}", std::string(fmt::format("{}", fmt::join(wanted, "' or '"))),
                   exact ? "for its name" : "in its name");
    if (list) {
        for (const std::string& name : chosen) fmt::print("{}\n", name);
        return errors > 0;
    }
    for (const std::string& name : chosen) {
        const auto& entry = Corvane::Bench::Entries().at(name);
        // Compared with the count afterwards, so that an error costs only this measurement its
        // line while the remaining ones still run.
        const int errorsBefore = errors;
        double value = 0;
        Log::Guarded(name, [&] {
            // Alone in the run, a line already has the process to itself.
            value = entry.run == Measurement::Run::OnItsOwn && chosen.size() > 1
                        ? Corvane::Bench::MeasuredOnItsOwn(name)
                        : entry.measure();
        });
        if (errors > errorsBefore) continue;
        fmt::print("{}\n", Corvane::Bench::Line(name, value, entry));
        // Passes each line on at once, even into a pipe, so that a crash in a later measurement
        // doesn't lose it.
        std::fflush(stdout);
    }
    return errors > 0;
}
