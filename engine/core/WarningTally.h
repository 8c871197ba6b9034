#pragma once

#include "engine/core/FunctionRef.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvane::Engine {

/// Warnings that someone else can cause as often as he likes, such as a peer's messages that are dropped: the first of
/// each kind is written whole, and the rest are counted, the count written at most once a period, so that a flood
/// costs the log a few lines a kind. Past `maxKinds` kinds, the new ones count together as one. One thread at a time.
class WarningTally {
public:
    using Clock = std::function<double()>;

    /// The clock is the engine's real time unless given.
    explicit WarningTally(double period = 60, std::size_t maxKinds = 256, Clock clock = {});
    WarningTally(const WarningTally&) = delete;
    WarningTally& operator=(const WarningTally&) = delete;
    /// Writes what is still counted.
    ~WarningTally();

    /// A warning of the kind `key`; `line` makes its text, and is called only when a line is written.
    void Warn(std::string_view key, FunctionRef<std::string()> line);
    /// Writes the counts not yet written, and forgets the kinds: the next of each is written whole again.
    void Flush();

private:
    struct Kind {
        std::string line;
        std::size_t count = 0;
        double since = 0;
    };
    double Now() const;
    void WriteCount(Kind& kind, double now);

    double period;
    std::size_t maxKinds;
    Clock clock;
    std::unordered_map<std::string, Kind> kinds;
};

}
