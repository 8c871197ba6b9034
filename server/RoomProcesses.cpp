/*
 * Keeps one row per announced address in a shared table and answers from it which process serves a
 * room. `Announce` writes the row, `HeardSince` reads the recent ones back, `ServingNow` narrows
 * those to a region, and `OwnerOf` picks from such a list by a code's first letter. A range of
 * letters is compared as a bit set, which `Letters` builds anew at each question.
 */
#include "server/RoomProcesses.h"

#include <algorithm>

namespace Corvane::Server {

namespace {

constexpr std::size_t MaxAddressLength = 256;
constexpr std::size_t MaxRegionLength = 32;

std::optional<std::size_t> PlaceOf(char letter) {
    const std::size_t place = RoomCodes::Letters.find(letter);
    if (place == std::string_view::npos) return std::nullopt;
    return place;
}

}

bool RoomProcesses::Announcement::IsValid() const {
    // Allows the characters from 33 to 126, so no spaces, control characters or bytes beyond
    // ASCII.
    const bool addressOk = (address.starts_with("ws://") || address.starts_with("wss://")) &&
                           address.size() <= MaxAddressLength &&
                           std::ranges::all_of(address, [](char c) { return c > ' ' && c < 127; });
    const bool regionOk =
        region.size() <= MaxRegionLength && std::ranges::all_of(region, [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        });
    const auto first = PlaceOf(firstLetter), last = PlaceOf(lastLetter);
    return addressOk && regionOk && first && last && *first <= *last;
}

// 'C' to 'F' are places 1 to 3, which gives 2 + 4 + 8 = 14. A reversed range or an unknown letter
// gives 0, so `OwnerOf` never picks such a process.
RoomCodes::LetterSet RoomProcesses::Announcement::Letters() const {
    const auto first = PlaceOf(firstLetter), last = PlaceOf(lastLetter);
    if (!first || !last) return 0;
    RoomCodes::LetterSet letters = 0;
    for (std::size_t place = *first; place <= *last; ++place) letters |= RoomCodes::LetterSet(1) << place;
    return letters;
}

// Stricter than `OwnerOf`, which looks at the first letter and the length only. In a range from
// 'C' to 'F', "DKLM" has place 2, and 14 >> 2 & 1 is 1; "GKLM" has place 4 and gives 0.
bool RoomProcesses::Announcement::Owns(std::string_view code) const {
    const auto first = RoomCodes::FirstLetterOf(code);
    return first && Letters() >> *first & 1 && code.size() == RoomCodes::CodeLength &&
           std::ranges::all_of(code, [](char c) { return PlaceOf(c).has_value(); });
}

RoomProcesses::RoomProcesses(Database& database) : database(database) {
    database.Define(R"(CREATE TABLE IF NOT EXISTS roomProcesses (address TEXT PRIMARY KEY, region TEXT NOT NULL,
                       firstLetter TEXT NOT NULL, lastLetter TEXT NOT NULL, heard BIGINT NOT NULL))");
}

void RoomProcesses::Announce(const Announcement& announcement) {
    database.Run(R"(INSERT INTO roomProcesses VALUES ($1, $2, $3, $4, $5) ON CONFLICT (address) DO UPDATE
                    SET region = excluded.region, firstLetter = excluded.firstLetter,
                        lastLetter = excluded.lastLetter, heard = excluded.heard)",
                 {announcement.address, announcement.region, std::string(1, announcement.firstLetter),
                  std::string(1, announcement.lastLetter), announcement.heard});
}

std::vector<RoomProcesses::Announcement> RoomProcesses::HeardSince(std::int64_t since) {
    std::vector<Announcement> heard;
    for (const auto& row : database.Run(R"(SELECT address, region, firstLetter, lastLetter, heard FROM roomProcesses
                                           WHERE heard >= $1 ORDER BY address)",
                                        {since})) {
        // An empty text becomes a zero character, which is no code letter, so `Letters` then gives
        // 0.
        const auto letter = [&](std::size_t column) {
            const auto& text = std::get<std::string>(row[column]);
            return text.empty() ? '\0' : text[0];
        };
        heard.push_back({std::get<std::string>(row[0]), std::get<std::string>(row[1]), letter(2), letter(3),
                         std::get<std::int64_t>(row[4])});
    }
    return heard;
}

std::vector<RoomProcesses::Announcement> RoomProcesses::ServingNow(std::string_view region, std::int64_t now) {
    // The bound is included: at 100, with `LatelySeconds` at 6, a process heard from at 94 still
    // counts.
    auto serving = HeardSince(now - LatelySeconds);
    std::erase_if(serving, [&](const Announcement& process) { return !process.Serves(region); });
    return serving;
}

bool RoomProcesses::AnyEverServed(std::string_view region) {
    // Has no time bound, unlike `ServingNow`, and no method here deletes a row, so a process that
    // fell silent still counts.
    return !database.Run("SELECT 1 FROM roomProcesses WHERE region = '' OR region = $1 LIMIT 1", {std::string(region)})
                .empty();
}

std::optional<RoomProcesses::Announcement> RoomProcesses::OwnerOf(const std::vector<Announcement>& serving,
                                                                  std::string_view code) {
    const auto first = RoomCodes::FirstLetterOf(code);
    if (!first || code.size() != RoomCodes::CodeLength) return std::nullopt;
    // Where ranges overlap, the first in the list wins. `HeardSince` sorts by address, so callers
    // that read the same rows choose alike.
    for (const Announcement& process : serving) {
        if (process.Letters() >> *first & 1) return process;
    }
    return std::nullopt;
}

}
