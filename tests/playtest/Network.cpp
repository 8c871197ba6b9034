/*
 * Builds a private network in which each game reaches the servers over its own slowed and lossy
 * link, out of ip, vde_switch, wirefilter and nft. Isolate comes first, so that the constructor's
 * bridge, devices and namespaces stay inside this process's own. The constructor then joins the
 * links one by one and measures each over TCP. The switches and filters run as child processes
 * until the destructor stops and reaps them.
 */
#include "tests/playtest/Network.h"

#include "engine/core/Error.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Corvane::Project {
namespace {

namespace fs = std::filesystem;

std::string GameNamespace(int game) {
    return fmt::format("game-{}", game + 1);
}

std::string GameAddress(int game) {
    return fmt::format("10.213.0.{}", game + 11);
}

/// Starts a program that runs until this process ends: its input is a pipe that only this process holds, and it is
/// killed when this process dies.
pid_t StartHelper(const std::vector<std::string>& words, const fs::path& log) {
    int input[2];
    // Close-on-exec keeps later children from inheriting this pipe's write end, which would hold
    // this helper's input open. The copy that dup2 makes on standard input does survive the exec.
    if (pipe2(input, O_CLOEXEC) != 0) throw Error("No pipe for {}", words.front());
    const pid_t process = fork();
    if (process == 0) {
        // Linux sends this signal when the thread that forked ends, so helpers must be started
        // from a thread that lasts as long as the network.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(input[0], STDIN_FILENO);
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Unlike exit, this skips the exit handlers and the unwritten stream buffers that the
        // child copied from its parent.
        _exit(127);
    }
    close(input[0]);
    // The write end stays open, unused, for as long as this process lives: closed, the helper would read its end.
    if (process < 0) throw Error("Cannot start {}", words.front());
    return process;
}

}

// Both output streams go into one pipe, which is read to its end before the wait: a program that
// says more than the pipe holds would otherwise block for good.
void RunCommand(const std::vector<std::string>& words) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw Error("No pipe for {}", words.front());
    const pid_t process = fork();
    if (process == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Standard error is the pipe by now, so this text ends up in the error that the parent
        // throws.
        std::fprintf(stderr, "%s is not installed\n", argv[0]);
        _exit(127);
    }
    // While this process held a write end of its own, the read below would never see the end of
    // the output.
    close(output[1]);
    std::string said;
    char buffer[512];
    for (ssize_t read = 0; (read = ::read(output[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(read));
    close(output[0]);
    int status = 0;
    waitpid(process, &status, 0);
    // A program ended by a signal counts as failed too, not just one with a non-zero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const std::string& word : words) command += (command.empty() ? "" : " ") + word;
        throw Error("'{}' failed: {}", command, said);
    }
}

void TestNetwork::Isolate() {
    if (unshare(CLONE_NEWNET | CLONE_NEWNS) != 0)
        throw Error("A network of the test's own needs the right to make namespaces (root): {}", std::strerror(errno));
    // What is mounted from here on is this process's alone, and goes with it.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        throw Error("Cannot keep the test's mounts to itself: {}", std::strerror(errno));
    // The result can be ignored: if the folder is missing, the mount below fails and throws.
    std::error_code ignored;
    fs::create_directories("/run/netns", ignored);
    if (mount("none", "/run/netns", "tmpfs", 0, nullptr) != 0)
        throw Error("Cannot mount a folder for the test's namespaces: {}", std::strerror(errno));
}

TestNetwork::TestNetwork(const std::vector<LinkShape>& links, const fs::path& folder) : folder(folder) {
    // A new network namespace starts with its loopback device down.
    RunCommand({"ip", "link", "set", "lo", "up"});
    RunCommand({"ip", "link", "add", "hub", "type", "bridge"});
    RunCommand({"ip", "address", "add", fmt::format("{}/24", BridgeAddress), "dev", "hub"});
    RunCommand({"ip", "link", "set", "hub", "up"});
    // The hub must be there already, since Join attaches each link's far tap to it. Measuring
    // waits until all links are joined.
    for (size_t game = 0; game < links.size(); ++game) Join(int(game), links[game]);
    for (size_t game = 0; game < links.size(); ++game) roundTrips.push_back(MeasureRoundTrip(int(game)));
}

TestNetwork::~TestNetwork() {
    // All are told to stop before any is waited for, so that they shut down side by side.
    for (const pid_t helper : helpers) kill(helper, SIGTERM);
    for (const pid_t helper : helpers) waitpid(helper, nullptr, 0);
    for (const int descriptor : namespaces) close(descriptor);
    for (size_t game = 0; game < namespaces.size(); ++game) {
        // An exception leaving a destructor would end the program.
        try {
            RunCommand({"ip", "netns", "delete", GameNamespace(int(game))});
        } catch (const Error&) {
            // It goes with this process's namespaces in any case.
        }
    }
}

/// The game's end of a pair of virtual cables lies in its namespace; the other end is bridged with one tap of a hub
/// switch, whose filter passes what it gets, late, to a second tap on the servers' bridge.
void TestNetwork::Join(int game, const LinkShape& link) {
    // For game 0 a packet goes from eth0 in game-1 through cable1, link1, near1, the switch, the
    // filter and far1 to the hub, and its answer takes the same way back.
    const std::string name = GameNamespace(game), cable = fmt::format("cable{}", game + 1),
                      near = fmt::format("near{}", game + 1), far = fmt::format("far{}", game + 1),
                      local = fmt::format("link{}", game + 1);
    RunCommand({"ip", "netns", "add", name});
    RunCommand({"ip", "link", "add", cable, "type", "veth", "peer", "name", "eth0", "netns", name});
    RunCommand({"ip", "-n", name, "link", "set", "lo", "up"});
    RunCommand({"ip", "-n", name, "address", "add", GameAddress(game) + "/24", "dev", "eth0"});
    RunCommand({"ip", "-n", name, "link", "set", "eth0", "up"});
    RunCommand({"ip", "link", "add", local, "type", "bridge"});
    RunCommand({"ip", "tuntap", "add", near, "mode", "tap"});
    RunCommand({"ip", "tuntap", "add", far, "mode", "tap"});
    RunCommand({"ip", "link", "set", cable, "master", local});
    RunCommand({"ip", "link", "set", near, "master", local});
    RunCommand({"ip", "link", "set", far, "master", "hub"});
    for (const std::string& device : {local, cable, near, far}) RunCommand({"ip", "link", "set", device, "up"});

    const fs::path socket = folder / fmt::format("switch-{}", game + 1);
    helpers.push_back(StartHelper({"vde_switch", "--hub", "--tap", near, "--sock", socket.string()},
                                  folder / fmt::format("switch-{}.log", game + 1)));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The filter connects to the switch's socket, so it must not start before the switch has made
    // it.
    while (!fs::exists(socket / "ctl")) {
        if (std::chrono::steady_clock::now() > deadline) throw Error("The switch of link {} did not start", game + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A delay of 40 with a jitter of 10 is passed as "40+10". It applies each way, so it adds
    // about 80 ms to a round trip.
    helpers.push_back(StartHelper({"wirefilter", "-v", socket.string() + ":tap://" + far, "-d",
                                   fmt::format("{}+{}", link.delayMilliseconds, link.jitterMilliseconds)},
                                  folder / fmt::format("filter-{}.log", game + 1)));

    if (link.lossPercent > 0) {
        RunCommand({"ip", "netns", "exec", name, "nft", "add", "table", "inet", "loss"});
        for (const char* hook : {"input", "output"}) {
            RunCommand({"ip", "netns", "exec", name, "nft",
                        fmt::format("add chain inet loss {0} {{ type filter hook {0} priority 0; }}", hook)});
            // The random number runs from 0 to 99, so a loss of 5 drops the values 0 to 4, about
            // one packet in twenty. Loopback traffic inside the game's namespace is exempt.
            RunCommand({"ip", "netns", "exec", name, "nft",
                        fmt::format("add rule inet loss {} oifname != lo iifname != lo numgen random mod 100 < {} drop",
                                    hook, link.lossPercent)});
        }
    }
    const std::string path = "/run/netns/" + name;
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw Error("Cannot open the namespace {}", name);
    // NamespaceOf looks up by position, so links must be joined in the order of their games.
    namespaces.push_back(descriptor);
}

/// Also proves the link: the game's namespace reaches the bridge, through the filter.
double TestNetwork::MeasureRoundTrip(int game) const {
    // A socket stays in the network namespace it was made in, so this one listens on the bridge's
    // side. The port is left at 0 for the kernel to choose, and getsockname writes the choice into
    // the address that the caller connects to.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, BridgeAddress, &address.sin_addr);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        throw Error("Cannot listen on the bridge");
    }
    constexpr int Trips = 5;
    std::vector<double> trips;
    std::string failure;
    std::thread caller([&] {
        // Only this thread moves into the game's namespace.
        if (setns(NamespaceOf(game), CLONE_NEWNET) != 0) return void(failure = "cannot enter the namespace");
        // Made after setns, so that its traffic starts in the game's namespace and crosses the
        // link.
        const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        // Without this, TCP may hold back small packets to merge them, which would distort the
        // times.
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const timeval patience{10, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            failure = std::strerror(errno);
            return void(close(connection));
        }
        for (int trip = 0; trip < Trips; ++trip) {
            const auto start = std::chrono::steady_clock::now();
            char byte = 'x';
            if (send(connection, &byte, 1, 0) != 1 || recv(connection, &byte, 1, 0) != 1) {
                failure = "no answer";
                break;
            }
            trips.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        close(connection);
    });
    // On the listener this also limits the accept, so a caller that never gets through cannot hold
    // it up for more than 15 seconds.
    const timeval patience{15, 0};
    setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const int accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted >= 0) {
        setsockopt(accepted, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const int on = 1;
        setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        char byte = 0;
        // Echoes each byte, and stops early if the caller closes its end or falls silent.
        for (int trip = 0; trip < Trips && recv(accepted, &byte, 1, 0) == 1; ++trip) send(accepted, &byte, 1, 0);
        close(accepted);
    }
    // The caller writes the trips and the failure without a lock, so they may be read only after
    // this.
    caller.join();
    close(listener);
    if (!failure.empty() || trips.empty()) throw Error("Link {} does not reach the bridge: {}", game + 1, failure);
    std::ranges::sort(trips);
    // The median, third of five: one trip slowed by a resent packet does not move it much.
    return trips[trips.size() / 2];
}

}
