#include "tests/bench/Bench.h"

#include "engine/core/Log.h"

#include <chrono>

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

std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

}

Measurement::Measurement(std::string name, std::string unit, double budget, std::function<double()> measure) {
    Entries()[std::move(name)] = {std::move(unit), budget, std::move(measure)};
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
    const std::vector<std::string> wanted =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{""};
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
