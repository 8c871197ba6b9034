#include "server/RoomCodes.h"

#include <sodium.h>

namespace Corvane::Server {

namespace {

// No vowels, so that a code never spells a word.
constexpr std::string_view Letters = "BCDFGHJKLMNPQRSTVWXZ";
/// Random draws before the free codes are looked for in order, which only a nearly full table needs.
constexpr int RandomTries = 32;

std::string CodeOf(std::size_t number) {
    std::string code(RoomCodes::CodeLength, ' ');
    for (char& letter : code) {
        letter = Letters[number % Letters.size()];
        number /= Letters.size();
    }
    return code;
}

std::optional<std::size_t> NumberOf(std::string_view code) {
    if (code.size() != RoomCodes::CodeLength) return std::nullopt;
    std::size_t number = 0;
    for (auto letter = code.rbegin(); letter != code.rend(); ++letter) {
        const std::size_t digit = Letters.find(*letter);
        if (digit == std::string_view::npos) return std::nullopt;
        number = number * Letters.size() + digit;
    }
    return number;
}

}

RoomCodes::RoomCodes() : heldUntil(Count(), 0) {}

std::size_t RoomCodes::Count() {
    std::size_t count = 1;
    for (std::size_t i = 0; i < CodeLength; ++i) count *= Letters.size();
    return count;
}

RoomCodes::Outcome RoomCodes::NextFor(const std::string& player, const std::string& address, std::int64_t now,
                                      std::string& code) {
    if (playerShares.IsSpent(player, now)) return Outcome::PlayerHasHadItsShare;
    if (addressShares.IsSpent(address, now)) return Outcome::AddressHasHadItsShare;
    if (!playerShares.Take(player, now)) return Outcome::PlayerHasHadItsShare;
    if (!addressShares.Take(address, now)) return Outcome::AddressHasHadItsShare;
    const auto next = Next(now);
    if (!next) return Outcome::AllHeld;
    code = *next;
    return Outcome::Issued;
}

std::optional<std::string> RoomCodes::Next(std::int64_t now) {
    const std::scoped_lock lock(mutex);
    const auto count = static_cast<std::uint32_t>(heldUntil.size());
    std::size_t number = randombytes_uniform(count);
    for (int i = 0; i < RandomTries && heldUntil[number] > now; ++i) number = randombytes_uniform(count);
    for (std::size_t looked = 0; heldUntil[number] > now; number = (number + 1) % count) {
        if (++looked > count) return std::nullopt;
    }
    heldUntil[number] = now + HoldSeconds;
    return CodeOf(number);
}

void RoomCodes::Hold(std::string_view code, std::int64_t until) {
    const auto number = NumberOf(code);
    if (!number) return;
    const std::scoped_lock lock(mutex);
    heldUntil[*number] = std::max(heldUntil[*number], until);
}

}
