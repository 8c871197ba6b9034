#pragma once

#include "server/Database.h"
#include "server/RoomCodes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Server {

/// What the room service's processes say of themselves, kept where every cloud process that shares the database
/// reads it: each serves the rooms of a region (or of every region) whose codes begin, after the region's letter,
/// with a letter of its range, and says so again every few seconds. Times are seconds since 1970.
class RoomProcesses {
public:
    /// How often a process announces itself.
    static constexpr int AnnounceSeconds = 2;
    /// A process is taken to be up for this long after it was last heard from, so that one that dies stops being
    /// given new rooms within this and the time a `getRoom` takes.
    static constexpr std::int64_t LatelySeconds = 3 * AnnounceSeconds;
    /// An announcement also carries the codes of the process's live rooms that are due: each as its room appears,
    /// and again every `CodeRepeatSeconds` while the room lives. The cloud holds a code that it hears of, while it
    /// holds it still, for `RoomCodes::HoldSeconds` from then, as from an issue; so a room that outlives its code's
    /// hold keeps its code, with hours to spare for a cloud that cannot be reached. At most `MaxCodesPerAnnouncement`
    /// go at once, those heard of longest ago first: a process's 20,000 rooms need 6 a second, and a burst of new
    /// ones waits a turn or two.
    static constexpr std::int64_t CodeRepeatSeconds = 60 * 60;
    static constexpr std::size_t MaxCodesPerAnnouncement = 256;

    struct Announcement {
        /// Where players reach it ("ws://..." or "wss://..."), which names it.
        std::string address;
        /// Empty for every region.
        std::string region;
        /// The range of first letters, both included, as `RoomCodes::Letters` orders them.
        char firstLetter = 'B';
        char lastLetter = 'Z';
        /// When it was last heard from.
        std::int64_t heard = 0;

        bool operator==(const Announcement&) const = default;
        /// An address of at most 256 characters with no space in it, a region token of letters, digits and hyphens,
        /// and a range of code letters in order.
        bool IsValid() const;
        bool Serves(std::string_view inRegion) const { return region.empty() || region == inRegion; }
        RoomCodes::LetterSet Letters() const;
        /// Whether `code` is a room code of its range.
        bool Owns(std::string_view code) const;
    };

    explicit RoomProcesses(Database& database);

    /// Takes the place of what the same address said before.
    void Announce(const Announcement& announcement);
    /// Those heard from at `since` or later, by address.
    std::vector<Announcement> HeardSince(std::int64_t since);
    /// Those of `region` that are up.
    std::vector<Announcement> ServingNow(std::string_view region, std::int64_t now);
    /// Whether any process has ever announced itself for `region`: until one does, the room service is the one that
    /// the players' settings name, which serves every code.
    bool AnyEverServed(std::string_view region);
    /// The process, of `serving`, whose range holds the first letter of `code` (the four letters after the region's).
    static std::optional<Announcement> OwnerOf(const std::vector<Announcement>& serving, std::string_view code);

private:
    Database& database;
};

}
