#pragma once

#include <string>
#include <string_view>

namespace Corvane::Framework::PathUtility {

inline constexpr char FolderSymbol = '\\';
inline constexpr char AlternateFolderSymbol = '/';
inline constexpr char ExtensionSymbol = '.';

/// Drops the last part of the path when it has an extension: "a/b/c.txt" gives "a/b", "a/b/c" stays.
std::string RemoveFileNameFromPath(std::string_view path);
/// Removes everything from `startIndex` to the end of the next `subPath`, if there is one.
std::string RemovePathUpUntil(std::string path, std::string_view subPath, size_t startIndex = 0);

}
