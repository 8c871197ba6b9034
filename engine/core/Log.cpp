#include "engine/core/Log.h"

#include <mutex>
#include <vector>

namespace Corvane::Engine {
namespace {

std::mutex mutex;
std::vector<const LogListener*> listeners;

}

void Log::Write(LogLevel level, std::string_view message) {
    const std::scoped_lock lock(mutex);
    bool silenced = false;
    for (const LogListener* listener : listeners) {
        listener->callback(level, message);
        silenced |= listener->console == LogListener::Console::Silence;
    }
    if (silenced) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    const std::string line = fmt::format("{}{}\n", prefix, message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Exception(const std::exception& error, std::string_view where) {
    if (where.empty()) return Error(error.what());
    Error("{} (in {})", error.what(), where);
}

LogListener::LogListener(Callback callback, Console console) : callback(std::move(callback)), console(console) {
    const std::scoped_lock lock(mutex);
    listeners.push_back(this);
}

LogListener::~LogListener() {
    const std::scoped_lock lock(mutex);
    std::erase(listeners, this);
}

}
