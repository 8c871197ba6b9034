#pragma once

#include <filesystem>

namespace Corvane::Engine {

/// Where the application's files are. Until told otherwise, the writable folders are temporary and go with the
/// application, so a test or a tool cannot touch a player's data by accident.
namespace Folders {

/// The read-only data: baked content and the JSON files beside it.
const std::filesystem::path& Content();
/// What is kept between runs: progress, preferences, reports.
const std::filesystem::path& Data();
/// The desktop settings and the profile.
const std::filesystem::path& Config();
/// Where shared pictures go.
const std::filesystem::path& Pictures();

void SetData(std::filesystem::path folder);
void SetConfig(std::filesystem::path folder);
void SetPictures(std::filesystem::path folder);

}
}
