/*
 * Implements `Database` over libpq with two kinds of connection. `Run` and `Define` borrow one
 * from a pool through a `Lease`, whose destructor gives it back or drops it, and `Notify` goes
 * through `Run`. A further connection belongs to the listening thread, which passes what arrives
 * to `Dispatch`. `mutex` guards the pool and `listenerMutex` the listening connection and its
 * channels; no method here holds both. An event descriptor breaks the thread's wait when a channel
 * is added or the object is destroyed.
 */
#include "server/Database.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <libpq-fe.h>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace Corvane::Server {

namespace {

// The types of PostgreSQL's integers, as its catalogue numbers them.
constexpr Oid Int8 = 20, Int2 = 21, Int4 = 23, Text = 25;
/// Connections that the requests share; a request beyond them waits for one.
constexpr std::size_t MaxConnections = 8;
/// Between tries to reach the database again for the notices.
constexpr int ReconnectMilliseconds = 1000;
/// What `Define` holds while it runs, so that two processes starting at once don't make the same table together.
constexpr std::int64_t DefinitionLock = 0x43726d696f;

struct ConnectionDeleter {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;
using Result = std::unique_ptr<PGresult, ResultDeleter>;

/// The database's own reason, without the detail, which may quote a value.
std::string ReasonOf(const PGresult* result, const PGconn* connection) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Errors that libpq raises itself may carry no such field, and a null result has none either,
    // so the connection's message stands in; it ends in a newline, which the loop strips.
    std::string reason = primary ? primary : PQerrorMessage(connection);
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    return "PostgreSQL: " + reason;
}

Connection Connect(const std::string& address) {
    // libpq returns an object even when the connection fails, and it must be finished all the
    // same, so it is owned before its status is looked at.
    Connection connection(PQconnectdb(address.c_str()));
    if (!connection) throw std::runtime_error("PostgreSQL: out of memory");
    if (PQstatus(connection.get()) != CONNECTION_OK) throw std::runtime_error(ReasonOf(nullptr, connection.get()));
    // "Already exists, skipping" and the like are nobody's business.
    PQsetNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

// A null result, which libpq gives when it runs out of memory, reads as a fatal error here. A
// query that finds no rows still succeeds.
bool Succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Values arrive as text and the column's type decides: "42" from a BIGINT column becomes the
// number 42, from a TEXT column it stays a string. A null becomes an empty string, so callers
// can't tell the two apart.
Database::Row ReadRow(const PGresult* result, int row) {
    Database::Row values;
    for (int column = 0; column < PQnfields(result); ++column) {
        const Oid type = PQftype(result, column);
        const std::string_view text(PQgetvalue(result, row, column),
                                    static_cast<std::size_t>(PQgetlength(result, row, column)));
        std::int64_t number = 0;
        if (!PQgetisnull(result, row, column) && (type == Int8 || type == Int4 || type == Int2) &&
            std::from_chars(text.begin(), text.end(), number).ec == std::errc()) {
            values.emplace_back(number);
        } else {
            values.emplace_back(std::string(text));
        }
    }
    return values;
}

/// Several processes on one database. Requests share a few connections; one more listens for notices, on a thread
/// of its own, and is made again when it is lost.
class PostgreSQLDatabase final : public Database {
public:
    explicit PostgreSQLDatabase(std::string address) : address(std::move(address)), wake(eventfd(0, EFD_CLOEXEC)) {
        if (wake < 0) throw std::runtime_error("PostgreSQL: no event descriptor");
        idle.push_back(Connect(this->address));
        opened = 1;
    }

    ~PostgreSQLDatabase() override {
        // Set before the wake, so that the thread finds it when its wait ends. The join comes
        // before the descriptor is closed and the members go, since the thread uses both.
        stopping = true;
        Wake();
        if (listening.joinable()) listening.join();
        ::close(wake);
    }

    Kind Type() const override { return Kind::PostgreSQL; }

    using Database::Run;
    std::vector<Row> Run(std::string_view sql, std::span<const Value> parameters) override {
        std::vector<std::string> texts;
        std::vector<Oid> types;
        texts.reserve(parameters.size());
        for (const Value& parameter : parameters) {
            const auto* text = std::get_if<std::string>(&parameter);
            texts.push_back(text ? *text : std::to_string(std::get<std::int64_t>(parameter)));
            types.push_back(text ? Text : Int8);
        }
        std::vector<const char*> values;
        // Pointers are taken only once `texts` is complete, since growing it could move the
        // strings. No lengths are passed, so a text ends at its first zero byte.
        for (const std::string& text : texts) values.push_back(text.c_str());

        Lease lease(*this);
        const std::string statement(sql);
        const Result result(PQexecParams(lease.connection.get(), statement.c_str(), static_cast<int>(values.size()),
                                         types.data(), values.data(), nullptr, nullptr, 0));
        if (!Succeeded(result.get())) throw lease.Failure(result.get());
        std::vector<Row> rows;
        for (int row = 0; row < PQntuples(result.get()); ++row) rows.push_back(ReadRow(result.get(), row));
        return rows;
    }

    void Define(std::string_view statements) override {
        Lease lease(*this);
        PGconn* connection = lease.connection.get();
        // The lock belongs to the transaction, so COMMIT or ROLLBACK releases it. PQexec stops at
        // the first statement that fails, and the COMMIT is then never reached.
        const std::string script = "BEGIN; SELECT pg_advisory_xact_lock(" + std::to_string(DefinitionLock) + "); " +
                                   std::string(statements) + "; COMMIT";
        const Result result(PQexec(connection, script.c_str()));
        if (Succeeded(result.get())) return;
        const std::runtime_error failure = lease.Failure(result.get());
        // Ends the failed transaction so that the `Lease` can return the connection to the pool.
        // `Failure` may have closed the connection already, hence the check on the lease and not
        // on the plain pointer, which would dangle.
        if (lease.connection) Result(PQexec(connection, "ROLLBACK"));
        throw failure;
    }

    void Notify(const std::string& channel, const std::string& payload) override {
        Run("SELECT pg_notify($1, $2)", {channel, payload});
    }

private:
    /// A connection for one statement, handed back afterwards unless it was lost.
    struct Lease {
        explicit Lease(PostgreSQLDatabase& database) : database(database) {
            std::unique_lock lock(database.mutex);
            database.returned.wait(lock, [&] { return !database.idle.empty() || database.opened < MaxConnections; });
            if (!database.idle.empty()) {
                connection = std::move(database.idle.back());
                database.idle.pop_back();
                return;
            }
            // Counted before the lock is let go, so that two requests can't both take the last
            // place: at 7, one makes the eighth and the other waits. Connecting happens unlocked,
            // since it may be slow.
            ++database.opened;
            lock.unlock();
            try {
                connection = Connect(database.address);
            } catch (...) {
                Forget();
                throw;
            }
        }
        Lease(const Lease&) = delete;
        ~Lease() {
            if (!connection) return;
            // The next borrower's statements would run inside a transaction left open, so such a
            // connection is closed rather than shared.
            if (PQstatus(connection.get()) != CONNECTION_OK || PQtransactionStatus(connection.get()) != PQTRANS_IDLE) {
                connection.reset();
                Forget();
                return;
            }
            const std::scoped_lock lock(database.mutex);
            database.idle.push_back(std::move(connection));
            database.returned.notify_one();
        }

        /// What failed, dropping the connection when it was that which failed.
        std::runtime_error Failure(const PGresult* result) {
            // The message is copied out first, because it may live in the connection that is
            // closed below. Clearing `connection` also keeps the destructor from giving up the
            // place twice.
            std::runtime_error failure(ReasonOf(result, connection.get()));
            if (PQstatus(connection.get()) != CONNECTION_OK) {
                connection.reset();
                Forget();
            }
            return failure;
        }

        // Takes `mutex` itself, so it must be called without it.
        void Forget() {
            const std::scoped_lock lock(database.mutex);
            --database.opened;
            database.returned.notify_one();
        }

        PostgreSQLDatabase& database;
        Connection connection;
    };

    void Follow(const std::string& channel) override {
        std::unique_lock lock(listenerMutex);
        // LISTEN lasts only as long as its session, so the channels are remembered for
        // `Reconnect`.
        channels.insert(channel);
        if (!listener) {
            listener = Connect(address);
            listening = std::thread([this] { Hear(); });
        }
        Subscribe(channel);
        lock.unlock();
        // Notices that came in meanwhile wait in the connection for the thread.
        Wake();
    }

    /// Holding `listenerMutex`.
    void Subscribe(const std::string& channel) {
        // Quoting keeps the name's case, so that it matches the channel given to pg_notify, which
        // doesn't fold it to lower case.
        char* quoted = PQescapeIdentifier(listener.get(), channel.data(), channel.size());
        if (!quoted) throw std::runtime_error(ReasonOf(nullptr, listener.get()));
        const std::string statement = std::string("LISTEN ") + quoted;
        PQfreemem(quoted);
        const Result result(PQexec(listener.get(), statement.c_str()));
        if (!Succeeded(result.get())) throw std::runtime_error(ReasonOf(result.get(), listener.get()));
    }

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }

    /// The listening thread: hands on each notice, and after a lost connection tells every listener that it may
    /// have missed some.
    void Hear() {
        while (!stopping) {
            int socket = -1;
            {
                const std::scoped_lock lock(listenerMutex);
                if (listener && PQstatus(listener.get()) == CONNECTION_OK) socket = PQsocket(listener.get());
            }
            if (socket < 0) {
                Reconnect();
                continue;
            }
            std::array<pollfd, 2> watched{{{socket, POLLIN, 0}, {wake, POLLIN, 0}}};
            if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) continue;
            if (watched[1].revents & POLLIN) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto read = ::read(wake, &count, sizeof count);
            }
            std::vector<std::pair<std::string, std::string>> notices;
            {
                const std::scoped_lock lock(listenerMutex);
                // Only this thread clears `listener`, so it is still there after the unlocked
                // wait.
                if (PQconsumeInput(listener.get()) == 0) {
                    listener.reset();
                    continue;
                }
                while (PGnotify* notice = PQnotifies(listener.get())) {
                    notices.emplace_back(notice->relname, notice->extra);
                    PQfreemem(notice);
                }
            }
            // Works from copies after the lock is released, so that whatever `Dispatch` runs
            // doesn't hold up `Follow`.
            for (const auto& [channel, payload] : notices) Dispatch(&channel, payload);
        }
    }

    void Reconnect() {
        // Waits on the event descriptor rather than sleeping, so that destruction needn't sit out
        // the whole second. The counter is left unread for `Hear`.
        pollfd watched{wake, POLLIN, 0};
        ::poll(&watched, 1, ReconnectMilliseconds);
        if (stopping) return;
        {
            const std::scoped_lock lock(listenerMutex);
            try {
                listener = Connect(address);
                for (const std::string& channel : channels) Subscribe(channel);
            } catch (const std::runtime_error&) {
                listener.reset();
                return;
            }
        }
        // Sent after the channels are followed again, so that a change falls either before this
        // call or into a notice. PostgreSQL keeps no notices for a session that is gone.
        Dispatch(nullptr, std::nullopt);
    }

    const std::string address;
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<Connection> idle;
    // Connections idle, lent or being made, at most `MaxConnections`; the listening one isn't
    // counted.
    std::size_t opened = 0;

    std::mutex listenerMutex;
    Connection listener;
    std::set<std::string> channels;
    std::thread listening;
    const int wake;
    std::atomic<bool> stopping = false;
};

}

std::unique_ptr<Database> OpenPostgreSQL(const std::string& address) {
    return std::make_unique<PostgreSQLDatabase>(address);
}

}
