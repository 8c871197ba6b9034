// The room service under load: cremio-rooms on loopback, on one core, with real WebSocket clients in rooms of six, each
// sending two 200-byte events a second; and as many players as it holds, each sending ten 150-byte events a second.

#include "engine/net/RoomClient.h"
#include "engine/platform/TemporaryFolder.h"
#include "server/RoomTickets.h"
#include "tests/bench/Bench.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sstream>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Corvane::Bench {
namespace {

using namespace Engine::Rooms;
using Clock = std::chrono::steady_clock;

constexpr int RoomSize = 6;
constexpr int Players = 6'000;
/// Players a thread of the load drives: enough threads that the load keeps up on a machine that others use too.
constexpr int PlayersPerThread = 200;

/// What every player sends.
struct Workload {
    std::chrono::milliseconds interval;
    std::size_t bytes;
};
constexpr Workload TwoMessages{std::chrono::milliseconds(500), 200};
constexpr Workload TenMessages{std::chrono::milliseconds(100), 150};
constexpr std::size_t EventBytes = TwoMessages.bytes;

/// The players added at each step of the busy load, and the most it tries.
constexpr int RampStep = 600;
constexpr int RampPlayers = 12'000;
/// What a step must keep to, to count as held.
constexpr double HeldP99Milliseconds = 50;

std::int64_t Nanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

/// The server and the players never share a core, or the figures would measure the players: the server has the last
/// core that this process may use, to itself, and the players all the others.
struct Cores {
    cpu_set_t server{}, players{};
    Cores() {
        cpu_set_t allowed{};
        sched_getaffinity(0, sizeof allowed, &allowed);
        players = allowed;
        if (CPU_COUNT(&allowed) < 2) return;
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
            if (!CPU_ISSET(cpu, &allowed)) continue;
            CPU_SET(cpu, &server);
            CPU_CLR(cpu, &players);
            break;
        }
    }
    bool Separate() const { return CPU_COUNT(&server) > 0; }
};

const Cores& TheCores() {
    static const Cores cores;
    return cores;
}

/// cremio-rooms as a program of its own, with tickets signed here.
struct Service {
    Engine::TemporaryFolder folder;
    Server::RoomTickets::SecretKey secret{};
    pid_t process = 0;
    int port = 0;

    Service() {
        const auto [publicKey, secretKey] = Server::RoomTickets::MakeKeys();
        secret = Server::RoomTickets::ParseKey<64>(secretKey);
        std::ofstream(folder.Path() / "key.pub") << publicKey << "\n";
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cremio-rooms";
        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("No pipe");
        process = fork();
        if (process == 0) {
            // Ends with whoever started it, even one that crashed.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(output[1], STDOUT_FILENO);
            if (TheCores().Separate()) sched_setaffinity(0, sizeof(cpu_set_t), &TheCores().server);
            const std::string key = (folder.Path() / "key.pub").string();
            // Every player of the load comes from this machine's one address.
            std::vector<std::string> command{program.string(),
                                             "--port",
                                             "0",
                                             "--ticket-key",
                                             key,
                                             "--clients-per-address",
                                             "100000",
                                             "--rooms-per-address",
                                             "100000",
                                             "--failed-joins",
                                             "1000000"};
            // A profiler to run it under, such as "valgrind --tool=callgrind".
            if (const char* prefix = std::getenv("CREMIO_BENCH_ROOMS_PREFIX")) {
                std::istringstream words(prefix);
                command.insert(command.begin(), std::istream_iterator<std::string>(words), {});
            }
            std::vector<char*> arguments;
            for (std::string& word : command) arguments.push_back(word.data());
            arguments.push_back(nullptr);
            execvp(arguments[0], arguments.data());
            _exit(127);
        }
        close(output[1]);
        FILE* reader = fdopen(output[0], "r");
        if (std::fscanf(reader, "Listening on ws://127.0.0.1:%d", &port) != 1) throw std::runtime_error("No server");
        std::fclose(reader);
    }
    ~Service() {
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
    }

    std::string Ticket(int player) const {
        return Server::RoomTickets::Issue(secret, "player" + std::to_string(player), std::time(nullptr));
    }
    /// Seconds of processor time the server has spent.
    double ProcessorSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
        std::string field;
        long long user = 0, system = 0;
        for (int i = 1; i <= 15 && stat >> field; ++i) {
            if (i == 14) user = std::stoll(field);
            if (i == 15) system = std::stoll(field);
        }
        return double(user + system) / double(sysconf(_SC_CLK_TCK));
    }
    double ResidentKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(process) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
        }
        return 0;
    }
};

/// Players on one thread: plain sockets on an epoll loop, each speaking the client's side of WebSocket with as little
/// work as the protocol allows, so that what the load costs is the server's rather than its own. Each frame sent is
/// one record, as the game's client sends them.
struct Crowd {
    struct Player {
        int index = 0;
        int fd = -1;
        /// Bytes to write, from `sent` on.
        std::string out;
        std::size_t sent = 0;
        bool waitsToWrite = false;
        /// In `written`.
        bool listed = false;
        /// What has arrived and is not read yet: the upgrade's answer, then frames.
        std::string in;
        bool upgraded = false;
        /// A batch that arrives in several frames.
        std::string message;
        bool inRoom = false;
        Clock::time_point nextEvent;
    };

    const Service& service;
    const Workload workload;
    std::vector<Player> players;
    int epoll = -1;
    std::atomic<bool> stopping = false;
    /// The events sent from the start of the window, in nanoseconds, to its end are counted, sent and heard.
    std::atomic<std::int64_t> windowStart = std::numeric_limits<std::int64_t>::max(),
                              windowEnd = std::numeric_limits<std::int64_t>::max();
    std::atomic<int> inRoom = 0;
    std::atomic<std::int64_t> sent = 0, heard = 0;
    std::mutex mutex;
    std::vector<float> latencies;
    std::string payload;
    /// Those with something new to write in this turn.
    std::vector<Player*> written;
    std::thread thread;

    Crowd(const Service& service, int first, int count, Workload workload = TwoMessages)
        : service(service), workload(workload), players(count), payload(workload.bytes, 'e') {
        for (int i = 0; i < count; ++i) players[i].index = first + i;
        thread = std::thread([this] { Run(); });
    }
    ~Crowd() {
        // Its loop wakes for the events at least every tick.
        stopping = true;
        thread.join();
    }

    /// A masked binary frame of one record.
    void Queue(Player& player, const Message& message) {
        const std::string record = Encode(message);
        std::string& out = player.out;
        out += char(0x82);
        if (record.size() < 126) {
            out += char(0x80 | record.size());
        } else if (record.size() < 65536) {
            out += char(0x80 | 126);
            out += char(record.size() >> 8);
            out += char(record.size() & 0xff);
        } else {
            out += char(0x80 | 127);
            for (int i = 7; i >= 0; --i) out += char((std::uint64_t(record.size()) >> (8 * i)) & 0xff);
        }
        const unsigned char mask[4] = {0x3c, 0xa5, 0x5a, 0xc3};
        out.append(reinterpret_cast<const char*>(mask), 4);
        const std::size_t at = out.size();
        out += record;
        for (std::size_t i = 0; i < record.size(); ++i) out[at + i] = char(out[at + i] ^ mask[i & 3]);
        if (!std::exchange(player.listed, true)) written.push_back(&player);
    }

    void ReceivedBatch(Player& player, std::string_view batch) {
        for (const std::string_view record : SplitBatch(batch)) Received(player, record);
    }

    void Received(Player& player, std::string_view record) {
        const Message message = Decode(record);
        if (std::holds_alternative<Welcome>(message)) {
            const std::string room = "LOAD" + std::to_string(player.index / RoomSize);
            if (player.index % RoomSize == 0)
                Queue(player, CreateRoom{room, RoomSize, {{"nv", "1"}}});
            else
                Queue(player, JoinRoom{room});
        } else if (const auto* refused = std::get_if<RoomRefused>(&message)) {
            // The room's creator is not there yet.
            if (refused->error == RoomError::NoSuchRoom)
                Queue(player, JoinRoom{"LOAD" + std::to_string(player.index / RoomSize)});
        } else if (std::holds_alternative<RoomEntered>(message)) {
            player.inRoom = true;
            player.nextEvent = Clock::now() + std::chrono::milliseconds(std::rand() % workload.interval.count());
            ++inRoom;
        } else if (const auto* event = std::get_if<EventRelayed>(&message)) {
            std::int64_t stamp = 0;
            std::memcpy(&stamp, event->payload.data(), sizeof stamp);
            if (stamp >= windowStart && stamp < windowEnd) {
                ++heard;
                const std::scoped_lock lock(mutex);
                latencies.push_back(float(Nanoseconds() - stamp) / 1e6f);
            }
        }
    }

    void Connect(Player& player) {
        player.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int one = 1;
        setsockopt(player.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(service.port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(player.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        player.out = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                     "Sec-WebSocket-Protocol: cremio-rooms\r\n\r\n";
        // Written once the connection is made.
        player.waitsToWrite = true;
        epoll_event event{};
        event.events = EPOLLIN | EPOLLOUT;
        event.data.ptr = &player;
        epoll_ctl(epoll, EPOLL_CTL_ADD, player.fd, &event);
    }

    void Write(Player& player) {
        while (player.sent < player.out.size()) {
            const ssize_t wrote =
                send(player.fd, player.out.data() + player.sent, player.out.size() - player.sent, MSG_NOSIGNAL);
            if (wrote < 0) {
                if (errno == EINTR) continue;
                if (errno != EAGAIN) return Drop(player);
                if (!std::exchange(player.waitsToWrite, true)) {
                    epoll_event event{};
                    event.events = EPOLLIN | EPOLLOUT;
                    event.data.ptr = &player;
                    epoll_ctl(epoll, EPOLL_CTL_MOD, player.fd, &event);
                }
                return;
            }
            player.sent += std::size_t(wrote);
        }
        player.out.clear();
        player.sent = 0;
        if (std::exchange(player.waitsToWrite, false)) {
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.ptr = &player;
            epoll_ctl(epoll, EPOLL_CTL_MOD, player.fd, &event);
        }
    }

    void Drop(Player& player) {
        if (player.fd < 0) return;
        epoll_ctl(epoll, EPOLL_CTL_DEL, player.fd, nullptr);
        close(player.fd);
        player.fd = -1;
        if (player.inRoom) --inRoom;
        player.inRoom = false;
        fmt::print(stderr, "Player {} was disconnected\n", player.index);
    }

    void Read(Player& player) {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = recv(player.fd, buffer, sizeof buffer, 0);
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
            if (got <= 0) return Drop(player);
            player.in.append(buffer, std::size_t(got));
            if (!player.upgraded) {
                const std::size_t end = player.in.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                if (!player.in.starts_with("HTTP/1.1 101")) return Drop(player);
                player.in.erase(0, end + 4);
                player.upgraded = true;
                Queue(player, Hello{service.Ticket(player.index), "europe"});
            }
            Frames(player);
            if (player.fd < 0 || std::size_t(got) < sizeof buffer) return;
        }
    }

    /// Reads the server's frames, unmasked, as far as they are whole.
    void Frames(Player& player) {
        const std::string& in = player.in;
        std::size_t at = 0;
        while (in.size() - at >= 2) {
            const auto byte = [&](std::size_t i) { return std::uint64_t(std::uint8_t(in[at + i])); };
            const bool final = byte(0) & 0x80;
            const unsigned opcode = byte(0) & 0x0f;
            std::uint64_t length = byte(1) & 0x7f;
            std::size_t header = 2;
            if (length == 126) {
                if (in.size() - at < 4) break;
                length = byte(2) << 8 | byte(3);
                header = 4;
            } else if (length == 127) {
                if (in.size() - at < 10) break;
                length = 0;
                for (int i = 0; i < 8; ++i) length = length << 8 | byte(2 + std::size_t(i));
                header = 10;
            }
            if (in.size() - at < header + length) break;
            const std::string_view frame(in.data() + at + header, std::size_t(length));
            at += header + std::size_t(length);
            if (opcode == 8) return Drop(player);
            if (opcode != 0 && opcode != 2) continue;
            if (final && player.message.empty()) {
                ReceivedBatch(player, frame);
            } else {
                player.message += frame;
                if (final) {
                    ReceivedBatch(player, player.message);
                    player.message.clear();
                }
            }
            if (player.fd < 0) return;
        }
        player.in.erase(0, at);
    }

    void SendDue() {
        const auto now = Clock::now();
        for (Player& player : players) {
            if (!player.inRoom || now < player.nextEvent) continue;
            player.nextEvent += workload.interval;
            const std::int64_t stamp = Nanoseconds();
            if (stamp >= windowStart && stamp < windowEnd) ++sent;
            std::memcpy(payload.data(), &stamp, sizeof stamp);
            Queue(player, RaiseEvent{1, CacheOption::None, {}, payload});
        }
    }

    void Run() {
        pthread_setaffinity_np(pthread_self(), sizeof(cpu_set_t), &TheCores().players);
        epoll = epoll_create1(EPOLL_CLOEXEC);
        // The creators first, so that joiners rarely find no room.
        for (int pass = 0; pass < 2; ++pass) {
            for (Player& player : players) {
                if ((player.index % RoomSize == 0) == (pass == 0)) Connect(player);
            }
        }
        std::vector<epoll_event> events(players.size() + 1);
        // Asleep until something arrives or events are due, rather than spinning on the cores the server lacks.
        constexpr auto Tick = std::chrono::milliseconds(2);
        auto nextTick = Clock::now() + Tick;
        while (!stopping) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now()).count();
            const int ready = epoll_wait(epoll, events.data(), int(events.size()), int(std::max<long long>(wait, 0)));
            for (int i = 0; i < ready; ++i) {
                Player& player = *static_cast<Player*>(events[std::size_t(i)].data.ptr);
                if (player.fd >= 0 && (events[std::size_t(i)].events & EPOLLOUT) && player.waitsToWrite) Write(player);
                if (player.fd >= 0 && (events[std::size_t(i)].events & (EPOLLIN | EPOLLHUP | EPOLLERR))) Read(player);
            }
            if (Clock::now() >= nextTick) {
                SendDue();
                nextTick += Tick;
                if (nextTick < Clock::now()) nextTick = Clock::now() + Tick;
            }
            for (Player* player : written) {
                player->listed = false;
                if (player->fd >= 0 && !player->waitsToWrite) Write(*player);
            }
            written.clear();
        }
        for (Player& player : players) {
            if (player.fd >= 0) close(player.fd);
        }
        close(epoll);
    }
};

/// What the players heard of the events they sent in one window of time.
struct Window {
    std::int64_t sent = 0, heard = 0;
    double serverSeconds = 0, p99Milliseconds = 1e9;
    /// Each event sent goes to the whole room.
    std::int64_t Lost() const { return sent * RoomSize - heard; }
    double MicrosecondsPerDelivery() const { return heard == 0 ? 1e9 : serverSeconds * 1e6 / double(heard); }
};

/// Counts the events sent over `length`, and what the server spent meanwhile; those still on their way at its end
/// have `grace` to arrive.
Window Measure(const Service& service, const std::vector<std::unique_ptr<Crowd>>& crowds,
               std::chrono::milliseconds length, std::chrono::milliseconds grace) {
    for (const auto& crowd : crowds) {
        const std::scoped_lock lock(crowd->mutex);
        crowd->latencies.clear();
        crowd->sent = crowd->heard = 0;
    }
    // The window opens a little after every crowd has been told of it, so that each event stamped in it is counted
    // both where it is sent and where it is heard.
    constexpr auto Notice = std::chrono::milliseconds(20);
    const std::int64_t start = Nanoseconds() + std::chrono::nanoseconds(Notice).count();
    for (const auto& crowd : crowds) {
        crowd->windowEnd = start + std::chrono::nanoseconds(length).count();
        crowd->windowStart = start;
    }
    std::this_thread::sleep_for(Notice);
    const double startCpu = service.ProcessorSeconds();
    std::this_thread::sleep_for(length);
    Window window;
    window.serverSeconds = service.ProcessorSeconds() - startCpu;
    std::this_thread::sleep_for(grace);
    std::vector<float> latencies;
    for (const auto& crowd : crowds) {
        crowd->windowStart = crowd->windowEnd = std::numeric_limits<std::int64_t>::max();
        window.sent += crowd->sent;
        window.heard += crowd->heard;
        const std::scoped_lock lock(crowd->mutex);
        latencies.insert(latencies.end(), crowd->latencies.begin(), crowd->latencies.end());
    }
    std::ranges::sort(latencies);
    if (!latencies.empty()) window.p99Milliseconds = latencies[latencies.size() * 99 / 100];
    return window;
}

int InRoom(const std::vector<std::unique_ptr<Crowd>>& crowds) {
    int total = 0;
    for (const auto& crowd : crowds) total += crowd->inRoom;
    return total;
}

/// Adds players, a thread's worth at a time, each once the last is in its rooms, so that the connections come at the
/// pace that the server takes them; false when they do not get in within a minute.
bool AddPlayers(std::vector<std::unique_ptr<Crowd>>& crowds, const Service& service, int first, int count,
                Workload workload) {
    for (int from = first; from < first + count; from += PlayersPerThread) {
        crowds.push_back(std::make_unique<Crowd>(service, from, PlayersPerThread, workload));
        const int players = from + PlayersPerThread;
        for (const auto deadline = Clock::now() + std::chrono::seconds(60);
             InRoom(crowds) < players && Clock::now() < deadline;)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (InRoom(crowds) < players) return false;
    }
    return true;
}

struct LoadFigures {
    double corePercentPer1000 = 0, kilobytesPerPlayer = 0, p99Milliseconds = 0, microsecondsPerDelivery = 0;
};

const LoadFigures& MeasureLoad() {
    static const LoadFigures figures = [] {
        Service service;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double emptyKilobytes = service.ResidentKilobytes();
        std::vector<std::unique_ptr<Crowd>> crowds;
        if (!AddPlayers(crowds, service, 0, Players, TwoMessages))
            throw std::runtime_error(fmt::format("Only {} players got into rooms", InRoom(crowds)));
        std::this_thread::sleep_for(std::chrono::seconds(2));
        constexpr auto Length = std::chrono::seconds(10);
        const Window window = Measure(service, crowds, Length, std::chrono::seconds(1));

        LoadFigures result;
        result.corePercentPer1000 =
            window.serverSeconds / std::chrono::duration<double>(Length).count() * 100 / (Players / 1000.0);
        result.microsecondsPerDelivery = window.MicrosecondsPerDelivery();
        result.kilobytesPerPlayer = (service.ResidentKilobytes() - emptyKilobytes) / Players;
        result.p99Milliseconds = window.p99Milliseconds;
        crowds.clear();
        return result;
    }();
    return figures;
}

struct RampFigures {
    int playersHeld = 0;
    double microsecondsPerDelivery = 1e9;
};

/// Players are added a step at a time, each sending ten events a second, until a step's p99 reaches its bound or an
/// event is lost, and at least until the goal's count, at which the cost of a delivery is taken.
const RampFigures& MeasureRamp() {
    static const RampFigures figures = [] {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        Service service;
        std::vector<std::unique_ptr<Crowd>> crowds;
        RampFigures result;
        bool held = true;
        for (int players = RampStep; players <= RampPlayers && (held || players <= Players); players += RampStep) {
            if (!AddPlayers(crowds, service, players - RampStep, RampStep, TenMessages)) {
                fmt::print(stderr, "Only {} players got into rooms\n", InRoom(crowds));
                break;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const Window window = Measure(service, crowds, std::chrono::seconds(4), std::chrono::seconds(1));
            held = held && window.p99Milliseconds < HeldP99Milliseconds && window.Lost() == 0;
            if (held) result.playersHeld = players;
            if (players == Players) result.microsecondsPerDelivery = window.MicrosecondsPerDelivery();
            fmt::print(stderr, "{} players: p99 {:.1f} ms, {} lost of {}, {:.2f} us a delivery, server {:.0f} %\n",
                       players, window.p99Milliseconds, window.Lost(), window.sent * RoomSize,
                       window.MicrosecondsPerDelivery(), window.serverSeconds / 4 * 100);
        }
        crowds.clear();
        return result;
    }();
    return figures;
}

const Measurement core("rooms-core-percent-per-1000-players", "%", 16.7,
                       [] { return MeasureLoad().corePercentPer1000; });
const Measurement relay("rooms-relay-p99-at-6000-players", "ms", 20, [] { return MeasureLoad().p99Milliseconds; });
/// The processor time behind each event that reaches a player, less at the mercy of other work on the machine than the
/// latency. The budget is the core's: 16.7 % of it over the 12,000 deliveries a second of 1,000 players.
const Measurement perDelivery("rooms-core-microseconds-per-delivery", "us", 13.9,
                              [] { return MeasureLoad().microsecondsPerDelivery; });
const Measurement memory("rooms-memory-per-player", "KB", 20, [] { return MeasureLoad().kilobytesPerPlayer; });

/// The most players that one core relays for, every one sending ten events a second, with the p99 under 50 ms and
/// nothing lost; and what each delivery costs the server at 6,000 of them.
const Measurement playersPerCore("rooms-players-per-core-at-10-messages", "players", 6'000,
                                 [] { return double(MeasureRamp().playersHeld); });
const Measurement perDeliveryBusy("rooms-core-microseconds-per-delivery-at-10-messages", "us", 2.5,
                                  [] { return MeasureRamp().microsecondsPerDelivery; });

/// The game's client in a room of six busy players: what its dispatch and its network thread cost per frame.
const Measurement client("rooms-client-cost-per-frame", "ms", 0.3, [] {
    Service service;
    Engine::RoomClient me;
    me.SetFixedRegion("europe");
    me.Connect("ws://127.0.0.1:" + std::to_string(service.port), "", service.Ticket(-1));
    const auto pump = [&](auto done) {
        for (const auto deadline = Clock::now() + std::chrono::seconds(10); !done() && Clock::now() < deadline;) {
            me.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    pump([&] { return me.IsConnectedAndReady(); });
    me.CreateRoom("LOAD0", {RoomSize, {{"nv", "1"}}});
    pump([&] { return me.InRoom(); });
    // The five others, in a process of their own so that their work is not counted.
    const pid_t others = fork();
    if (others == 0) {
        {
            Crowd crowd(service, 1, RoomSize - 1);
            std::this_thread::sleep_for(std::chrono::seconds(9));
        }
        _exit(0);
    }
    pump([&] { return me.Players().size() == RoomSize; });
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    constexpr int Frames = 300;
    std::string payload(EventBytes, 'e');
    for (int frame = 0; frame < Frames; ++frame) {
        if (frame % 30 == 0) me.RaiseEvent(1, payload);
        me.Service();
        std::this_thread::sleep_for(std::chrono::microseconds(16'667));
    }
    getrusage(RUSAGE_SELF, &after);
    waitpid(others, nullptr, 0);
    const auto ms = [](timeval t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return (ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime)) / Frames;
});

}
}
