#pragma once

#include "engine/core/FunctionRef.h"

#include <functional>
#include <string>

namespace Corvane::Bench {

/// One line of `./run bench`. Define it in any file of this folder; it starts the application it needs.
///
///     const Measurement boot("boot", "ms", 500, [] { return Milliseconds([] { Game game; }); });
struct Measurement {
    /// `budget` is an upper limit.
    Measurement(std::string name, std::string unit, double budget, std::function<double()> measure);
};

double Milliseconds(Engine::FunctionRef<void()> work);
/// The median of `count` runs, after a tenth as many that are not counted.
double MedianMilliseconds(int count, Engine::FunctionRef<void()> work);
/// The processor time, of every thread of the process, that each of `count` runs takes on average, after a tenth as
/// many that are not counted. Unlike the wall clock it hardly changes with the load of the machine.
double ProcessorMillisecondsEach(int count, Engine::FunctionRef<void()> work);

}
