/*
 * Runs the cloud's statements on one SQLite connection and keeps the listeners that either kind of
 * store notifies. `Open` chooses the store by its address. A statement holds the connection's
 * mutex from preparation to its last row, while notices pass through `Dispatch` under a separate
 * mutex, so a listener may itself run statements. Listeners are called with that second mutex
 * held, which is why one that calls `Listen` or ends a subscription would block on itself.
 */
#include "server/Database.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace Corvane::Server {

namespace {

// Without O_EXCL an existing file keeps its contents and its mode; 0600 applies only on creation.
// A bare file name has no parent, and there is then no folder to make.
void CreatePrivateFile(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const int descriptor = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), file.string());
    ::close(descriptor);
}

// The type is asked of each value, not of the column. NULL comes out as an empty string, so a
// caller cannot tell the two apart. Text is copied because SQLite's pointer lasts only until the
// next step.
Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
            row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row.emplace_back(text ? std::string(text) : std::string());
        }
    }
    return row;
}

/// One file, one process: a notice goes straight to this process's listeners.
class SQLiteDatabase final : public Database {
public:
    explicit SQLiteDatabase(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
        CreatePrivateFile(file);
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        // Owned before the status is looked at, since SQLite usually hands out a connection even
        // when opening fails, and it must still be closed.
        connection.reset(opened);
        if (status != SQLITE_OK) throw std::runtime_error(file.string() + ": " + sqlite3_errstr(status));
        // A lock held by another connection is waited for up to two seconds before the statement
        // fails.
        sqlite3_busy_timeout(opened, 2000);
        Run("PRAGMA journal_mode = WAL", {});
        // In WAL mode a lower setting could lose the last commits in a power cut, and a statement
        // that has returned must be stored.
        Run("PRAGMA synchronous = FULL", {});
    }

    Kind Type() const override { return Kind::SQLite; }

    using Database::Run;
    std::vector<Row> Run(std::string_view sql, std::span<const Value> parameters) override {
        const std::scoped_lock lock(mutex);
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(connection.get(), sql.data(), static_cast<int>(sql.size()), &prepared, nullptr),
              SQLITE_OK);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);

        // `$N` is a name to SQLite, numbered in the order of its first use: each is bound by its name.
        if (sqlite3_bind_parameter_count(prepared) != static_cast<int>(parameters.size()))
            throw std::logic_error("Database: a statement's parameters are not those given");
        int number = 0;
        for (const Value& parameter : parameters) {
            const int index = sqlite3_bind_parameter_index(prepared, ("$" + std::to_string(++number)).c_str());
            // Equal counts are not enough: `$1` and `$3` with two values would pass the count, but
            // `$2` is not found. In "SET json = $3 WHERE id = $1 AND revision = $2" SQLite gives
            // `$3` index 1, so the third value goes there.
            if (index == 0) throw std::logic_error("Database: a statement leaves out a parameter");
            if (const auto* text = std::get_if<std::string>(&parameter)) {
                // SQLITE_STATIC makes no copy: the caller's values must stay unchanged until the
                // statement is finalized, which happens before this method returns.
                Check(sqlite3_bind_text(prepared, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC),
                      SQLITE_OK);
            } else {
                Check(sqlite3_bind_int64(prepared, index, std::get<std::int64_t>(parameter)), SQLITE_OK);
            }
        }

        std::vector<Row> rows;
        int status = SQLITE_OK;
        while ((status = sqlite3_step(prepared)) == SQLITE_ROW) rows.push_back(ReadRow(prepared));
        // Whatever ends the loop other than completion throws, and the rows read so far are
        // dropped.
        Check(status, SQLITE_DONE);
        return rows;
    }

    void Define(std::string_view statements) override {
        const std::scoped_lock lock(mutex);
        const std::string script = "BEGIN IMMEDIATE; " + std::string(statements) + "; COMMIT";
        char* error = nullptr;
        if (sqlite3_exec(connection.get(), script.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return;
        const std::string reason = error ? error : "unknown";
        sqlite3_free(error);
        // A failed script leaves its transaction open, which would swallow later statements. If
        // BEGIN itself failed, this fails too and its result is ignored.
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error("Database: " + reason);
    }

    void Notify(const std::string& channel, const std::string& payload) override { Dispatch(&channel, payload); }

private:
    void Follow(const std::string&) override {}

    // Needs the mutex held, since the message describes the connection's latest call, whichever
    // thread made it.
    void Check(int status, int expected) {
        if (status != expected) throw std::runtime_error(std::string("Database: ") + sqlite3_errmsg(connection.get()));
    }

    std::mutex mutex;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}

bool Database::IsPostgreSQL(std::string_view where) {
    return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<Database> Database::Open(const std::string& where) {
    if (IsPostgreSQL(where)) return OpenPostgreSQL(where);
    return std::make_unique<SQLiteDatabase>(where);
}

std::unique_ptr<Database::Subscription> Database::Listen(const std::string& channel, Listener listener) {
    bool first = false;
    std::uint64_t id = 0;
    {
        const std::scoped_lock lock(listenersMutex);
        first = std::ranges::none_of(listeners, [&](const auto& entry) { return entry.second.first == channel; });
        id = ++lastListener;
        listeners.emplace(id, std::pair(channel, std::move(listener)));
    }
    // Made before `Follow`, so that if that throws, the destructor takes the listener out again.
    auto subscription = std::make_unique<Subscription>(*this, id);
    // Called without the lock, and again for the same channel if all its listeners have left and a
    // new one comes.
    if (first) Follow(channel);
    return subscription;
}

Database::Subscription::~Subscription() {
    const std::scoped_lock lock(database.listenersMutex);
    database.listeners.erase(id);
}

void Database::Dispatch(const std::string* channel, const std::optional<std::string>& payload) {
    const std::scoped_lock lock(listenersMutex);
    for (const auto& [id, entry] : listeners) {
        if (!channel || entry.first == *channel) entry.second(payload);
    }
}

}
