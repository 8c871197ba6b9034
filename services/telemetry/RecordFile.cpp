/*
 * Appends lines to a file, which is renamed first when the next line would overfill it.
 */
#include "services/telemetry/RecordFile.h"

#include "engine/core/Error.h"

#include <fstream>

namespace Corvane::Services {

void AppendRecord(const std::filesystem::path& file, std::string_view line) {
    namespace fs = std::filesystem;
    if (line.size() >= MaxRecordFileBytes) throw Engine::Error("A record is too long for {}", file.string());
    fs::create_directories(file.parent_path());
    // The comparison leaves room for the line break: after 262000 bytes, 143 more fit, but 144
    // start a new file.
    if (fs::exists(file) && fs::file_size(file) + line.size() >= MaxRecordFileBytes)
        fs::rename(file, file.string() + ".old");

    std::ofstream stream(file, std::ios::app);
    if (!(stream << line << '\n' << std::flush)) throw Engine::Error("Cannot write to {}", file.string());
}

}
