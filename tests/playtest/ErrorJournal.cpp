#include "tests/playtest/ErrorJournal.h"

#include <fmt/format.h>

namespace Corvane::Project {

ErrorJournal::ErrorJournal(const std::filesystem::path& path) : file(path, std::ios::app) {}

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

std::vector<std::string> LoggedErrors(const std::filesystem::path& exchange, int player, int games) {
    std::vector<std::string> named;
    for (int game = 1; game <= games; ++game) {
        for (const std::string& line : ErrorJournal::Read(ErrorJournalPath(exchange, player, game)))
            named.push_back(
                fmt::format("Player {}'s game {} of {} logged an error: {}", player + 1, game, games, line));
    }
    return named;
}

}
