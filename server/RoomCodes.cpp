#include "server/RoomCodes.h"

#include <sodium.h>
#include <string_view>

namespace Corvane::Server {

namespace {

// No vowels, so that a code never spells a word.
constexpr std::string_view Letters = "BCDFGHJKLMNPQRSTVWXZ";
constexpr std::size_t CodeLength = 4;
constexpr std::size_t RememberedCodes = 20'000;

}

std::string RoomCodes::Next() {
    const std::scoped_lock lock(mutex);
    std::string code(CodeLength, ' ');
    do {
        for (char& letter : code) letter = Letters[randombytes_uniform(Letters.size())];
    } while (!recent.insert(code).second);

    oldestFirst.push_back(code);
    if (oldestFirst.size() > RememberedCodes) {
        recent.erase(oldestFirst.front());
        oldestFirst.pop_front();
    }
    return code;
}

}
