/*
 * Registers `Duration` for reflection and parses its text form by splitting off a unit.
 */
#include "framework/core/time/Duration.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {
namespace {

bool Parse(ValueReader&, const Value& value, Duration& duration) {
    if (!value.IsText()) return false;
    // The first match wins, so "ms" must come before "s", which 300ms also ends with. The empty
    // suffix matches any text, so the search always finds a unit.
    static constexpr std::pair<std::string_view, double> units[] = {{"ms", 0.001}, {"s", 1},     {"m", 60},
                                                                    {"h", 3600},   {"d", 86400}, {"", 1}};
    const auto& [suffix, secondsPerUnit] =
        *std::ranges::find_if(units, [&](const auto& unit) { return value.text.ends_with(unit.first); });
    const auto count = Value::Text(value.text.substr(0, value.text.size() - suffix.size())).AsNumber();
    // At 10,000,000 ticks a second, 9e11 seconds make 9e18 ticks, just inside `int64_t`.
    if (count && *count >= 0 && *count * secondsPerUnit < 9e11) {
        duration = Duration::FromSeconds(*count * secondsPerUnit);
    } else {
        value.location.Error("expected a duration such as 2.5, 300ms or 2m, found '{}'", value.text);
    }
    // Also reached after an error, which leaves `duration` as it was.
    return true;
}

}

void Duration::Reflect(TypeBuilder<Duration>& type) {
    type.Property("ticks", &Duration::Ticks, &Duration::SetTicks);
    type.Field("displayMode", &Duration::displayMode).Parser(Parse);
}

}
