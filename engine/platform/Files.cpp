#include "engine/platform/Files.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "engine/core/tasks/MainThread.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <thread>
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

FileResult<> WriteNow(const fs::path& path, std::string_view contents) {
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

/// The writes asked for in the background, made in turn by a thread of their own.
class BackgroundWrites {
public:
    struct Outcome {
        bool done = false;
        FileResult<> result;
    };

    std::shared_ptr<const Outcome> Ask(fs::path path, std::string contents) {
        auto outcome = std::make_shared<Outcome>();
        fs::path key = KeyOf(path);
        const std::scoped_lock lock(mutex);
        ++pending[key];
        ++pendingCount;
        queue.push_back({std::move(path), std::move(key), std::move(contents), injectedFaults, outcome});
        if (!writer.joinable()) writer = std::thread([this] { Run(); });
        wake.notify_one();
        return outcome;
    }

    bool IsDone(const Outcome& outcome) {
        const std::scoped_lock lock(mutex);
        return outcome.done;
    }

    void Wait(const Outcome& outcome) {
        std::unique_lock lock(mutex);
        made.wait(lock, [&] { return outcome.done; });
    }

    /// Those of one file, or all when `path` is null.
    void WaitFor(const fs::path* path) {
        // The writer itself makes them in order.
        if (pendingCount == 0 || std::this_thread::get_id() == writerId) return;
        const fs::path key = path ? KeyOf(*path) : fs::path();
        const FrameSection section("waiting for a file's writes");
        std::unique_lock lock(mutex);
        made.wait(lock, [&] { return path ? !pending.contains(key) : pending.empty(); });
    }

private:
    struct Write {
        fs::path path, key;
        std::string contents;
        FileFaultInjector::Decision faults;
        std::shared_ptr<Outcome> outcome;
    };

    /// One file has one key however it is named.
    static fs::path KeyOf(const fs::path& path) {
        std::error_code ignored;
        return fs::absolute(path, ignored).lexically_normal();
    }

    void Run() {
        writerId = std::this_thread::get_id();
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return !queue.empty(); });
            Write write = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            injectedFaults = std::move(write.faults);
            FileResult<> result = WriteNow(write.path, write.contents);
            injectedFaults = nullptr;
            lock.lock();
            write.outcome->result = std::move(result);
            write.outcome->done = true;
            if (const auto found = pending.find(write.key); --found->second == 0) pending.erase(found);
            --pendingCount;
            made.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, made;
    std::deque<Write> queue;
    /// How many writes of each file are asked for and not yet made.
    std::map<fs::path, int> pending;
    /// Read without the lock, so that a file of nobody's asks costs nothing.
    std::atomic<int> pendingCount = 0;
    std::thread writer;
    std::atomic<std::thread::id> writerId;
};

/// Never destroyed, so that whatever ends after it can still write; the process waits for the writes as it exits.
BackgroundWrites& Writes() {
    static BackgroundWrites* const writes = [] {
        std::atexit([] { WaitForFileWrites(); });
        return new BackgroundWrites;
    }();
    return *writes;
}

}

Task<FileResult<>> WriteFileSafelyInBackground(fs::path path, std::string contents) {
    // What the game saved on its way out is on the disk when the application has ended.
    struct WaitAtEnd {
        ~WaitAtEnd() { WaitForFileWrites(); }
    };
    static AppStatic<WaitAtEnd> waitAtEnd;
    *waitAtEnd;
    const std::shared_ptr<const BackgroundWrites::Outcome> outcome = Writes().Ask(std::move(path), std::move(contents));
    if (Time::IsFixed()) {
        // With a fixed frame time the write ends a set number of turns later, so that a test sees the same frames on
        // every run. Those turns give a write to a busy disk the time that it takes, so that a frame seldom waits.
        for (int turn = 0; turn < TurnsToWriteOnAFixedClock; ++turn) co_await NextTurn();
        if (!Writes().IsDone(*outcome)) {
            const FrameSection section("waiting for a write, as a fixed clock asks");
            Writes().Wait(*outcome);
        }
        co_return outcome->result;
    }
    do co_await NextTurn();
    while (!Writes().IsDone(*outcome));
    co_return outcome->result;
}

void WaitForFileWrites() {
    Writes().WaitFor(nullptr);
}

FileResult<std::string> ReadFile(const fs::path& path) {
    Writes().WaitFor(&path);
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
    Writes().WaitFor(&path);
    return WriteNow(path, contents);
}

FileResult<> RemoveFile(const fs::path& path) {
    Writes().WaitFor(&path);
    if (IsMadeToFail(FileOperation::Remove, path) || (::unlink(path.c_str()) != 0 && errno != ENOENT))
        return LastError(path);
    return {};
}

FileResult<fs::path> SetFileAside(const fs::path& path) {
    Writes().WaitFor(&path);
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
    // They may ask it.
    WaitForFileWrites();
    injectedFaults = std::move(previous);
}

}
