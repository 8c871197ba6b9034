/*
 * Warn writes the first line of a kind at once and counts the repeats in that kind's entry, and
 * WriteCount turns the count into one line and starts a new period. No timer runs: a count that is
 * due waits for the next Warn of its kind or for Flush, which the destructor calls too.
 */
#include "engine/core/WarningTally.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvane::Engine {

namespace {

/// The kind that the kinds past the limit share.
constexpr std::string_view Others = "\x01others";

}

WarningTally::WarningTally(double period, std::size_t maxKinds, Clock clock)
    : period(period), maxKinds(maxKinds), clock(std::move(clock)) {}

WarningTally::~WarningTally() {
    Flush();
}

double WarningTally::Now() const {
    return clock ? clock() : double(Time::UnscaledNow());
}

void WarningTally::Warn(std::string_view key, FunctionRef<std::string()> line) {
    const double now = Now();
    auto found = kinds.find(std::string(key));
    // The shared entry comes on top of the limit, so up to maxKinds + 1 entries are held.
    if (found == kinds.end() && kinds.size() >= maxKinds) {
        found = kinds.find(std::string(Others));
        if (found == kinds.end()) {
            Kind& others = kinds[std::string(Others)];
            others.line = "and more of other kinds, such as: " + line();
            others.since = now;
            return Log::Warning(others.line);
        }
    }
    if (found == kinds.end()) {
        Kind& kind = kinds[std::string(key)];
        kind.line = line();
        kind.since = now;
        return Log::Warning(kind.line);
    }
    Kind& kind = found->second;
    ++kind.count;
    // With a period of 60, repeats 10 s and 59 s after the first are counted, and one at 61 s
    // writes "3 more in 61 s".
    if (now - kind.since >= period) WriteCount(kind, now);
}

void WarningTally::WriteCount(Kind& kind, double now) {
    Log::Warning("{} more in {:.0f} s: {}", kind.count, now - kind.since, kind.line);
    kind.count = 0;
    kind.since = now;
}

void WarningTally::Flush() {
    const double now = Now();
    for (auto& [key, kind] : kinds) {
        if (kind.count > 0) WriteCount(kind, now);
    }
    kinds.clear();
}

}
