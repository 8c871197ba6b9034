/*
 * Finds asset files on disk and remembers the file opened last, once per type and once for all
 * types, so that a file dialog can start in its folder.
 */
#include "framework/core/files/FileUtility.h"

#include "engine/core/Object.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"

#include <fnmatch.h>

namespace Corvane::Framework::FileUtility {
namespace {

namespace fs = std::filesystem;

// An empty type gives the shared key itself, so calls without a type read and write that one
// entry.
std::string KeyOf(std::string_view fileType) {
    return std::string(LAST_OPENED_FILE_ID).append(fileType);
}

}

// The path must start with the content folder, since only that folder's length is cut off: with
// "/game/Data", "/game/Data/a.png" gives "Assets/a.png".
std::string GetRelativeAssetPath(std::string_view absoluteAssetPath) {
    if (absoluteAssetPath.empty()) return {};
    return std::string(ASSETS_FOLDER_NAME).append(absoluteAssetPath.substr(Folders::Content().native().size()));
}

void FindFilesRecursively(std::vector<fs::path>& files, const fs::path& path, const std::string& searchPattern) {
    for (const auto& entry : fs::directory_iterator(path)) {
        const bool matches = fnmatch(searchPattern.c_str(), entry.path().filename().c_str(), 0) == 0;
        if (matches && entry.is_regular_file()) files.push_back(entry.path());
    }
    // A second pass, so that a folder's own files come first. Links to folders are not followed,
    // since one that points back up would lead in circles.
    for (const auto& entry : fs::directory_iterator(path)) {
        if (entry.is_directory() && !entry.is_symlink()) FindFilesRecursively(files, entry.path(), searchPattern);
    }
}

void SetLastOpenedFile(std::string_view path, std::string_view fileType) {
    Preferences::SetString(LAST_OPENED_FILE_ID, path);
    Preferences::SetString(KeyOf(fileType), path);
    Preferences::Save();
}

std::string GetLastOpenedFile(std::string_view fileType) {
    return Preferences::GetString(KeyOf(fileType), Preferences::GetString(LAST_OPENED_FILE_ID));
}

void ClearLastOpenedFile() {
    Preferences::DeleteKey(LAST_OPENED_FILE_ID);
}

fs::path GetBestFileDialogStartPath(std::string_view fileType) {
    const fs::path last = GetLastOpenedFile(fileType);
    return last.empty() ? Folders::Content() : last.parent_path();
}

}
