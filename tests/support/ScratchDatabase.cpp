/*
 * Creates a database under a random name on a given PostgreSQL cluster and drops it on
 * destruction. Both statements run over a connection to the cluster's own address, not to the new
 * database.
 */
#include "tests/support/ScratchDatabase.h"

#include "server/Database.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace Corvane::Testing {

namespace {

/// The address with its database replaced: "postgresql://HOST/NAME?OPTIONS".
std::string WithDatabase(const std::string& address, const std::string& name) {
    const std::size_t authority = address.find("://");
    const std::size_t path = address.find('/', authority + 3);
    const std::size_t options = address.find('?', authority + 3);
    if (authority == std::string::npos || (path == std::string::npos && options == std::string::npos))
        throw std::runtime_error("CREMIO_TEST_DATABASE is not an address such as postgresql:///postgres?host=FOLDER");
    // The path ends where a "?" comes first, so a slash inside the options isn't taken for it. A
    // missing part is npos, which compares as the largest.
    const std::size_t start = path < options ? path : options;
    return address.substr(0, start) + "/" + name + (options == std::string::npos ? "" : address.substr(options));
}

}

std::optional<std::string> ScratchDatabase::Cluster() {
    const char* cluster = std::getenv("CREMIO_TEST_DATABASE");
    if (!cluster || !*cluster) return std::nullopt;
    return cluster;
}

ScratchDatabase::ScratchDatabase(const std::string& cluster) : cluster(cluster) {
    std::random_device random;
    // Letters, digits and underscores only, so the SQL needs no quoting.
    name = "cremio_test_" + std::to_string(random()) + std::to_string(random());
    // Throws on a malformed address before anything is created.
    address = WithDatabase(cluster, name);
    Server::Database::Open(cluster)->Run("CREATE DATABASE " + name);
}

ScratchDatabase::~ScratchDatabase() {
    try {
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        Server::Database::Open(cluster)->Run("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes with the run, and whatever it holds.
    }
}

}
