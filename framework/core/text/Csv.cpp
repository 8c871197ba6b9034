/*
 * Reads CSV text into rows of strings and writes them back. `Parse` goes through the text once and
 * remembers whether it stands inside quotes. `WriteLine` doubles the quotes within a quoted field,
 * which `Parse` turns back into single ones.
 */
#include "framework/core/text/Csv.h"

#include "framework/core/text/Strings.h"

#include <algorithm>

namespace Corvane::Framework {

void CsvReader::Parse(std::string_view fileAsString, CsvTable& rows, const CsvSettings& settings) {
    rows.reserve(rows.size() + static_cast<size_t>(std::ranges::count(fileAsString, '\n')) + 1);
    // A row starts with one empty field, so that `rows.back().back()` exists before the first
    // character.
    rows.push_back({""});
    bool quoted = false;
    for (size_t i = 0; i < fileAsString.size(); ++i) {
        const char c = fileAsString[i];
        if (c == '\r') continue;
        if (c == settings.Quote) {
            // A doubled quote inside quotes is one literal quote: "a""b" reads as a"b.
            if (quoted && i + 1 < fileAsString.size() && fileAsString[i + 1] == settings.Quote) {
                rows.back().back() += fileAsString[++i];
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && c == settings.FieldDelimiter) {
            rows.back().emplace_back();
        } else if (!quoted && c == '\n') {
            rows.push_back({""});
        } else {
            rows.back().back() += c;
        }
    }
}

std::string CsvWriter::Write(const CsvTable& data, size_t skipRows, const CsvSettings& settings) {
    std::string text;
    for (size_t row = skipRows; row < data.size(); ++row) AppendCRLF(text, WriteLine(data[row], settings));
    return text;
}

std::string CsvWriter::WriteLine(const CsvRow& data, const CsvSettings& settings) {
    const std::string quote(1, settings.Quote);
    const std::string special{settings.Quote, settings.FieldDelimiter, '\n'};
    std::string line;
    for (const std::string& field : data) {
        // Compares addresses, not values: in the row a,a the second field equals the first and
        // still needs a delimiter.
        if (&field != &data.front()) line += settings.FieldDelimiter;
        const bool quoted = settings.AlwaysQuote || field.find_first_of(special) != field.npos;
        line += quoted ? quote + Replace(field, quote, settings.QuoteEscape()) + quote : field;
    }
    return line;
}

CsvTable CsvUtility::Read(std::string_view text, const CsvSettings& settings) {
    CsvTable rows;
    CsvReader::Parse(text, rows, settings);
    return rows;
}

std::string CsvUtility::Write(const CsvTable& data, const CsvSettings& settings) {
    return CsvWriter::Write(data, 0, settings);
}

}
