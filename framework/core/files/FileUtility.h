#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// For tools that browse files. The last opened ones are kept in the preferences.
namespace Corvane::Framework::FileUtility {

inline constexpr std::string_view LAST_OPENED_FILE_ID = "lastOpenedPathFile";
inline constexpr std::string_view ASSETS_FOLDER_NAME = "Assets";

/// A path below the content folder, with "Assets" in that folder's place.
std::string GetRelativeAssetPath(std::string_view absoluteAssetPath);
/// Appends the files whose names match a pattern such as "*.yaml": a folder's own, then those of its subfolders.
void FindFilesRecursively(std::vector<std::filesystem::path>& files, const std::filesystem::path& path,
                          const std::string& searchPattern);

void SetLastOpenedFile(std::string_view path, std::string_view fileType = {});
/// The last of that type, or else of any; empty when there is none.
std::string GetLastOpenedFile(std::string_view fileType = {});
/// Those kept by type stay.
void ClearLastOpenedFile();
/// The folder of the last opened file, or the content folder.
std::filesystem::path GetBestFileDialogStartPath(std::string_view fileType = {});

}
