/*
 * Converts between ticks, calendar dates and text. Ticks are split into whole days and shifted to
 * the Unix epoch, so that `std::chrono` can do the calendar work. Parsing reads the text once from
 * front to back and gathers mistakes in one flag, which must be checked before the result is used.
 * Changes between UTC and local time add or take off the machine's offset.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace Corvane::Engine {

namespace {

// What separates day 0 of the ticks from day 0 of `sys_days`.
constexpr std::int64_t DaysBeforeUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

std::chrono::year_month_day CalendarDate(std::int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - DaysBeforeUnixEpoch));
}

std::chrono::year_month_day CalendarDate(int year, int month, int day) {
    return std::chrono::year(year) / month / day;
}

TimeSpan LocalOffset() {
    return TimeSpan(Time::LocalOffsetTicks());
}

DateTime WithKind(DateTime time, DateTimeKind kind) {
    // Near the first day an offset could push the ticks below zero, so they stop there.
    return DateTime(std::max<std::int64_t>(time.Ticks(), 0), kind);
}

/// Reads a text from the front; after a mistake `failed` stays set.
struct Scanner {
    bool Accept(char expected) {
        if (!text.starts_with(expected)) return false;
        text.remove_prefix(1);
        return true;
    }

    void Expect(char expected) { failed |= !Accept(expected); }
    bool AtDigit() const { return !text.empty() && text.front() >= '0' && text.front() <= '9'; }

    // Takes exactly `digits` digits: with two wanted, "7" fails, and so does "75" with a maximum
    // of 59. The value is returned even then, so callers rely on `failed`.
    int Number(int digits, int maximum) {
        int value = 0;
        for (; digits > 0 && AtDigit(); --digits, text.remove_prefix(1)) value = value * 10 + (text.front() - '0');
        failed |= digits > 0 || value > maximum;
        return value;
    }

    TimeSpan HoursAndMinutes() {
        const int hours = Number(2, 23);
        Expect(':');
        return TimeSpan::FromMinutes(hours * 60 + Number(2, 59));
    }

    TimeSpan Fraction() {
        // At least one digit must follow the point.
        failed |= !AtDigit();
        std::int64_t ticks = 0;
        // Each digit is worth a tenth of the one before, so "25" is two tenths and five hundredths
        // of a second. Once `unit` has shrunk to 0, further digits are read but add nothing.
        for (std::int64_t unit = TimeSpan::TicksPerSecond / 10; AtDigit(); unit /= 10) ticks += Number(1, 9) * unit;
        return TimeSpan(ticks);
    }

    std::string_view text;
    bool failed = false;
};

}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind) {
    // Doesn't reject an impossible day: 30 February 2023 is carried over to 2 March. `Parse`
    // therefore checks the date beforehand.
    const std::int64_t days =
        std::chrono::sys_days(CalendarDate(year, month, day)).time_since_epoch().count() + DaysBeforeUnixEpoch;
    ticks = days * TimeSpan::TicksPerDay + ((hour * 60 + minute) * 60 + second) * TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() {
    return DateTime(Time::UtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner scanner{text};
    const int year = scanner.Number(4, 9999);
    scanner.Expect('-');
    const int month = scanner.Number(2, 12);
    scanner.Expect('-');
    const int day = scanner.Number(2, 31);
    // Checked before going on, since the constructor needs a real date. `ok` turns away days such
    // as 31 April, which the maximum of 31 lets through.
    if (scanner.failed || year == 0 || !CalendarDate(year, month, day).ok()) return std::nullopt;

    DateTime time(year, month, day);
    // A date alone means midnight. After hours and minutes, the seconds may be left out.
    if (scanner.Accept('T') || scanner.Accept(' ')) {
        time = time + scanner.HoursAndMinutes();
        if (scanner.Accept(':')) time = time + TimeSpan::FromSeconds(scanner.Number(2, 59));
        if (scanner.Accept('.')) time = time + scanner.Fraction();
    }
    if (scanner.Accept('Z')) {
        time = WithKind(time, DateTimeKind::Utc);
    } else if (scanner.Accept('+')) {
        // Taking off the offset gives UTC: 12:00+02:00 is 10:00 UTC. The result is then given in
        // local time.
        time = (time - scanner.HoursAndMinutes()).ToLocalTime();
    } else if (scanner.Accept('-')) {
        time = (time + scanner.HoursAndMinutes()).ToLocalTime();
    }
    // Text left over is a mistake as well.
    if (scanner.failed || !scanner.text.empty()) return std::nullopt;
    return time;
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks).day()));
}

DateTime DateTime::ToLocalTime() const {
    // An unspecified time is taken for UTC here, but for local time in `ToUniversalTime`.
    return kind == DateTimeKind::Local ? *this : WithKind(*this + LocalOffset(), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    return kind == DateTimeKind::Utc ? *this : WithKind(*this - LocalOffset(), DateTimeKind::Utc);
}

std::string DateTime::ToRoundTripString() const {
    // Padded to seven digits, so 5 ticks are written as ".0000005" and not ".5".
    const std::string text = fmt::format("{}.{:07}", ToSortableString(), ticks % TimeSpan::TicksPerSecond);
    if (kind == DateTimeKind::Unspecified) return text;
    if (kind == DateTimeKind::Utc) return text + "Z";
    const TimeSpan offset = LocalOffset();
    // The sign is written once, in front, so hours and minutes go without theirs, as in "-03:30".
    return fmt::format("{}{}{:02}:{:02}", text, offset < TimeSpan() ? '-' : '+', std::abs(offset.Hours()),
                       std::abs(offset.Minutes()));
}

std::string DateTime::ToSortableString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

}
