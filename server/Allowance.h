#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Corvane::Server {

/// How many of something each key (a user, an address) may have in a window of time, in bounded memory. Safe to
/// use from any thread. Times are seconds.
class Allowance {
public:
    Allowance(int perWindow, std::int64_t windowSeconds, std::size_t rememberedKeys = 20'000)
        : perWindow(perWindow), windowSeconds(windowSeconds), rememberedKeys(rememberedKeys) {}

    /// Takes one for `key`, unless it has had its share this window. Keys not seen this window are forgotten once
    /// there are too many; while all of them are of this window, a key not among them has none.
    bool Take(const std::string& key, std::int64_t now);
    /// Whether `key` has had its share this window, taking nothing.
    bool IsSpent(const std::string& key, std::int64_t now);

    const int perWindow;

private:
    struct Share {
        std::int64_t window = 0;
        int taken = 0;
    };

    const std::int64_t windowSeconds;
    const std::size_t rememberedKeys;
    std::mutex mutex;
    std::unordered_map<std::string, Share> shares;
};

}
