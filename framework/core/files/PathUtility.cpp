/*
 * Cuts file names and leading parts off paths as plain text, without looking at the disk.
 */
#include "framework/core/files/PathUtility.h"

namespace Corvane::Framework {

std::string PathUtility::RemoveFileNameFromPath(std::string_view path) {
    const size_t separator = path.find_last_of(std::string{FolderSymbol, AlternateFolderSymbol});
    // Searching from the last separator keeps dots in folder names out: "a.b/c" stays whole.
    const bool hasFileName = path.find(ExtensionSymbol, separator) != path.npos;
    return std::string(hasFileName ? path.substr(0, separator) : path);
}

std::string PathUtility::RemovePathUpUntil(std::string path, std::string_view subPath, size_t startIndex) {
    const size_t found = path.find(subPath, startIndex);
    // In "a/b/c/d" with "c/" and 2, found is 4, so 4 characters go from index 2, which leaves
    // "a/d".
    if (found != path.npos) path.erase(startIndex, found + subPath.size() - startIndex);
    return path;
}

}
