#pragma once

#include "server/Database.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Server {

struct Node {
    /// Counts every write, removals included, so that a stale writer never matches. 0 before the first.
    std::int64_t revision = 0;
    std::string json = "null";
};

/// One JSON document per user, changed only by compare-and-set, which holds across the processes that share the
/// database. Watchers hear of a change made through any of them.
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
    struct Watcher {
        const std::string& userId;
        /// A change may have come since the node was last read.
        bool told = false;
    };

    /// Tells the watchers of `userId`, or all of them when none.
    void Hear(const std::optional<std::string>& userId);

    Database& database;
    const std::size_t maxWatchers;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Watcher*> watchers;
    bool stopping = false;
    std::unique_ptr<Database::Subscription> subscription;
};

}
