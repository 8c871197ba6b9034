#pragma once

#include "server/Allowance.h"
#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Corvane::Server {

/// Hands out four-letter room codes, never one whose room may still be alive: a code is held from its issue for as
/// long as a room may live, and `Hold` keeps it on for as long as the room processes say that its room lives. The
/// holds are in the database, so that the processes that share it never hand out one code twice. Times are seconds
/// since 1970.
class RoomCodes {
public:
    /// A player may have this many codes in a minute, and so may everyone at one address together.
    static constexpr int PerPlayerPerMinute = 10;
    static constexpr int PerAddressPerMinute = 20;
    /// How long a room may live, as far as the cloud knows, from its code's issue.
    static constexpr std::int64_t HoldSeconds = 12 * 60 * 60;
    static constexpr std::size_t CodeLength = 4;
    /// What a code is written in: no vowels, so that a code never spells a word.
    static constexpr std::string_view Letters = "BCDFGHJKLMNPQRSTVWXZ";
    /// A set of first letters, by their places in `Letters`: bit 0 for 'B'.
    using LetterSet = std::uint32_t;
    static constexpr LetterSet AllLetters = (LetterSet(1) << Letters.size()) - 1;

    enum class Outcome { Issued, PlayerHasHadItsShare, AddressHasHadItsShare, AllHeld };

    /// Hands out the first `count` codes only: all of them unless told.
    explicit RoomCodes(Database& database, std::size_t count = Count());

    /// A code for `player` at `address`, within both of their shares, beginning with one of `letters`.
    Outcome NextFor(const std::string& player, const std::string& address, std::int64_t now, std::string& code,
                    LetterSet letters = AllLetters);
    /// A code that nobody holds and that begins with one of `letters`, held from now on; none while every such code is
    /// held.
    std::optional<std::string> Next(std::int64_t now, LetterSet letters = AllLetters);
    /// Keeps each of `codes` that is held at `now` from being handed out before `until`: the one place where word of a
    /// live room comes in. A code that nobody holds stays free, so that a room named at will holds no code; a hold is
    /// never shortened, and what is not a code is passed over.
    void Hold(std::span<const std::string> codes, std::int64_t until, std::int64_t now);
    /// How many codes there are.
    static std::size_t Count();
    /// The place in `Letters` of the code's first letter, if it is one.
    static std::optional<std::size_t> FirstLetterOf(std::string_view code);

private:
    /// Holds the code of `number` until `until` unless another holds it past `now`.
    bool Claim(std::int64_t number, std::int64_t until, std::int64_t now);
    /// A free code of those beginning with `letters`, found in order, which only a nearly full table needs.
    std::optional<std::int64_t> FirstFree(std::int64_t now, LetterSet letters);

    Database& database;
    const std::size_t count;
    Allowance playerShares{PerPlayerPerMinute, 60};
    Allowance addressShares{PerAddressPerMinute, 60};
};

}
