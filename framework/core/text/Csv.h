#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Framework {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

struct CsvSettings {
    char FieldDelimiter = ',';
    /// When false, only fields that would not read back are quoted.
    bool AlwaysQuote = true;
    char Quote = '"';

    std::string QuoteEscape() const { return std::string(2, Quote); }
};

namespace CsvReader {
/// Appends one row per line, the empty one after a final line feed included. Never fails.
void Parse(std::string_view fileAsString, CsvTable& rows, const CsvSettings& settings = {});
}

namespace CsvWriter {
/// Every row ends in "\r\n".
std::string Write(const CsvTable& data, size_t skipRows, const CsvSettings& settings = {});
std::string WriteLine(const CsvRow& data, const CsvSettings& settings = {});
}

namespace CsvUtility {
CsvTable Read(std::string_view text, const CsvSettings& settings = {});
std::string Write(const CsvTable& data, const CsvSettings& settings = {});
}

}
