/*
 * Lets dates, time spans and GUIDs be written and read as one text. Each `Reflect` hands a writer
 * and a parser to `ReflectAsText`, which offers both as a `TextForm` mark and uses the parser for
 * content too. Only time spans have their two functions here, and those must agree on the format.
 */
#include "engine/core/reflection/DataTypes.h"

#include "engine/core/reflection/ValueReader.h"

#include <charconv>

namespace Corvane::Engine {
namespace {

std::string WriteTimeSpan(const TimeSpan& span) {
    std::string text = span.Ticks() < 0 ? "-" : "";
    if (span.Days() != 0) text += fmt::format("{}.", std::abs(span.Days()));
    text +=
        fmt::format("{:02}:{:02}:{:02}", std::abs(span.Hours()), std::abs(span.Minutes()), std::abs(span.Seconds()));
    // The remainder takes the sign of the span, so it is made positive; half a second gives
    // `.5000000`.
    const int64_t fraction = std::abs(span.Ticks() % TimeSpan::TicksPerSecond);
    return fraction == 0 ? text : fmt::format("{}.{:07}", text, fraction);
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    uint64_t ticks = 0;
    // Adds the digits up to `end` in that unit, and steps over the separator.
    const auto take = [&](size_t end, uint32_t limit, int64_t unit) {
        const std::string_view digits = text.substr(0, end);
        text.remove_prefix(std::min(text.size(), digits.size() + 1));
        uint32_t count = 0;
        // An empty or missing part fails, as `from_chars` finds no digits, so `12:30` is refused
        // for want of seconds.
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        ticks += count * uint64_t(unit);
        return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && count < limit;
    };
    // A dot before the first colon ends the days. Their limit keeps the unsigned sum from wrapping
    // before the range check.
    if (text.find('.') < text.find(':') && !take(text.find('.'), 10'675'200, TimeSpan::TicksPerDay)) return {};
    if (!take(text.find(':'), 24, TimeSpan::TicksPerHour) || !take(text.find(':'), 60, TimeSpan::TicksPerMinute) ||
        !take(text.find('.'), 60, TimeSpan::TicksPerSecond) || text.size() > 7) {
        return {};
    }
    // `.5` is scaled by 10^6 to 5,000,000 ticks.
    if (!text.empty() && !take(text.npos, UINT32_MAX, std::lround(std::pow(10, 7 - text.size())))) return {};
    // A negative span may reach 2^63, one more than a positive one.
    if (ticks > uint64_t(INT64_MAX) + negative) return {};
    return TimeSpan(int64_t(negative ? -ticks : ticks));
}

template <class T, auto Write, auto Parse> void ReflectAsText(TypeBuilder<T>& type) {
    // Static, so the parser lambda needs no capture and still converts to the function pointer
    // that `Parser` takes.
    static constexpr auto read = [](std::string_view text, void* value) {
        const std::optional<T> parsed = Parse(text);
        if (parsed) *static_cast<T*>(value) = *parsed;
        return parsed.has_value();
    };
    type.Mark(TextForm{[](const void* value) { return std::invoke(Write, *static_cast<const T*>(value)); }, read});
    type.Parser([](ValueReader&, const Value& value, T& into) {
        if (!read(value.text, &into)) value.location.Error("'{}' is not a {}", value.text, ShortTypeName(typeid(T)));
        return true;
    });
}

}

void Reflect(TypeBuilder<DateTime>& type) {
    ReflectAsText<DateTime, &DateTime::ToRoundTripString, &DateTime::Parse>(type);
}

void Reflect(TypeBuilder<TimeSpan>& type) {
    ReflectAsText<TimeSpan, &WriteTimeSpan, &ParseTimeSpan>(type);
}

void Reflect(TypeBuilder<Guid>& type) {
    ReflectAsText<Guid, &Guid::ToString, &Guid::Parse>(type);
}

}
