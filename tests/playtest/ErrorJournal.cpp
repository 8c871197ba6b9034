/*
 * Keeps the errors of each game process in a file of its own and gathers them for the party's
 * report. Add writes one flat line for each error, and Read gives the lines back. LoggedErrors
 * goes through the journals of all of a player's games, and PlayerErrors adds what his last
 * reports say beyond the last journal.
 */
#include "tests/playtest/ErrorJournal.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace Corvane::Project {

using Framework::JsonValue;

namespace {

// The part may stand anywhere in the line, and it excuses only the player it names.
bool IsExpected(std::string_view line, int player, std::span<const ExpectedError> expected) {
    return std::ranges::any_of(expected, [&](const ExpectedError& error) {
        return error.player == player && line.find(error.part) != std::string_view::npos;
    });
}

}

// Opened for appending, so lines already in the file are kept.
ErrorJournal::ErrorJournal(const std::filesystem::path& path) : file(path, std::ios::app) {}

// A line break becomes a backslash and an n, and a carriage return is dropped: "a\r\nb" turns into
// a\nb on one line.
std::string ErrorJournal::AsLine(std::string_view line) {
    std::string flat;
    for (const char c : line) {
        if (c == '\n')
            flat += "\\n";
        else if (c != '\r')
            flat += c;
    }
    return flat;
}

// Does nothing without an open file, so a journal made without a path can be used freely. The
// flush hands the line to the system at once, where it survives the end of the process.
void ErrorJournal::Add(std::string_view line) {
    if (file.is_open()) file << AsLine(line) << '\n' << std::flush;
}

std::vector<std::string> ErrorJournal::Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::filesystem::path ErrorJournalPath(const std::filesystem::path& exchange, int player, int game) {
    return exchange / fmt::format("errors-{}-{}", player, game);
}

std::vector<std::string> WithErrorJournal(std::vector<std::string> words, const std::filesystem::path& exchange,
                                          int player, int game) {
    words.insert(words.end(), {"--errors", ErrorJournalPath(exchange, player, game).string()});
    return words;
}

std::vector<std::string> LoggedErrors(const std::filesystem::path& exchange, int player, int games,
                                      std::span<const ExpectedError> expected) {
    std::vector<std::string> named;
    for (int game = 1; game <= games; ++game) {
        for (const std::string& line : ErrorJournal::Read(ErrorJournalPath(exchange, player, game))) {
            if (!IsExpected(line, player, expected))
                named.push_back(
                    fmt::format("Player {}'s game {} of {} logged an error: {}", player + 1, game, games, line));
        }
    }
    return named;
}

std::vector<std::string> PlayerErrors(const std::filesystem::path& exchange, int player, int games,
                                      std::span<const Framework::JsonValue* const> lastReports,
                                      std::span<const ExpectedError> expected) {
    std::vector<std::string> errors = LoggedErrors(exchange, player, games, expected);
    // Reports come from the last game, so only its journal is compared. A count of 0 is taken as
    // game 1.
    const std::vector<std::string> journal = ErrorJournal::Read(ErrorJournalPath(exchange, player, std::max(games, 1)));
    std::set<std::string> reported;
    for (const JsonValue* report : lastReports) {
        const JsonValue* logged = report && report->IsObject() ? report->Find("errors") : nullptr;
        if (logged && logged->IsArray())
            for (const JsonValue& line : logged->AsArray()) {
                if (line.IsString()) reported.insert(line.AsString());
            }
    }
    for (const std::string& line : reported) {
        // A report may hold the line with its breaks, so it is flattened as the journal does
        // before the two are compared. Otherwise such an error would be counted twice.
        if (std::ranges::find(journal, ErrorJournal::AsLine(line)) == journal.end() &&
            !IsExpected(line, player, expected))
            errors.push_back(fmt::format("Player {}'s game {} of {} reported an error: {}", player + 1,
                                         std::max(games, 1), std::max(games, 1), line));
    }
    return errors;
}

}
