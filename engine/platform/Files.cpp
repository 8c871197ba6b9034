#include "engine/platform/Files.h"

#include <array>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace Corvane::Engine {
namespace {

namespace fs = std::filesystem;

thread_local FileFaultInjector::Decision injectedFaults;

/// Sets `errno` as the real operation would.
bool IsMadeToFail(FileOperation operation, const fs::path& path) {
    const std::errc fault = injectedFaults ? injectedFaults(operation, path) : std::errc();
    if (fault != std::errc()) errno = static_cast<int>(fault);
    return fault != std::errc();
}

tl::unexpected<FileError> LastError(const fs::path& path) {
    return tl::unexpected<FileError>(FileError{{errno, std::generic_category()}, path});
}

struct Descriptor {
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) ::close(number);
    }

    bool Close() { return ::close(std::exchange(number, -1)) == 0; }

    int number;
};

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

FileResult<> FillAndRename(Descriptor& file, const fs::path& temporary, const fs::path& path,
                           std::string_view contents) {
    const size_t half = contents.size() / 2;
    const bool done = WriteAll(file.number, contents.substr(0, half)) && !IsMadeToFail(FileOperation::Write, path) &&
                      WriteAll(file.number, contents.substr(half)) && !IsMadeToFail(FileOperation::Sync, path) &&
                      ::fsync(file.number) == 0 && !IsMadeToFail(FileOperation::Close, path) && file.Close() &&
                      !IsMadeToFail(FileOperation::Rename, path) && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!done) return LastError(path);
    return {};
}

/// A rename is only on the disk once its folder is.
FileResult<> SyncFolder(const fs::path& folder) {
    const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.number < 0 || IsMadeToFail(FileOperation::SyncFolder, folder)) return LastError(folder);
    // Some file systems cannot sync a folder at all.
    if (::fsync(handle.number) != 0 && errno != EINVAL) return LastError(folder);
    return {};
}

}

FileResult<std::string> ReadFile(const fs::path& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.number < 0 || IsMadeToFail(FileOperation::Read, path)) return LastError(path);
    std::string contents;
    std::array<char, 65536> chunk;
    while (const ssize_t count = ::read(file.number, chunk.data(), chunk.size())) {
        if (count < 0 && errno != EINTR) return LastError(path);
        if (count > 0) contents.append(chunk.data(), count);
    }
    return contents;
}

FileResult<> WriteFileSafely(const fs::path& path, std::string_view contents) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (IsMadeToFail(FileOperation::CreateFolder, folder)) return LastError(folder);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return tl::unexpected<FileError>(FileError{error, folder});

    if (IsMadeToFail(FileOperation::Create, path)) return LastError(path);
    std::string temporary = path.string() + ".new-XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.number < 0) return LastError(path);

    if (FileResult<> written = FillAndRename(file, temporary, path, contents); !written) {
        ::unlink(temporary.c_str());
        return written;
    }
    return SyncFolder(folder);
}

FileResult<> RemoveFile(const fs::path& path) {
    if (IsMadeToFail(FileOperation::Remove, path) || (::unlink(path.c_str()) != 0 && errno != ENOENT))
        return LastError(path);
    return {};
}

FileResult<fs::path> SetFileAside(const fs::path& path) {
    for (int number = 1;; ++number) {
        const fs::path kept = path.string() + ".kept-" + std::to_string(number);
        if (std::error_code ignored; fs::exists(kept, ignored)) continue;
        if (IsMadeToFail(FileOperation::Rename, path) || ::rename(path.c_str(), kept.c_str()) != 0)
            return LastError(path);
        return kept;
    }
}

FileFaultInjector::FileFaultInjector(Decision decision)
    : previous(std::exchange(injectedFaults, std::move(decision))) {}

FileFaultInjector::~FileFaultInjector() {
    injectedFaults = std::move(previous);
}

}
