#pragma once

#include <optional>
#include <string>

namespace Corvane::Testing {

/// A PostgreSQL database of a test's own, on the cluster that CREMIO_TEST_DATABASE names
/// (tests/server/WithPostgreSQL.sh starts one), dropped with everything in it when this object goes.
class ScratchDatabase {
public:
    /// The cluster's address, if a cluster was given.
    static std::optional<std::string> Cluster();

    explicit ScratchDatabase(const std::string& cluster);
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;
    ~ScratchDatabase();

    /// As `cremio-server --database` takes it.
    const std::string& Address() const { return address; }

private:
    std::string cluster;
    std::string name;
    std::string address;
};

}
