#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Corvane::Project {

/// How one game's link to the servers behaves, in both directions.
struct LinkShape {
    int delayMilliseconds = 0;
    int jitterMilliseconds = 0;
    /// Of every hundred packets, in each direction.
    int lossPercent = 0;
};

/// A network of this process's own: the servers on a bridge, and each game in a namespace of its own whose link to the
/// bridge is delayed, jittered and lossy. It lives in network and mount namespaces that this process enters first, so
/// that nothing of it is seen outside and all of it goes when the process does, however it ends.
class TestNetwork {
public:
    /// Enters the namespaces. Throws, saying what is missing, where this process may not make them.
    static void Isolate();

    /// Builds the bridge and a namespace for each link. Needs `Isolate()` first.
    explicit TestNetwork(const std::vector<LinkShape>& links, const std::filesystem::path& folder);
    ~TestNetwork();
    TestNetwork(const TestNetwork&) = delete;
    TestNetwork& operator=(const TestNetwork&) = delete;

    /// Where the servers listen.
    static constexpr const char* BridgeAddress = "10.213.0.1";
    /// An open descriptor of the game's namespace, for `setns`.
    int NamespaceOf(int game) const { return namespaces.at(size_t(game)); }
    /// The round trip from the game's namespace to the bridge, in milliseconds, as measured once the links are up.
    const std::vector<double>& RoundTrips() const { return roundTrips; }

private:
    void Join(int game, const LinkShape& link);
    double MeasureRoundTrip(int game) const;

    std::filesystem::path folder;
    std::vector<int> namespaces;
    /// The switches and the filters that delay the links.
    std::vector<pid_t> helpers;
    std::vector<double> roundTrips;
};

/// Runs a program with these words and waits for it; throws with what it said on failure.
void RunCommand(const std::vector<std::string>& words);

}
