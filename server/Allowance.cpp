/*
 * Counts what each key takes in fixed windows, numbered by time divided by length: with 60
 * seconds, 119 falls in window 1 and 120 in window 2.
 */
#include "server/Allowance.h"

#include <algorithm>

namespace Corvane::Server {

bool Allowance::Take(const std::string& key, std::int64_t now) {
    const std::scoped_lock lock(mutex);
    const std::int64_t window = now / windowSeconds;
    if (shares.size() >= rememberedKeys && !shares.contains(key)) {
        // This pass over the whole map runs only when a new key finds it full.
        std::erase_if(shares, [window](const auto& entry) { return entry.second.window != window; });
        if (shares.size() >= rememberedKeys) return false;
    }
    Share& share = shares[key];
    if (share.window != window) share = {window, 0};
    if (share.taken >= perWindow) return false;
    ++share.taken;
    return true;
}

bool Allowance::IsSpent(const std::string& key, std::int64_t now) {
    const std::scoped_lock lock(mutex);
    const auto found = shares.find(key);
    return found != shares.end() && found->second.window == now / windowSeconds && found->second.taken >= perWindow;
}

}
