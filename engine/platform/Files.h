#pragma once

#include "engine/core/tasks/Task.h"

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

/// A second at sixty frames a second: a write to a busy disk, synced, can take a good part of that.
constexpr int TurnsToWriteOnAFixedClock = 60;

/// `WriteFileSafely` on a thread kept for writing, so that the caller never waits for the disk. The writes are made one
/// at a time in the order they were asked for, from whichever thread, so a file is left as the last write of it made
/// it; the functions here that touch the same file first wait for its writes. The fault injector of the thread that
/// asks is asked. The task ends on the main thread, in a later drain, and the application waits for the writes as it
/// ends. With a fixed frame time it ends `TurnsToWriteOnAFixedClock` turns after it was asked for.
Task<FileResult<>> WriteFileSafelyInBackground(std::filesystem::path path, std::string contents);

/// Waits until every write asked for so far has been made.
void WaitForFileWrites();

/// A file that is not there counts as removed.
FileResult<> RemoveFile(const std::filesystem::path& path);

/// Renames a file that cannot be used to the first free "<name>.kept-N", so that the next write does not destroy it.
FileResult<std::filesystem::path> SetFileAside(const std::filesystem::path& path);

enum class FileOperation { Read, CreateFolder, Create, Write, Sync, Close, Rename, SyncFolder, Remove };

/// While it lives, it is asked before each operation that the functions above make on this thread, or make in the
/// background for it, and can make that one fail; it waits for those writes as it goes. A failed `Write` leaves half
/// the bytes behind, as a full disk would.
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
