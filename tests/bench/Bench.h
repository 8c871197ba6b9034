#pragma once

#include "engine/core/FunctionRef.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Corvane::Bench {

/// One line of `./run bench`. Define it in any file of this folder; it starts the application it needs.
///
///     const Measurement boot("boot", "ms", 500, [] { return Milliseconds([] { Game game; }); });
struct Measurement {
    /// Where a measurement runs when a run of the bench has several. In one process the driver, its caches and the
    /// heap carry over from line to line, so a frame's time would depend on the lines measured before it. A line that
    /// times frames runs `OnItsOwn`, in a process of its own; lines that read one long run, such as every cake's
    /// frames, run in this process and share it.
    enum class Run { InThisProcess, OnItsOwn };

    /// `budget` is an upper limit; for what is held, such as a count of players, a lower one.
    Measurement(std::string name, std::string unit, double budget, std::function<double()> measure,
                Run run = Run::InThisProcess);
};

/// The value of the measurement of that whole name, measured in a fresh process of the bench: what it gives alone,
/// whatever this process has drawn before. Throws if it fails there.
double MeasuredOnItsOwn(const std::string& name);

double Milliseconds(Engine::FunctionRef<void()> work);
/// The median of `count` runs, after a tenth as many that are not counted.
double MedianMilliseconds(int count, Engine::FunctionRef<void()> work);
/// The processor time, of every thread of the process, that each of `count` runs takes on average, after a tenth as
/// many that are not counted. Unlike the wall clock it hardly changes with the load of the machine.
double ProcessorMillisecondsEach(int count, Engine::FunctionRef<void()> work);

/// The time at `fraction` of the sorted times: 0.5 is the median, 1 the worst. None gives 0.
double Percentile(std::vector<double> times, double fraction);

/// The times of frames by place: the menus, or the mini-game being played. With `--breakdown` on the command line it
/// also keeps what the slowest frames of each place were spent on, and those that kept the main thread busiest, as the
/// engine's frame profile tells it, and prints that when the worst frame is asked for.
class FrameTimes {
public:
    /// Notes the frame that has just run, right after it; `where` says more of the place in its breakdown, such as the
    /// screen that it showed.
    void Add(const std::string& place, double milliseconds, std::string_view where = {});
    bool Has(const std::string& place) const { return times.contains(place); }
    const std::vector<double>& Of(const std::string& place) const { return times.at(place); }
    /// Every place's frames together.
    std::vector<double> All() const;
    double Percentile(const std::string& place, double fraction) const;

private:
    struct Slow {
        /// What it is ranked by: the wall clock, or the main thread's processor time.
        double cost;
        std::string breakdown;
    };
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::vector<Slow>> slowest, busiest;
    std::map<std::string, std::vector<double>> mainThread, allThreads;
    /// The programs compiled and the draw states first met in the place's frames, and the frames that met any.
    struct Preparing {
        int compiled = 0, states = 0, frames = 0;
    };
    std::map<std::string, Preparing> preparing;
    /// What each of those was for, as the engine says it.
    std::map<std::string, std::vector<std::string>> preparedFor;
    size_t preparationsSeen = 0;
    /// What all the frames of a place drew.
    struct Drawn {
        int64_t draws = 0, triangles = 0, shadowTriangles = 0;
    };
    std::map<std::string, Drawn> drawnTotals;
    /// Each section's name, depth and time over all the frames of a place, in the order first seen.
    std::map<std::string, std::vector<std::tuple<std::string_view, int, double>>> sections;
};

/// Whether `--breakdown` was given.
bool Breakdowns();

}
