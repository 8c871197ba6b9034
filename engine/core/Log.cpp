/*
 * Sends each log line to the listeners, then to the file, then to standard error, each with its
 * own lowest level. One mutex guards the listener list, the console level and the file, and
 * `Write` holds it from start to end, so lines from different threads do not mix. It is not
 * recursive and is held during callbacks, which is why a callback must neither log nor create or
 * destroy a listener.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Corvane::Engine {
namespace {

std::mutex mutex;
std::vector<const LogListener*> listeners;
LogLevel consoleLevel = LogLevel::Info;

struct LogFile {
    std::FILE* file = nullptr;
    LogLevel lowest = LogLevel::Debug;
    ~LogFile() { Close(); }
    // The exchange leaves null behind, so closing twice, or closing with no file open, does
    // nothing.
    void Close() {
        if (file) std::fclose(std::exchange(file, nullptr));
    }
};
LogFile logFile;

std::string_view Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return "error: ";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Debug: return "debug: ";
    default: return "";
    }
}

/// The wall clock's time of day, to the millisecond, for the file.
std::string TimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The remainder keeps only the part below a second: 12,345 ms gives 345.
    return fmt::format("{:02}:{:02}:{:02}.{:03}", local.tm_hour, local.tm_min, local.tm_sec, milliseconds % 1000);
}

}

bool Log::IsWanted(LogLevel level) {
    const std::scoped_lock lock(mutex);
    // The file's level counts only while a file is open; as it starts at `Debug`, it would
    // otherwise make every line wanted.
    if (level >= consoleLevel || (logFile.file && level >= logFile.lowest)) return true;
    for (const LogListener* listener : listeners) {
        if (level >= listener->lowest) return true;
    }
    return false;
}

void Log::Write(LogLevel level, std::string_view message) {
    const std::scoped_lock lock(mutex);
    bool silenced = false;
    for (const LogListener* listener : listeners) {
        if (level >= listener->lowest) listener->callback(level, message);
        // A silencing listener holds back the console for every line, even those below its own
        // level. The file is written regardless.
        silenced |= listener->console == LogListener::Console::Silence;
    }
    const std::string line = fmt::format("{}{}\n", Prefix(level), message);
    if (logFile.file && level >= logFile.lowest) {
        const std::string stamped = TimeOfDay() + " " + line;
        std::fwrite(stamped.data(), 1, stamped.size(), logFile.file);
    }
    if (silenced || level < consoleLevel) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::SetConsoleLevel(LogLevel lowest) {
    const std::scoped_lock lock(mutex);
    consoleLevel = lowest;
}

bool Log::OpenFile(const std::filesystem::path& path, LogLevel lowest) {
    const std::scoped_lock lock(mutex);
    // The old file is closed first, so that its buffered text is out before the same path may be
    // opened and emptied again.
    logFile.Close();
    if (path.empty()) return true;
    logFile.file = std::fopen(path.c_str(), "w");
    logFile.lowest = lowest;
    if (!logFile.file) return false;
    // Line by line, so that whoever follows the file sees each line as it comes.
    std::setvbuf(logFile.file, nullptr, _IOLBF, 1 << 16);
    return true;
}

void Log::Exception(const std::exception& error, std::string_view where) {
    // The one-argument overload writes the text as it stands, so braces in an exception's message
    // are not taken for a format.
    if (where.empty()) return Error(error.what());
    Error("{} (in {})", error.what(), where);
}

LogListener::LogListener(Callback callback, Console console, LogLevel lowest)
    : callback(std::move(callback)), console(console), lowest(lowest) {
    // Registering comes after the members are set, since another thread may call the callback as
    // soon as the lock is released.
    const std::scoped_lock lock(mutex);
    listeners.push_back(this);
}

LogListener::~LogListener() {
    // Waits for a `Write` in progress, so the callback is not destroyed while it runs on another
    // thread.
    const std::scoped_lock lock(mutex);
    std::erase(listeners, this);
}

}
