#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Corvane::Server {

/// Where the cloud keeps what outlives a request: an SQLite file, which one process uses, or a PostgreSQL database,
/// which several processes share. Both take the same statements, with `$1`, `$2`... for their parameters and
/// `"user"` quoted. Safe to use from any thread. A statement that has returned is stored.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Row = std::vector<Value>;
    /// Hears what was sent on a channel, or none when notices may have been missed, as while the connection that
    /// listens was lost.
    using Listener = std::function<void(const std::optional<std::string>& payload)>;
    enum class Kind { SQLite, PostgreSQL };

    /// Stops a listener, once any call to it has returned.
    class Subscription {
    public:
        Subscription(Database& database, std::uint64_t id) : database(database), id(id) {}
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

    private:
        Database& database;
        const std::uint64_t id;
    };

    /// A PostgreSQL database for an address that begins "postgresql://" or "postgres://"; otherwise the SQLite file
    /// of that path, created readable by its owner only when it is missing. Throws if it cannot be had.
    static std::unique_ptr<Database> Open(const std::string& where);
    static bool IsPostgreSQL(std::string_view where);

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    virtual ~Database() = default;

    virtual Kind Type() const = 0;
    /// Runs one statement with its parameters bound in order. An integer column reads as a number; anything else,
    /// and NULL, as text. Throws on failure, with the database's reason but never a value.
    virtual std::vector<Row> Run(std::string_view sql, std::span<const Value> parameters) = 0;
    std::vector<Row> Run(std::string_view sql, std::initializer_list<Value> parameters = {}) {
        return Run(sql, std::span<const Value>(parameters.begin(), parameters.size()));
    }
    /// Runs statements without parameters, separated by semicolons, in one transaction, while no other process that
    /// shares the database does: for the tables that each part of the cloud makes when they are missing.
    virtual void Define(std::string_view statements) = 0;
    /// Sends `payload` to the listeners on `channel` of every process that shares the database, this one's too.
    virtual void Notify(const std::string& channel, const std::string& payload) = 0;
    /// Calls `listener` for each notice on `channel`, on another thread or within `Notify`, for as long as the
    /// subscription lives. It must not call `Listen` or end a subscription.
    [[nodiscard]] std::unique_ptr<Subscription> Listen(const std::string& channel, Listener listener);

protected:
    /// Begins to listen on a channel that none listened on before.
    virtual void Follow(const std::string& channel) = 0;
    /// Tells the channel's listeners, or all of them for a notice that may have been missed.
    void Dispatch(const std::string* channel, const std::optional<std::string>& payload);

private:
    std::mutex listenersMutex;
    std::map<std::uint64_t, std::pair<std::string, Listener>> listeners;
    std::uint64_t lastListener = 0;
};

/// The PostgreSQL store. Throws if the database cannot be reached.
std::unique_ptr<Database> OpenPostgreSQL(const std::string& address);

}
