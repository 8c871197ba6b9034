#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::Server {

struct ServerOptions {
    /// Holds the database, unless `database` names another, "RemoteConfig.json" and the room tickets' public key.
    std::filesystem::path dataFolder;
    /// A PostgreSQL database ("postgresql://..."), which several servers behind one address may share; the SQLite
    /// file "cloud.db" of the data folder when empty.
    std::string database;
    std::string host = "127.0.0.1";
    /// 0 takes any free port.
    int port = 8470;
    /// PEM files; with them the server speaks TLS only.
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
    /// How many clients may wait for a change notice at once, and for how long each.
    int maxWatchers = 48;
    std::chrono::milliseconds watchTimeout{20'000};
    /// How long a client has to send a request's headers, from its connection, and then its body: a client that is
    /// slower is let go, so that it holds nothing that others need.
    std::chrono::milliseconds headerDeadline{5'000};
    std::chrono::milliseconds bodyDeadline{10'000};
    /// Connections open at once from one address (an IPv6 address counts by its first 64 bits), and in all.
    int maxConnectionsPerAddress = 16;
    int maxConnections = 512;
    /// New identities cost nothing, so what one address may do with them is bounded too.
    int signInsPerAddressPerMinute = 20;
    int newNodesPerAddressPerHour = 20;
    /// Seconds since 1970; the system's clock when empty.
    std::function<std::int64_t()> clock;
    /// Room codes are handed out of the first this many, of all of them when 0: a test fills a few.
    std::size_t roomCodes = 0;
};

/// The cloud backend (see docs/online.md). Serves on threads of its own from construction to destruction.
class CloudServer {
public:
    /// Throws when the database, the certificate or the port cannot be had.
    explicit CloudServer(ServerOptions options);
    ~CloudServer();

    int Port() const;
    /// Such as "http://127.0.0.1:8470".
    std::string Address() const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation;
};

}
