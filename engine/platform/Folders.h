#pragma once

#include <filesystem>
#include <string_view>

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

/// A file that came with the content, by its plain name, such as "Help.html". Empty unless it is a file there: a name
/// with a folder in it, "." or ".." never leads anywhere, so content cannot point outside its own folder.
std::filesystem::path ContentFile(std::string_view name);

void SetData(std::filesystem::path folder);
void SetConfig(std::filesystem::path folder);
void SetPictures(std::filesystem::path folder);

}
}
