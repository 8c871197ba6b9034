/*
 * Keeps a length of time as one tick count. Ticks given to a constructor, added or subtracted pass
 * through `SetTicks`, which raises a negative value to 0. Conversions to and from `TimeSpan` are
 * implicit, and the readings in other units are worked out from the ticks on each call.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace Corvane::Framework {

enum class DurationDisplayMode { Ticks, Milliseconds, Seconds, Minutes, Hours, Days };

/// A length of time in configuration, in ticks of 100 ns and never negative. Content writes it as seconds (`2.5`) or
/// with a unit (`300ms`, `2m`, `3h`, `1d`).
class Duration {
public:
    constexpr Duration() = default;
    constexpr explicit Duration(int64_t ticks) { SetTicks(ticks); }
    // A negative span becomes 0 here, and so does a negative number given to `FromSeconds`, which
    // returns through this constructor.
    constexpr Duration(TimeSpan span) : Duration(span.Ticks()) {}
    static constexpr Duration FromSeconds(double seconds) { return TimeSpan::FromSeconds(seconds); }

    static void Reflect(TypeBuilder<Duration>& type);

    constexpr operator TimeSpan() const { return TimeSpan(ticks); }
    // `displayMode` takes no part: 60 seconds equal 1 minute whatever the mode.
    constexpr bool operator==(const Duration& other) const { return ticks == other.ticks; }

    constexpr int64_t Ticks() const { return ticks; }
    constexpr void SetTicks(int64_t value) { ticks = std::max<int64_t>(value, 0); }
    /// Whole milliseconds.
    constexpr int64_t Milliseconds() const { return ticks / TimeSpan::TicksPerMillisecond; }
    constexpr double Seconds() const { return TimeSpan(ticks).TotalSeconds(); }
    constexpr double Minutes() const { return TimeSpan(ticks).TotalMinutes(); }
    constexpr double Hours() const { return TimeSpan(ticks).TotalHours(); }
    constexpr double Days() const { return TimeSpan(ticks).TotalDays(); }

    // A negative amount takes time away, down to 0.
    void AddTicks(int64_t amount) { Add(amount, 1); }
    void AddMilliSeconds(int amount) { Add(amount, TimeSpan::TicksPerMillisecond); }
    void AddSeconds(int amount) { Add(amount, TimeSpan::TicksPerSecond); }
    void AddMinutes(int amount) { Add(amount, TimeSpan::TicksPerMinute); }
    void AddHours(int amount) { Add(amount, TimeSpan::TicksPerHour); }
    void AddDays(int amount) { Add(amount, TimeSpan::TicksPerDay); }

    // The unit carries the minus sign, since negating the amount would overflow for the smallest
    // `int64_t`. Taking 3 s from 2 s gives 20,000,000 - 30,000,000 ticks, which is stored as 0.
    void SubtractTicks(int64_t amount) { Add(amount, -1); }
    void SubtractMilliseconds(int amount) { Add(amount, -TimeSpan::TicksPerMillisecond); }
    void SubtractSeconds(int amount) { Add(amount, -TimeSpan::TicksPerSecond); }
    void SubtractMinutes(int amount) { Add(amount, -TimeSpan::TicksPerMinute); }
    void SubtractHours(int amount) { Add(amount, -TimeSpan::TicksPerHour); }
    void SubtractDays(int amount) { Add(amount, -TimeSpan::TicksPerDay); }

private:
    /// Unsigned, so that an overflow wraps round.
    void Add(int64_t amount, int64_t unit) { SetTicks(int64_t(uint64_t(ticks) + uint64_t(amount) * uint64_t(unit))); }

    int64_t ticks = 0;
    DurationDisplayMode displayMode = DurationDisplayMode::Seconds;
};

}
