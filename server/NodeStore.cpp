/*
 * Keeps one JSON text and a revision for each user, and lets threads wait until the revision
 * moves. A write announces the user's id through the database, `Hear` marks that user's watchers,
 * and each one then reads the node again: the notice only wakes, the stored revision decides.
 */
#include "server/NodeStore.h"

#include <algorithm>

namespace Corvane::Server {

namespace {

/// The channel on which a write names the user whose node it changed.
const std::string Changes = "nodes";

}

// A negative limit becomes 0, which refuses every watcher; converted directly, it would become a
// huge one.
NodeStore::NodeStore(Database& database, int maxWatchers)
    : database(database), maxWatchers(static_cast<std::size_t>(std::max(maxWatchers, 0))) {
    database.Define(
        R"(CREATE TABLE IF NOT EXISTS nodes ("user" TEXT PRIMARY KEY, revision BIGINT NOT NULL, json TEXT NOT NULL))");
    subscription = database.Listen(Changes, [this](const std::optional<std::string>& userId) { Hear(userId); });
}

Node NodeStore::Read(const std::string& userId) {
    const auto rows = database.Run(R"(SELECT revision, json FROM nodes WHERE "user" = $1)", {userId});
    if (rows.empty()) return {};
    return {std::get<std::int64_t>(rows[0][0]), std::get<std::string>(rows[0][1])};
}

// Revision 0 means that no row exists yet. If two writers both hold revision 4, the first makes it
// 5, and the second matches no row, gets nothing from RETURNING and is told false.
bool NodeStore::CompareAndSet(const std::string& userId, std::int64_t revision, const std::string& json) {
    // One statement each, so that of two writers at one revision, in any processes, only one gets through.
    const auto written = revision == 0
                             ? database.Run(R"(INSERT INTO nodes VALUES ($1, 1, $2) ON CONFLICT ("user") DO NOTHING
                                        RETURNING revision)",
                                            {userId, json})
                             : database.Run(R"(UPDATE nodes SET revision = revision + 1, json = $3
                                        WHERE "user" = $1 AND revision = $2 RETURNING revision)",
                                            {userId, revision, json});
    if (written.empty()) return false;
    database.Notify(Changes, userId);
    return true;
}

// The row stays, so revisions never start over: a node at 7 becomes 'null' at 8, and a writer
// still holding 7 is refused.
void NodeStore::Remove(const std::string& userId) {
    database.Run(R"(INSERT INTO nodes VALUES ($1, 1, 'null')
                    ON CONFLICT ("user") DO UPDATE SET revision = nodes.revision + 1, json = excluded.json)",
                 {userId});
    database.Notify(Changes, userId);
}

std::optional<Node> NodeStore::WaitForChange(const std::string& userId, std::int64_t revision,
                                             std::chrono::milliseconds timeout) {
    // Fixed once, so that wake-ups which bring no new revision do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex);
    if (watchers.size() >= maxWatchers) return std::nullopt;
    // Counted before the first read, and read under the lock, so that no notice of a later write can slip past.
    Watcher watcher{userId};
    watchers.push_back(&watcher);
    // Declared after the lock and the watcher, so it is destroyed before both: the pointer is
    // removed under the mutex, even when `Read` throws.
    struct Leave {
        ~Leave() { std::erase(watchers, &watcher); }
        std::vector<Watcher*>& watchers;
        Watcher& watcher;
    } leave{watchers, watcher};

    Node node = Read(userId);
    while (!stopping && node.revision == revision) {
        const bool told = changed.wait_until(lock, deadline, [&] { return stopping || watcher.told; });
        watcher.told = false;
        // Read after a timeout too, which catches a write whose notice has not arrived.
        node = Read(userId);
        if (!told) break;
    }
    return node;
}

void NodeStore::StopWatchers() {
    const std::scoped_lock lock(mutex);
    stopping = true;
    changed.notify_all();
}

// Runs with the listeners' lock held and then takes this mutex, so code that holds this mutex must
// not call `Notify` or `Listen`. No user id means that notices may have been missed, and every
// watcher reads again.
void NodeStore::Hear(const std::optional<std::string>& userId) {
    const std::scoped_lock lock(mutex);
    bool any = false;
    for (Watcher* watcher : watchers) {
        if (userId && watcher->userId != *userId) continue;
        watcher->told = any = true;
    }
    if (any) changed.notify_all();
}

}
