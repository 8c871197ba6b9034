#include "server/NodeStore.h"

#include "server/Database.h"

namespace Corvane::Server {

namespace {

/// Holds one of a limited number of places for as long as it lives.
struct Slot {
    explicit Slot(int& free) : free(free) { --free; }
    ~Slot() { ++free; }
    int& free;
};

}

NodeStore::NodeStore(Database& database, int maxWatchers) : database(database), freeWatcherSlots(maxWatchers) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS nodes (user TEXT PRIMARY KEY, revision INTEGER NOT NULL, json TEXT NOT NULL)");
}

Node NodeStore::Read(const std::string& userId) {
    const auto rows = database.Run("SELECT revision, json FROM nodes WHERE user = ?", {userId});
    if (rows.empty()) return {};
    return {std::get<std::int64_t>(rows[0][0]), std::get<std::string>(rows[0][1])};
}

bool NodeStore::CompareAndSet(const std::string& userId, std::int64_t revision, const std::string& json) {
    const std::scoped_lock lock(mutex);
    if (Read(userId).revision != revision) return false;
    Write(userId, json);
    return true;
}

void NodeStore::Remove(const std::string& userId) {
    const std::scoped_lock lock(mutex);
    Write(userId, "null");
}

std::optional<Node> NodeStore::WaitForChange(const std::string& userId, std::int64_t revision,
                                             std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    if (freeWatcherSlots <= 0) return std::nullopt;
    const Slot slot(freeWatcherSlots);
    Node node;
    changed.wait_for(lock, timeout, [&] {
        node = Read(userId);
        return stopping || node.revision != revision;
    });
    return node;
}

void NodeStore::StopWatchers() {
    const std::scoped_lock lock(mutex);
    stopping = true;
    changed.notify_all();
}

void NodeStore::Write(const std::string& userId, const std::string& json) {
    database.Run("INSERT INTO nodes VALUES (?, 1, ?) "
                 "ON CONFLICT (user) DO UPDATE SET revision = revision + 1, json = excluded.json",
                 {userId, json});
    changed.notify_all();
}

}
