#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace Corvane::Server {

class Database;

struct Node {
    /// Counts every write, removals included, so that a stale writer never matches. 0 before the first.
    std::int64_t revision = 0;
    std::string json = "null";
};

/// One JSON document per user, changed only by compare-and-set.
class NodeStore {
public:
    NodeStore(Database& database, int maxWatchers);

    Node Read(const std::string& userId);
    /// Writes only if the node is still at `revision`.
    bool CompareAndSet(const std::string& userId, std::int64_t revision, const std::string& json);
    void Remove(const std::string& userId);

    /// The node as soon as it has left `revision`, or as it is after `timeout`. None when too many already wait.
    std::optional<Node> WaitForChange(const std::string& userId, std::int64_t revision,
                                      std::chrono::milliseconds timeout);
    /// Sends every watcher home, now and from now on.
    void StopWatchers();

private:
    void Write(const std::string& userId, const std::string& json);

    Database& database;
    std::mutex mutex;
    std::condition_variable changed;
    int freeWatcherSlots;
    bool stopping = false;
};

}
