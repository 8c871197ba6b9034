#pragma once

#include "framework/core/json/JsonValue.h"

#include <filesystem>
#include <fstream>
#include <span>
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

/// An error that a party causes on purpose: the player of that index (from 0) may log lines that hold `part`.
struct ExpectedError {
    int player = 0;
    std::string part;
};

/// The errors that the games of one player of a party logged, each named by the player and by which of his games
/// logged it, both counted from 1 as the party's report counts them; those that the party expects of him left out.
std::vector<std::string> LoggedErrors(const std::filesystem::path& exchange, int player, int games,
                                      std::span<const ExpectedError> expected = {});

/// Where the `game`th game (from 1) of the player of that index (from 0) writes its journal.
std::filesystem::path ErrorJournalPath(const std::filesystem::path& exchange, int player, int game);

/// The words that start the `game`th game (from 1) of that player, with its journal.
std::vector<std::string> WithErrorJournal(std::vector<std::string> words, const std::filesystem::path& exchange,
                                          int player, int game);

/// Every error that counts against a party from one player: what each of his games logged, a killed one's included,
/// and what the reports of his last game give beyond its journal, such as a game that ended without a word.
std::vector<std::string> PlayerErrors(const std::filesystem::path& exchange, int player, int games,
                                      std::span<const Framework::JsonValue* const> lastReports,
                                      std::span<const ExpectedError> expected = {});

}
