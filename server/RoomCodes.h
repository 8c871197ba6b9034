#pragma once

#include "server/Allowance.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Server {

/// Hands out four-letter room codes, never one whose room may still be alive: a code is held from its issue for as
/// long as a room may live, and `Hold` keeps it on for as long as the room service says that its room lives. Times
/// are seconds since 1970.
class RoomCodes {
public:
    /// A player may have this many codes in a minute, and so may everyone at one address together.
    static constexpr int PerPlayerPerMinute = 10;
    static constexpr int PerAddressPerMinute = 20;
    /// How long a room may live, as far as the cloud knows, from its code's issue.
    static constexpr std::int64_t HoldSeconds = 12 * 60 * 60;
    static constexpr std::size_t CodeLength = 4;

    enum class Outcome { Issued, PlayerHasHadItsShare, AddressHasHadItsShare, AllHeld };

    RoomCodes();

    /// A code for `player` at `address`, within both of their shares.
    Outcome NextFor(const std::string& player, const std::string& address, std::int64_t now, std::string& code);
    /// A code that nobody holds, held from now on; none while every code is held.
    std::optional<std::string> Next(std::int64_t now);
    /// Keeps `code` from being handed out before `until`. The one place where word of a live room comes in.
    void Hold(std::string_view code, std::int64_t until);
    /// How many codes there are.
    static std::size_t Count();

private:
    std::mutex mutex;
    /// Until when each code is held, by its number.
    std::vector<std::int64_t> heldUntil;
    Allowance playerShares{PerPlayerPerMinute, 60};
    Allowance addressShares{PerAddressPerMinute, 60};
};

}
