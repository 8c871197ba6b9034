#pragma once

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>

namespace Corvane::Engine {

/// From the least to the most pressing. `Debug` is for traces, such as every network message, which only a log file or
/// a listener that asks for them hears.
enum class LogLevel { Debug, Info, Warning, Error };

/// The log. Callable from any thread. With one argument the text is written as it stands; with more it is a format.
namespace Log {

void Write(LogLevel level, std::string_view message);

/// Whether a line of the level would go anywhere, so that a trace costly to make is made only then.
bool IsWanted(LogLevel level);

/// The console (standard error) shows lines of this level and above: `Info` unless told.
void SetConsoleLevel(LogLevel lowest);

/// Also writes every line of `lowest` and above, with the time, into the file, which is emptied first; the file of an
/// earlier call is closed. False if it cannot be opened; the log goes on without it. An empty path closes the file.
bool OpenFile(const std::filesystem::path& path, LogLevel lowest = LogLevel::Debug);

inline void Debug(std::string_view message) {
    if (IsWanted(LogLevel::Debug)) Write(LogLevel::Debug, message);
}
inline void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
inline void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
inline void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

template <class First, class... Rest>
void Debug(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    if (IsWanted(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void Info(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Info(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Warning(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Error(fmt::format(format, first, rest...));
}

/// Writes an error line for an exception; `where` says what was running.
void Exception(const std::exception& error, std::string_view where = {});

/// Runs `action`, logging what it throws. False if it threw.
template <class Action> bool Guarded(std::string_view where, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Exception(error, where);
        return false;
    }
}

}

/// Hears every log line of `lowest` and above while it lives. The callback must not log.
class LogListener {
public:
    using Callback = std::function<void(LogLevel, std::string_view)>;
    enum class Console { Keep, Silence };

    explicit LogListener(Callback callback, Console console = Console::Keep, LogLevel lowest = LogLevel::Info);
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;
    ~LogListener();

private:
    friend void Log::Write(LogLevel, std::string_view);
    friend bool Log::IsWanted(LogLevel);
    Callback callback;
    Console console;
    LogLevel lowest;
};

}
