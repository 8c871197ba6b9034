#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <unordered_set>

namespace Corvane::Server {

/// Hands out four-letter room codes that differ from the last several thousand.
class RoomCodes {
public:
    std::string Next();

private:
    std::mutex mutex;
    std::deque<std::string> oldestFirst;
    std::unordered_set<std::string> recent;
};

}
