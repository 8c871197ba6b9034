#include "server/RoomCodes.h"

#include <sodium.h>
#include <vector>

namespace Corvane::Server {

namespace {

constexpr std::string_view Letters = RoomCodes::Letters;
/// A code's first letter is its number's last digit in base `Letters.size()`.
constexpr std::int64_t Base = std::int64_t(Letters.size());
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

RoomCodes::RoomCodes(Database& database, std::size_t count) : database(database), count(count) {
    // A code is kept by its number; a code never issued has no row.
    database.Define("CREATE TABLE IF NOT EXISTS roomCodes (number BIGINT PRIMARY KEY, heldUntil BIGINT NOT NULL)");
}

std::size_t RoomCodes::Count() {
    std::size_t count = 1;
    for (std::size_t i = 0; i < CodeLength; ++i) count *= Letters.size();
    return count;
}

RoomCodes::Outcome RoomCodes::NextFor(const std::string& player, const std::string& address, std::int64_t now,
                                      std::string& code, LetterSet letters) {
    if (playerShares.IsSpent(player, now)) return Outcome::PlayerHasHadItsShare;
    if (addressShares.IsSpent(address, now)) return Outcome::AddressHasHadItsShare;
    if (!playerShares.Take(player, now)) return Outcome::PlayerHasHadItsShare;
    if (!addressShares.Take(address, now)) return Outcome::AddressHasHadItsShare;
    const auto next = Next(now, letters);
    if (!next) return Outcome::AllHeld;
    code = *next;
    return Outcome::Issued;
}

std::optional<std::string> RoomCodes::Next(std::int64_t now, LetterSet letters) {
    letters &= AllLetters;
    std::vector<std::int64_t> firsts;
    for (std::int64_t letter = 0; letter < Base; ++letter) {
        if (letters >> letter & 1 && letter < std::int64_t(count)) firsts.push_back(letter);
    }
    if (firsts.empty()) return std::nullopt;
    const auto until = now + HoldSeconds;
    // The codes of one first letter are that letter and every `Base`-th number after it.
    const auto rests = [&](std::int64_t first) { return (std::int64_t(count) - first + Base - 1) / Base; };
    for (int i = 0; i < RandomTries; ++i) {
        const std::int64_t first = firsts[randombytes_uniform(static_cast<std::uint32_t>(firsts.size()))];
        const std::int64_t number = first + Base * randombytes_uniform(static_cast<std::uint32_t>(rests(first)));
        if (Claim(number, until, now)) return CodeOf(static_cast<std::size_t>(number));
    }
    // Nearly all are held. Another process may take the free one first, and then the next is looked for.
    while (const auto number = FirstFree(now, letters)) {
        if (Claim(*number, until, now)) return CodeOf(static_cast<std::size_t>(*number));
    }
    return std::nullopt;
}

std::optional<std::int64_t> RoomCodes::FirstFree(std::int64_t now, LetterSet letters) {
    // A code whose hold has ended...
    const auto freed = database.Run(R"(SELECT number FROM roomCodes WHERE number < $1 AND heldUntil <= $2 AND
                                       (($3 >> CAST(number % $4 AS INTEGER)) & 1) = 1 LIMIT 1)",
                                    {std::int64_t(count), now, std::int64_t(letters), Base});
    if (!freed.empty()) return std::get<std::int64_t>(freed[0][0]);
    // ...or one never issued: the first of its letter, or the one after an issued one.
    for (std::int64_t first = 0; first < Base && first < std::int64_t(count); ++first) {
        if (!(letters >> first & 1)) continue;
        const auto unissued = database.Run(R"(SELECT $1 WHERE NOT EXISTS (SELECT 1 FROM roomCodes WHERE number = $1)
                                              UNION ALL SELECT number + $2 FROM roomCodes AS held
                                              WHERE number % $2 = $1 AND number + $2 < $3 AND NOT EXISTS
                                              (SELECT 1 FROM roomCodes WHERE number = held.number + $2) LIMIT 1)",
                                           {first, Base, std::int64_t(count)});
        if (!unissued.empty()) return std::get<std::int64_t>(unissued[0][0]);
    }
    return std::nullopt;
}

std::optional<std::size_t> RoomCodes::FirstLetterOf(std::string_view code) {
    if (code.empty()) return std::nullopt;
    const std::size_t place = Letters.find(code[0]);
    if (place == std::string_view::npos) return std::nullopt;
    return place;
}

void RoomCodes::Hold(std::span<const std::string> codes, std::int64_t until, std::int64_t now) {
    // One statement for them all, so that a room process's word costs one write.
    std::vector<Database::Value> parameters{until, now};
    std::string numbers;
    for (const std::string& code : codes) {
        const auto number = NumberOf(code);
        if (!number) continue;
        parameters.emplace_back(std::int64_t(*number));
        numbers += (numbers.empty() ? "$" : ", $") + std::to_string(parameters.size());
    }
    if (numbers.empty()) return;
    database.Run("UPDATE roomCodes SET heldUntil = $1 WHERE heldUntil > $2 AND heldUntil < $1 AND number IN (" +
                     numbers + ")",
                 parameters);
}

bool RoomCodes::Claim(std::int64_t number, std::int64_t until, std::int64_t now) {
    return !database
                .Run(R"(INSERT INTO roomCodes VALUES ($1, $2) ON CONFLICT (number) DO UPDATE
                        SET heldUntil = excluded.heldUntil WHERE roomCodes.heldUntil <= $3 RETURNING number)",
                     {number, until, now})
                .empty();
}

}
