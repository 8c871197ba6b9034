#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Project {

/// The errors that one game process logs, each written down as it is logged, so that they outlast a process that is
/// killed before it can report.
class ErrorJournal {
public:
    ErrorJournal() = default;
    explicit ErrorJournal(const std::filesystem::path& path);

    bool IsOpen() const { return file.is_open(); }
    /// One line, on the disk when this returns.
    void Add(std::string_view line);

    /// A logged line as the journal writes it: a line break inside it becomes its escape.
    static std::string AsLine(std::string_view line);
    /// What a journal holds, in the order logged; none when there is no journal.
    static std::vector<std::string> Read(const std::filesystem::path& path);

private:
    std::ofstream file;
};

/// The errors that the games of one player of a party logged, each named by the player and by which of his games
/// logged it, both counted from 1 as the party's report counts them.
std::vector<std::string> LoggedErrors(const std::filesystem::path& exchange, int player, int games);

/// Where the `game`th game (from 1) of the player of that index (from 0) writes its journal.
std::filesystem::path ErrorJournalPath(const std::filesystem::path& exchange, int player, int game);

}
