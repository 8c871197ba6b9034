/*
 * Reads back what the crash reporter and the analytics client wrote to their files, one JSON
 * record per line, in file order.
 */
#include "tests/support/Reports.h"

#include "framework/core/json/JsonText.h"
#include "services/telemetry/AnalyticsClient.h"
#include "services/telemetry/CrashReporter.h"

#include <fstream>

namespace Corvane::Project {
namespace {

using Framework::JsonValue;

std::vector<JsonValue> RecordsIn(const std::filesystem::path& path) {
    std::vector<JsonValue> records;
    std::ifstream file(path);
    // A file that can't be opened yields no lines, and so an empty list.
    for (std::string line; std::getline(file, line);) records.push_back(Framework::ParseJson(line));
    return records;
}

std::vector<std::string> NamesOf(const std::vector<JsonValue>& records) {
    std::vector<std::string> names;
    // The result of Find is used unchecked: a record must have a "name" that is a string.
    for (const JsonValue& record : records) names.push_back(record.Find("name")->AsString());
    return names;
}

}

std::vector<std::string> ReportedIssues() {
    return NamesOf(RecordsIn(Services::CrashReporter::FilePath()));
}

std::vector<JsonValue> RecordedEvents() {
    return RecordsIn(Services::AnalyticsClient::FilePath());
}

std::vector<std::string> RecordedEventNames() {
    return NamesOf(RecordedEvents());
}

}
