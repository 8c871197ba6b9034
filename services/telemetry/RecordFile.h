#pragma once

#include <filesystem>
#include <string_view>

namespace Corvane::Services {

inline constexpr size_t MaxRecordFileBytes = 256 * 1024;

/// Adds a line to a file. When the file is full it becomes "<name>.old", replacing the one before, so the two never
/// hold more than twice `MaxRecordFileBytes`. Throws when the line cannot be written.
void AppendRecord(const std::filesystem::path& file, std::string_view line);

}
