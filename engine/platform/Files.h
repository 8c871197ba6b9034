#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <tl/expected.hpp>

namespace Corvane::Engine {

struct FileError {
    std::error_code code;
    std::filesystem::path path;

    bool IsNotFound() const { return code == std::errc::no_such_file_or_directory; }
    std::string Message() const { return path.string() + ": " + code.message(); }
};

template <class T = void> using FileResult = tl::expected<T, FileError>;

FileResult<std::string> ReadFile(const std::filesystem::path& path);

/// Writes under a temporary name, syncs and renames, so that the file is whole, old or new, whatever goes wrong.
/// Missing folders are made. Only the user can read the file.
FileResult<> WriteFileSafely(const std::filesystem::path& path, std::string_view contents);

/// A file that is not there counts as removed.
FileResult<> RemoveFile(const std::filesystem::path& path);

/// Renames a file that cannot be used to the first free "<name>.kept-N", so that the next write does not destroy it.
FileResult<std::filesystem::path> SetFileAside(const std::filesystem::path& path);

enum class FileOperation { Read, CreateFolder, Create, Write, Sync, Close, Rename, SyncFolder, Remove };

/// While it lives, it is asked before each operation that the functions above make on this thread, and can make that
/// one fail. A failed `Write` leaves half the bytes behind, as a full disk would.
class FileFaultInjector {
public:
    /// Answers `std::errc()` to let the operation happen.
    using Decision = std::function<std::errc(FileOperation, const std::filesystem::path&)>;

    explicit FileFaultInjector(Decision decision);
    FileFaultInjector(const FileFaultInjector&) = delete;
    ~FileFaultInjector();

private:
    Decision previous;
};

}
