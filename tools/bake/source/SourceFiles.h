#pragma once

#include "engine/core/reflection/Value.h"

#include <filesystem>

namespace Corvane::Bake {

/// Nothing if it is no readable file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
/// Makes the folders it needs and replaces the file in one step. Throws if that fails.
void WriteIfChanged(const std::filesystem::path& file, std::string_view bytes);
/// Sorted; the path itself if it is a file, and none if it is missing.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder);
/// Quick enough for large files.
uint64_t FileHash(std::string_view bytes);

/// Parses YAML, logging a syntax error or a repeated key with `fileName` and the line.
Engine::Value ParseYaml(const std::string& text, std::string_view fileName);

}
