#include "rooms/RoomServer.h"

#include "server/RoomTickets.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <ctime>
#include <deque>
#include <ev.h>
#include <libwebsockets.h>
#include <limits>
#include <linux/tcp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>

namespace Corvane::Rooms {

namespace {

constexpr lws_usec_t TickInterval = 250 * LWS_US_PER_MS;

/// A batch is closed once it holds this much, well within what a client takes in one message.
constexpr std::size_t BatchBytes = 64 * 1024;

/// A peer's machine that answers nothing for about this long is gone: the kernel's keep-alive, which costs nothing per
/// message, where the library's own timer per connection would be moved at every message (the clients keep theirs).
constexpr int KeepAliveIdleSeconds = 5, KeepAliveProbes = 3, KeepAliveIntervalSeconds = 3;
/// And one that leaves what was sent to it unacknowledged for this long.
constexpr unsigned UnacknowledgedMilliseconds = 20'000;

/// The address to listen on, in numbers, and the options that keep the listening socket to it alone. A name is looked
/// up, and its first address taken, as the cloud backend does.
std::pair<std::string, std::uint64_t> ListeningAddress(const std::string& host) {
    const addrinfo hints{.ai_flags = AI_PASSIVE, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        throw std::runtime_error("Cannot listen on " + host + ": no such address");
    char numeric[NI_MAXHOST] = {};
    const int family = found->ai_family;
    const int failed =
        getnameinfo(found->ai_addr, found->ai_addrlen, numeric, sizeof numeric, nullptr, 0, NI_NUMERICHOST);
    freeaddrinfo(found);
    if (failed != 0) throw std::runtime_error("Cannot listen on " + host + ": no such address");
    // Without these the library takes an IPv6 socket that hears every interface.
    return {numeric, family == AF_INET ? LWS_SERVER_OPTION_DISABLE_IPV6
                                       : LWS_SERVER_OPTION_IPV6_V6ONLY_MODIFY | LWS_SERVER_OPTION_IPV6_V6ONLY_VALUE};
}

/// The library answers pings and reads frame headers by itself. What a connection received beyond the records' bytes,
/// a header's worth for each frame, what still waits to be read and some slack counts a frame for every this many
/// bytes, so that frames of any kind count against its allowance.
constexpr std::size_t UnseenBytesPerFrame = 64;
/// A frame's header with its mask, and what TLS adds to it.
constexpr std::size_t FrameOverhead = 14 + 40;
/// The handshake, and what the library and TLS may hold that was read but not yet handed on.
constexpr std::size_t SlackBytes = 64 * 1024;
/// How many ticks apart a connection's unseen bytes are counted: a share of the connections at each tick, so that no
/// tick holds the loop up for long.
constexpr int UnseenEveryTicks = 4;

/// Files the process needs besides its clients' sockets: the listener, the loop, logs, the key and some to spare.
constexpr rlim_t ReservedFiles = 256;

struct FileBudget {
    std::size_t clients = 0;
    /// A connection accepted on a descriptor this high or higher is closed at once: fewer files than this are left.
    int ceiling = 0;
};

/// Raises the limit of open files to what the clients need, as far as the system lets it, and otherwise takes as many
/// clients as the files allow, so that the last client is refused by the service and a connection beyond it is
/// closed as it comes, rather than left in the queue where a failing accept would find it at every turn of the loop.
FileBudget FitClientsToFiles(std::size_t clients) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return {clients, std::numeric_limits<int>::max()};
    const rlim_t wanted = clients + ReservedFiles;
    if (files.rlim_cur < wanted) {
        files.rlim_cur = files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    const rlim_t reserved = std::min(ReservedFiles, files.rlim_cur / 2);
    const auto ceiling = static_cast<int>(std::min<rlim_t>(files.rlim_cur - reserved / 2, INT32_MAX));
    if (files.rlim_cur >= wanted) return {clients, ceiling};
    return {static_cast<std::size_t>(files.rlim_cur - reserved), ceiling};
}

/// The peer's address as the limits per address count it: an IPv4 address, or an IPv6 network of 64 bits, which one
/// subscriber usually has whole.
std::string AddressOf(int fd) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in&>(peer).sin_addr, text, sizeof text);
        return text;
    }
    if (peer.ss_family != AF_INET6) return {};
    in6_addr address = reinterpret_cast<sockaddr_in6&>(peer).sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&address)) {
        inet_ntop(AF_INET, &address.s6_addr[12], text, sizeof text);
        return text;
    }
    std::memset(&address.s6_addr[8], 0, 8);
    inet_ntop(AF_INET6, &address, text, sizeof text);
    return std::string(text) + "/64";
}

/// A close code that a peer may not send: those the protocol keeps for itself and those it never gave out.
bool IsForbiddenCloseCode(unsigned code) {
    return code < 1000 || code == 1004 || code == 1005 || code == 1006 || (code >= 1016 && code < 3000) || code >= 5000;
}

}

struct RoomServer::Implementation final : RoomTransport {
    struct Connection {
        lws* socket = nullptr;
        /// Batches of records, each with room for the WebSocket header before it: what the service has for this
        /// client between two writes goes out in one.
        std::deque<std::string> out;
        /// The storage of the last batch written, for the next.
        std::string spare;
        std::size_t pendingBytes = 0;
        std::string in;
        /// Of frames' payloads, and frames, as they came; and the unseen bytes already counted.
        std::uint64_t payloadBytes = 0, frames = 0, unseenCounted = 0;
        bool closing = false;
        bool discarding = false;
        bool writeAsked = false;
        /// Listed to be written at the end of the loop's turn.
        bool dirty = false;
    };

    RoomServerOptions options;
    Server::RoomTickets::PublicKey ticketKey{};
    std::unique_ptr<RoomService> service;
    std::unordered_map<ClientId, Connection> connections;
    /// Those with something new to send, written once the turn of the loop has dealt with everything that arrived.
    std::vector<ClientId> dirty;
    /// Runs at the end of each turn of the loop, before it waits again.
    ev_prepare flusher{};
    ClientId nextId = 1;
    std::size_t totalPending = 0;
    int fileCeiling = 0;
    int ticks = 0;
    lws_context* context = nullptr;
    /// epoll, through libev, rather than a poll over every socket at each wake.
    struct ev_loop* loop = ev_loop_new(EVFLAG_AUTO);
    /// The timer comes first, so that the timer's address is the ticker's.
    struct Ticker {
        lws_sorted_usec_list_t timer{};
        Implementation* owner = nullptr;
    } ticker;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::thread thread;
    std::string scheme;
    /// The numeric address listened on, which the library keeps pointing at.
    std::string iface;

    explicit Implementation(RoomServerOptions given) : options(std::move(given)) {
        ticketKey = Server::RoomTickets::ReadPublicKey(options.ticketKey);
        const FileBudget files = FitClientsToFiles(options.limits.maxClients);
        options.limits.maxClients = files.clients;
        fileCeiling = files.ceiling;
        const auto now = [clock = options.clock] { return clock ? clock() : std::time(nullptr); };
        service = std::make_unique<RoomService>(
            options.limits,
            [this, now](std::string_view ticket) { return Server::RoomTickets::Verify(ticketKey, ticket, now()); },
            *this);

        static const lws_protocols protocols[] = {
            {"cremio-rooms", &Implementation::Callback, sizeof(ClientId), 4096, 0, nullptr, 0},
            {nullptr, nullptr, 0, 0, 0, nullptr, 0}};
        lws_set_log_level(LLL_ERR, nullptr);
        lws_context_creation_info info{};
        info.port = options.port;
        std::uint64_t only = 0;
        std::tie(iface, only) = ListeningAddress(options.host);
        info.iface = iface.c_str();
        info.options |= only;
        info.protocols = protocols;
        info.user = this;
        info.ka_time = KeepAliveIdleSeconds;
        info.ka_probes = KeepAliveProbes;
        info.ka_interval = KeepAliveIntervalSeconds;
        void* loops[] = {loop};
        info.options |= LWS_SERVER_OPTION_LIBEV | LWS_SERVER_OPTION_VALIDATE_UTF8;
        info.foreign_loops = loops;
        scheme = "ws";
        if (!options.certificate.empty()) {
            info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
            info.ssl_cert_filepath = options.certificate.c_str();
            info.ssl_private_key_filepath = options.privateKey.c_str();
            scheme = "wss";
        }
        context = lws_create_context(&info);
        if (!context) throw std::runtime_error("Cannot listen on " + options.host + ":" + std::to_string(options.port));
        port = lws_get_vhost_listen_port(lws_get_vhost_by_name(context, "default"));
        // The library would wait for an address that this machine lacks to appear.
        if (port <= 0) {
            lws_context_destroy(context);
            ev_loop_destroy(loop);
            throw std::runtime_error("Cannot listen on " + options.host + ":" + std::to_string(options.port));
        }
        ev_prepare_init(&flusher, &Implementation::OnFlush);
        flusher.data = this;
        ev_prepare_start(loop, &flusher);
        ticker.owner = this;
        lws_sul_schedule(context, 0, &ticker.timer, &Implementation::OnTick, TickInterval);
        thread = std::thread([this] { ev_run(loop, 0); });
    }

    ~Implementation() override {
        stopping = true;
        lws_cancel_service(context);
        thread.join();
        ev_prepare_stop(loop, &flusher);
        lws_context_destroy(context);
        ev_loop_destroy(loop);
    }

    static Implementation& Of(lws* socket) {
        return *static_cast<Implementation*>(lws_context_user(lws_get_context(socket)));
    }

    static void OnTick(lws_sorted_usec_list_t* sul) {
        Implementation& self = *reinterpret_cast<Ticker*>(sul)->owner;
        self.CountUnseen(++self.ticks % UnseenEveryTicks);
        self.service->Tick();
        lws_sul_schedule(self.context, 0, &self.ticker.timer, &Implementation::OnTick, TickInterval);
    }

    static int Callback(lws* socket, lws_callback_reasons reason, void* user, void* in, std::size_t length) {
        auto* id = static_cast<ClientId*>(user);
        switch (reason) {
        case LWS_CALLBACK_ESTABLISHED: {
            Implementation& self = Of(socket);
            *id = self.nextId++;
            self.connections[*id].socket = socket;
            const int fd = lws_get_socket_fd(socket);
            setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &UnacknowledgedMilliseconds,
                       sizeof UnacknowledgedMilliseconds);
            self.service->Opened(*id, AddressOf(fd));
            return 0;
        }
        case LWS_CALLBACK_FILTER_NETWORK_CONNECTION:
            return static_cast<int>(reinterpret_cast<std::intptr_t>(in)) >= Of(socket).fileCeiling ? 1 : 0;
        case LWS_CALLBACK_RECEIVE: return Of(socket).Receive(socket, *id, static_cast<const char*>(in), length);
        case LWS_CALLBACK_RECEIVE_PONG: {
            Implementation& self = Of(socket);
            const auto found = self.connections.find(*id);
            if (found != self.connections.end()) {
                found->second.payloadBytes += length;
                ++found->second.frames;
            }
            self.service->Charge(*id, 1);
            return 0;
        }
        case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE: {
            // The library echoes the peer's code; one that the peer may not send is answered as the protocol error
            // that it is.
            auto* code = static_cast<unsigned char*>(in);
            if (length >= 2 && IsForbiddenCloseCode(unsigned(code[0]) << 8 | code[1])) {
                code[0] = LWS_CLOSE_STATUS_PROTOCOL_ERR >> 8;
                code[1] = LWS_CLOSE_STATUS_PROTOCOL_ERR & 0xff;
            }
            return 0;
        }
        case LWS_CALLBACK_SERVER_WRITEABLE: return Of(socket).Write(socket, *id);
        case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
            if (Of(socket).stopping) ev_break(Of(socket).loop, EVBREAK_ALL);
            return 0;
        case LWS_CALLBACK_CLOSED: {
            Implementation& self = Of(socket);
            const auto found = self.connections.find(*id);
            if (found != self.connections.end()) {
                self.totalPending -= found->second.pendingBytes;
                self.connections.erase(found);
            }
            self.service->Closed(*id);
            return 0;
        }
        default: return lws_callback_http_dummy(socket, reason, user, in, length);
        }
    }

    int Receive(lws* socket, ClientId id, const char* bytes, std::size_t length) {
        const auto found = connections.find(id);
        if (found == connections.end()) return -1;
        Connection& connection = found->second;
        connection.payloadBytes += length;
        if (!connection.discarding) {
            connection.in.append(bytes, length);
            if (connection.in.size() > options.limits.maxRecordBytes) {
                connection.discarding = true;
                service->Refuse(id, CloseCause::FrameTooLarge, "A record is too large");
            }
        }
        const bool frameEnds = lws_remaining_packet_payload(socket) == 0;
        if (frameEnds) ++connection.frames;
        if (!lws_is_final_fragment(socket) || !frameEnds) {
            // A fragment of a record, even an empty one, counts as a record does.
            if (frameEnds) service->Charge(id, 1);
            return 0;
        }
        if (!connection.discarding) service->Received(id, connection.in);
        connection.in.clear();
        return 0;
    }

    int Write(lws* socket, ClientId id) {
        const auto found = connections.find(id);
        if (found == connections.end()) return -1;
        Connection& connection = found->second;
        connection.writeAsked = false;
        // As many batches as the socket takes now, rather than one a turn of the loop.
        while (!connection.out.empty() && !lws_partial_buffered(socket)) {
            if (!WriteFront(socket, connection)) return -1;
        }
        if (connection.out.empty() && connection.closing) {
            lws_close_reason(socket, LWS_CLOSE_STATUS_POLICY_VIOLATION, nullptr, 0);
            return -1;
        }
        if (!connection.out.empty()) AskToWrite(connection);
        return 0;
    }

    /// Counts what arrived in frames that the library kept to itself, such as pings, against their senders: those of
    /// the connections whose number leaves this remainder.
    void CountUnseen(int share) {
        std::vector<std::pair<ClientId, double>> charges;
        for (auto& [id, connection] : connections) {
            if (id % UnseenEveryTicks != ClientId(share)) continue;
            const int fd = lws_get_socket_fd(connection.socket);
            tcp_info info{};
            socklen_t size = sizeof info;
            int unread = 0;
            if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
                size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received ||
                ioctl(fd, FIONREAD, &unread) != 0)
                continue;
            const std::uint64_t seen =
                connection.payloadBytes + connection.frames * FrameOverhead + SlackBytes + std::uint64_t(unread);
            if (info.tcpi_bytes_received <= seen + connection.unseenCounted) continue;
            const std::uint64_t frames =
                (info.tcpi_bytes_received - seen - connection.unseenCounted) / UnseenBytesPerFrame;
            if (frames == 0) continue;
            connection.unseenCounted += frames * UnseenBytesPerFrame;
            charges.emplace_back(id, double(frames));
        }
        for (const auto& [id, frames] : charges) service->Charge(id, frames);
    }

    static void OnFlush(struct ev_loop*, ev_prepare* watcher, int) {
        static_cast<Implementation*>(watcher->data)->Flush();
    }

    /// Writes what the turn has produced straight to the sockets that take it, so that a client's records cost one
    /// write and no change to what the loop waits for. A socket that is choked, or a connection that is to be closed,
    /// waits to be writable as before.
    void Flush() {
        for (const ClientId id : dirty) {
            const auto found = connections.find(id);
            if (found == connections.end()) continue;
            Connection& connection = found->second;
            connection.dirty = false;
            if (connection.writeAsked) continue;
            lws* socket = connection.socket;
            while (!connection.closing && !connection.out.empty() && !lws_partial_buffered(socket)) {
                if (!WriteFront(socket, connection)) {
                    // Closed from its own callback soon; nothing more is written to it.
                    connection.closing = true;
                    connection.out.clear();
                    totalPending -= connection.pendingBytes;
                    connection.pendingBytes = 0;
                    lws_set_timeout(socket, PENDING_TIMEOUT_KILLED_BY_PARENT, LWS_TO_KILL_ASYNC);
                    break;
                }
            }
            if (!connection.out.empty() || connection.closing) AskToWrite(connection);
        }
        dirty.clear();
    }

    /// False when the socket failed.
    bool WriteFront(lws* socket, Connection& connection) {
        std::string& batch = connection.out.front();
        const std::size_t size = batch.size() - LWS_PRE;
        if (lws_write(socket, reinterpret_cast<unsigned char*>(batch.data()) + LWS_PRE, size, LWS_WRITE_BINARY) < 0)
            return false;
        connection.pendingBytes -= size;
        totalPending -= size;
        if (batch.capacity() <= 2 * BatchBytes) connection.spare = std::move(batch);
        connection.out.pop_front();
        return true;
    }

    void MarkDirty(ClientId id, Connection& connection) {
        if (!std::exchange(connection.dirty, true)) dirty.push_back(id);
    }

    static void AskToWrite(Connection& connection) {
        if (std::exchange(connection.writeAsked, true)) return;
        lws_callback_on_writable(connection.socket);
    }

    void Send(ClientId id, std::string_view record) override {
        const auto found = connections.find(id);
        if (found == connections.end() || found->second.closing) return;
        Connection& connection = found->second;
        if (connection.out.empty() || connection.out.back().size() - LWS_PRE + record.size() > BatchBytes) {
            std::string& batch = connection.out.emplace_back(std::move(connection.spare));
            connection.spare = {};
            batch.assign(LWS_PRE, '\0');
        }
        std::string& batch = connection.out.back();
        const std::size_t before = batch.size();
        AppendToBatch(batch, record);
        connection.pendingBytes += batch.size() - before;
        totalPending += batch.size() - before;
        MarkDirty(id, connection);
    }

    void Close(ClientId id) override {
        const auto found = connections.find(id);
        if (found == connections.end()) return;
        found->second.closing = true;
        AskToWrite(found->second);
    }

    std::size_t PendingBytes(ClientId id) const override {
        const auto found = connections.find(id);
        return found == connections.end() ? 0 : found->second.pendingBytes;
    }

    std::size_t TotalPendingBytes() const override { return totalPending; }
};

RoomServer::RoomServer(RoomServerOptions options)
    : implementation(std::make_unique<Implementation>(std::move(options))) {}

RoomServer::~RoomServer() = default;

int RoomServer::Port() const {
    return implementation->port;
}

std::string RoomServer::Address() const {
    const std::string& host = implementation->options.host;
    const bool isV6 = host.find(':') != std::string::npos;
    return implementation->scheme + "://" + (isV6 ? "[" + host + "]" : host) + ":" + std::to_string(Port());
}

}
