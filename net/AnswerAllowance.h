#pragma once

#include "engine/core/Time.h"
#include "engine/core/WarningTally.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>

namespace Corvane::Project {

/// How often this device answers one peer's asks of one kind: a few at once, then one a second. An ask past that is
/// not answered: those in a room, each within the room service's limits, could otherwise make this device answer past
/// its own and be put out of the room for it.
class AnswerAllowance {
public:
    static constexpr double Burst = 4;
    static constexpr double PerSecond = 1;

    /// Whether `requester` may be answered now, which counts as an answer.
    bool Take(const std::string& requester) {
        const float now = Engine::Time::UnscaledNow();
        auto [found, added] = left.try_emplace(requester, Left{Burst, now});
        Left& entry = found->second;
        entry.tokens = std::min(Burst, entry.tokens + double(now - entry.at) * PerSecond);
        entry.at = now;
        if (entry.tokens < 1) return false;
        entry.tokens -= 1;
        return true;
    }
    /// Says that an ask went unanswered: once for each requester, then a count now and then. `asks` says for what.
    void WarnUnanswered(const std::string& requester, std::string_view asks) {
        unanswered.Warn(requester, [&] {
            return fmt::format("[MP] {} asks {} too often: such asks go unanswered", requester, asks);
        });
    }
    void Clear() {
        left.clear();
        unanswered.Flush();
    }

private:
    struct Left {
        double tokens = Burst;
        float at = 0;
    };
    std::map<std::string, Left> left;
    Engine::WarningTally unanswered;
};

}
