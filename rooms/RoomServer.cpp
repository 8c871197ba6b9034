#include "rooms/RoomServer.h"

#include "rooms/WebSocket.h"
#include "server/RoomTickets.h"
#include "server/Serve.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ev.h>
#include <liburing.h>
#include <limits>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Corvane::Rooms {

namespace {

constexpr ev_tstamp TickSeconds = 0.25;

/// A batch is closed once it holds this much, well within what a client takes in one message.
constexpr std::size_t BatchBytes = 64 * 1024;
/// What one read takes from a socket at most; the rest waits for the next turn of the loop.
constexpr std::size_t ReadBytes = 64 * 1024;
/// What a connection keeps of its output buffer once it is empty again, so that an idle one holds little.
constexpr std::size_t KeptOutputBytes = 4 * 1024;
/// The writes of a turn that go to the kernel in one system call: each write to a socket costs its own call otherwise,
/// and on a machine whose calls are dear that is a good part of a write's cost.
constexpr unsigned WritesAtOnce = 1024;
/// The most places in the ring's table of files.
constexpr rlim_t MostRegisteredFiles = 1 << 20;
/// And the reads, each into a slice of its own.
constexpr std::size_t ReadsAtOnce = 256, ReadSliceBytes = 16 * 1024;

/// Seconds on a clock that only goes forward, for the window that gathers the output and the loop's busy time.
double SteadySeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// A peer's machine that answers nothing for about this long is gone: the kernel's keep-alive, which costs nothing per
/// message.
constexpr int KeepAliveIdleSeconds = 5, KeepAliveProbes = 3, KeepAliveIntervalSeconds = 3;
/// And one that leaves what was sent to it unacknowledged for this long.
constexpr unsigned UnacknowledgedMilliseconds = 20'000;
/// For the opening handshake, TLS's and the upgrade's together.
constexpr double HandshakeSeconds = 10;
/// For a close to be written, after which the connection is simply dropped.
constexpr double ClosingSeconds = 5;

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

int Listen(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (const addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // An IPv6 address is that address alone, not every IPv4 one beside it.
        if (a->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
        if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, 4096) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

int PortOf(int fd) {
    sockaddr_storage own{};
    socklen_t size = sizeof own;
    getsockname(fd, reinterpret_cast<sockaddr*>(&own), &size);
    return own.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(own).sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in&>(own).sin_port);
}

void SetUpSocket(int fd) {
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &KeepAliveIdleSeconds, sizeof KeepAliveIdleSeconds);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &KeepAliveIntervalSeconds, sizeof KeepAliveIntervalSeconds);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &KeepAliveProbes, sizeof KeepAliveProbes);
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &UnacknowledgedMilliseconds, sizeof UnacknowledgedMilliseconds);
}

}

struct RoomServer::Implementation final : RoomTransport {
    enum class Stage {
        /// TLS's handshake, then the HTTP upgrade.
        Opening,
        Open,
        /// Our close frame is queued; what arrives is dropped, and the connection ends once it is written.
        Closing,
    };

    struct Connection {
        Implementation* owner = nullptr;
        ev_io watcher{};
        int fd = -1;
        SSL* tls = nullptr;
        ClientId id = 0;
        Stage stage = Stage::Opening;
        ev_tstamp deadline = 0;
        /// The request's bytes until the upgrade.
        std::string request;
        WebSocket::Reader reader;
        /// Whole frames to send, from `sentBytes` on; the last may be a batch still open at `batchStart`.
        std::string out;
        std::size_t sentBytes = 0;
        std::size_t batchStart = std::string::npos;
        /// Of records and pongs, not counting the batches' headers.
        std::size_t pendingBytes = 0;
        /// The service is done with it, or has asked for it to be closed once its output is written.
        bool gone = false;
        bool closeAsked = false;
        /// Listed to be written at the end of the loop's turn, or to be read with the others that have something.
        bool dirty = false;
        bool listedToRead = false;
        /// Waiting for the socket to take more, or, in TLS, for it to have more to read before a write can go on.
        bool waitsToWrite = false;
        /// The service knows of it.
        bool opened = false;
        /// Its socket is in the ring's table of files, at its descriptor's number, which spares the kernel a look-up.
        bool registered = false;
    };

    RoomServerOptions options;
    Server::RoomTickets::PublicKey ticketKey{};
    std::unique_ptr<RoomService> service;
    /// By the low half of their number, whose high half counts the slot's uses, so that a number is never reused and
    /// finding a connection is an index.
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<std::uint32_t> uses;
    std::vector<std::uint32_t> freeSlots;
    /// Those with something new to send, written once the turn of the loop has dealt with everything that arrived.
    std::vector<Connection*> dirty;
    /// Those being written; of them, the plain sockets, written through the ring; and those of one submission, with
    /// what each did.
    std::vector<Connection*> writing;
    std::vector<Connection*> ringWrites;
    std::vector<Connection*> submitted;
    std::vector<int> results;
    /// The plain sockets that have something to read, read together before the turn's output is written.
    std::vector<Connection*> toRead;
    std::unique_ptr<char[]> readSlices;
    /// When the output was last written: what comes within the window after it waits for the window's end, while the
    /// loop is busy enough to gather.
    double lastWrites = -1e9;
    bool gathering = false;
    /// The time the loop has spent on its turns since the last tick, from `woke`, when the current turn began.
    double busySeconds = 0, woke = 0, lastTick = SteadySeconds();
    ev_check waker{};
    /// Wakes the loop when the window that holds the output ends.
    ev_timer gatherer{};
    /// Where the kernel takes many writes at once; without it, each is a call of its own.
    io_uring ring{};
    bool hasRing = false;
    /// The ring has a table of files with a place for every descriptor below this.
    int registeredFiles = 0;
    /// Those closed in this turn, freed at its end.
    std::vector<ClientId> finished;
    std::size_t totalPending = 0;
    int fileCeiling = 0;
    int listener = -1;
    SSL_CTX* tlsContext = nullptr;
    struct ev_loop* loop = ev_loop_new(EVFLAG_AUTO);
    ev_io accepter{};
    ev_timer ticker{};
    /// Runs at the end of each turn of the loop, before it waits again.
    ev_prepare flusher{};
    ev_async stopper{};
    int port = 0;
    std::thread thread;
    std::string scheme = "ws";
    /// Shared by every read: a connection keeps only what a frame left unfinished.
    std::vector<char> readBuffer = std::vector<char>(ReadBytes);

    explicit Implementation(RoomServerOptions given) : options(std::move(given)) {
        // A constructor that throws runs no destructor: what it had opened is closed here.
        try {
            Open();
        } catch (...) {
            if (listener >= 0) close(listener);
            if (tlsContext) SSL_CTX_free(tlsContext);
            if (hasRing) io_uring_queue_exit(&ring);
            ev_loop_destroy(loop);
            throw;
        }
    }

    void Open() {
        ticketKey = Server::RoomTickets::ReadPublicKey(options.ticketKey);
        const FileBudget files = FitClientsToFiles(options.limits.maxClients);
        options.limits.maxClients = files.clients;
        fileCeiling = files.ceiling;
        const auto now = [clock = options.clock] { return clock ? clock() : std::time(nullptr); };
        service = std::make_unique<RoomService>(
            options.limits,
            [this, now](std::string_view ticket) { return Server::RoomTickets::Verify(ticketKey, ticket, now()); },
            *this);

        if (!options.certificate.empty()) {
            tlsContext = SSL_CTX_new(TLS_server_method());
            if (!tlsContext) throw std::runtime_error("No TLS");
            SSL_CTX_set_min_proto_version(tlsContext, TLS1_2_VERSION);
            SSL_CTX_set_mode(tlsContext, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                                             SSL_MODE_RELEASE_BUFFERS);
            if (SSL_CTX_use_certificate_chain_file(tlsContext, options.certificate.c_str()) != 1 ||
                SSL_CTX_use_PrivateKey_file(tlsContext, options.privateKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
                SSL_CTX_check_private_key(tlsContext) != 1) {
                throw std::runtime_error("Cannot use the certificate " + options.certificate.string());
            }
            scheme = "wss";
        }
        listener = Listen(options.host, options.port);
        if (listener < 0)
            throw std::runtime_error("Cannot listen on " + options.host + ":" + std::to_string(options.port));
        port = PortOf(listener);
        // A kernel without it, or one that forbids it, has each write made by a call of its own.
        io_uring_params parameters{};
        parameters.flags = IORING_SETUP_SUBMIT_ALL;
        hasRing = io_uring_queue_init_params(WritesAtOnce, &ring, &parameters) == 0;
        // A kernel without tables of files, or with a smaller one than the descriptors, names each socket by its
        // descriptor instead, or those that do not fit.
        if (rlimit files{}; hasRing && getrlimit(RLIMIT_NOFILE, &files) == 0) {
            const auto places = unsigned(std::min<rlim_t>(files.rlim_cur, MostRegisteredFiles));
            if (io_uring_register_files_sparse(&ring, places) == 0) registeredFiles = int(places);
        }
        if (hasRing) readSlices = std::make_unique_for_overwrite<char[]>(ReadsAtOnce * ReadSliceBytes);

        ev_io_init(&accepter, &Implementation::OnAccept, listener, EV_READ);
        accepter.data = this;
        ev_io_start(loop, &accepter);
        ev_timer_init(&ticker, &Implementation::OnTick, TickSeconds, TickSeconds);
        ticker.data = this;
        ev_timer_start(loop, &ticker);
        // The end of the turn that it wakes writes what was held.
        ev_init(&gatherer, [](struct ev_loop*, ev_timer*, int) {});
        ev_check_init(&waker, [](struct ev_loop*, ev_check* watcher, int) {
            static_cast<Implementation*>(watcher->data)->woke = SteadySeconds();
        });
        waker.data = this;
        ev_check_start(loop, &waker);
        ev_prepare_init(&flusher, &Implementation::OnFlush);
        flusher.data = this;
        ev_prepare_start(loop, &flusher);
        ev_async_init(&stopper, [](struct ev_loop* l, ev_async*, int) { ev_break(l, EVBREAK_ALL); });
        ev_async_start(loop, &stopper);
        thread = std::thread([this] { ev_run(loop, 0); });
    }

    ~Implementation() override {
        ev_async_send(loop, &stopper);
        thread.join();
        for (const auto& connection : connections) {
            if (connection) Free(*connection);
        }
        connections.clear();
        close(listener);
        ev_loop_destroy(loop);
        if (tlsContext) SSL_CTX_free(tlsContext);
        if (hasRing) io_uring_queue_exit(&ring);
    }

    // The loop's callbacks.

    static void OnAccept(struct ev_loop*, ev_io* watcher, int) {
        static_cast<Implementation*>(watcher->data)->Accept();
    }

    void Accept() {
        for (int accepted = 0; accepted < 256; ++accepted) {
            const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                // Out of files after all: the listener rests until the next tick rather than spin.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    ev_io_stop(loop, &accepter);
                return;
            }
            if (fd >= fileCeiling) {
                close(fd);
                continue;
            }
            SetUpSocket(fd);
            auto owned = std::make_unique<Connection>();
            Connection& connection = *owned;
            connection.owner = this;
            connection.fd = fd;
            connection.id = NewId();
            connection.deadline = ev_now(loop) + HandshakeSeconds;
            connection.reader.maxMessageBytes = options.limits.maxRecordBytes;
            if (tlsContext) {
                connection.tls = SSL_new(tlsContext);
                if (!connection.tls) {
                    close(fd);
                    continue;
                }
                SSL_set_fd(connection.tls, fd);
                SSL_set_accept_state(connection.tls);
            }
            if (!connection.tls && fd < registeredFiles)
                connection.registered = io_uring_register_files_update(&ring, unsigned(fd), &fd, 1) == 1;
            ev_io_init(&connection.watcher, &Implementation::OnSocket, fd, EV_READ);
            connection.watcher.data = &connection;
            ev_io_start(loop, &connection.watcher);
            connections[connection.id & SlotMask] = std::move(owned);
        }
    }

    static void OnSocket(struct ev_loop*, ev_io* watcher, int events) {
        Connection& connection = *static_cast<Connection*>(watcher->data);
        Implementation& self = *connection.owner;
        // TLS's handshake is the reader's, whichever way it waits.
        if (connection.tls && !SSL_is_init_finished(connection.tls)) return self.ReadIn(connection);
        if ((events & EV_WRITE) && connection.waitsToWrite) self.WriteOut(connection);
        if ((events & EV_READ) && connection.fd >= 0) {
            if (self.hasRing && !connection.tls) {
                if (!std::exchange(connection.listedToRead, true)) self.toRead.push_back(&connection);
            } else {
                self.ReadIn(connection);
            }
        }
    }

    static void OnTick(struct ev_loop*, ev_timer* watcher, int) {
        Implementation& self = *static_cast<Implementation*>(watcher->data);
        if (!ev_is_active(&self.accepter)) ev_io_start(self.loop, &self.accepter);
        const ev_tstamp now = ev_now(self.loop);
        for (const auto& connection : self.connections) {
            if (connection && connection->stage != Stage::Open && connection->fd >= 0 && now > connection->deadline)
                self.Drop(*connection);
        }
        self.service->Tick();
        self.JudgeTheLoad();
    }

    static void OnFlush(struct ev_loop*, ev_prepare* watcher, int) {
        Implementation& self = *static_cast<Implementation*>(watcher->data);
        self.Flush();
        if (self.woke > 0) self.busySeconds += SteadySeconds() - self.woke;
    }

    /// Gathers the output once the loop has spent half of the last tick on its turns, and stops below a third, so that
    /// an idle service writes at once and a busy one does not flap between the two.
    void JudgeTheLoad() {
        const double now = SteadySeconds();
        const double share = busySeconds / std::max(now - lastTick, 1e-3);
        busySeconds = 0;
        lastTick = now;
        gathering = share >= (gathering ? options.gatherFromBusyShare * 2 / 3 : options.gatherFromBusyShare);
    }

    // Reading.

    /// Reads what the socket has, up to a buffer's worth, and handles it.
    void ReadIn(Connection& connection) {
        char* buffer = readBuffer.data();
        ssize_t got = 0;
        if (connection.tls) {
            ERR_clear_error();
            if (!SSL_is_init_finished(connection.tls)) {
                const int done = SSL_do_handshake(connection.tls);
                if (done != 1) {
                    const int error = SSL_get_error(connection.tls, done);
                    if (error == SSL_ERROR_WANT_WRITE)
                        WaitToWrite(connection);
                    else if (error != SSL_ERROR_WANT_READ)
                        Drop(connection);
                    return;
                }
            }
            got = SSL_read(connection.tls, buffer, int(readBuffer.size()));
            if (got <= 0) {
                const int error = SSL_get_error(connection.tls, int(got));
                if (error == SSL_ERROR_WANT_READ) return;
                if (error == SSL_ERROR_WANT_WRITE) {
                    // The session wants to send before it reads on: the writer will.
                    WaitToWrite(connection);
                    return;
                }
                Drop(connection);
                return;
            }
            // A write that waited for the session to read can go on now.
            if (connection.waitsToWrite) WriteOut(connection);
        } else {
            got = recv(connection.fd, buffer, readBuffer.size(), 0);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
            if (got <= 0) {
                Drop(connection);
                return;
            }
        }
        Take(connection, buffer, std::size_t(got));
    }

    /// Reads the listed sockets with one call, each once, as `ReadIn` does.
    void ReadListed() {
        for (std::size_t from = 0; from < toRead.size(); from += ReadsAtOnce) {
            const std::size_t count = std::min<std::size_t>(ReadsAtOnce, toRead.size() - from);
            for (std::size_t i = 0; i < count; ++i) {
                Connection& connection = *toRead[from + i];
                connection.listedToRead = false;
                if (connection.fd < 0) continue;
                io_uring_sqe* read = io_uring_get_sqe(&ring);
                io_uring_prep_recv(read, connection.fd, readSlices.get() + i * ReadSliceBytes, ReadSliceBytes,
                                   MSG_DONTWAIT);
                if (connection.registered) io_uring_sqe_set_flags(read, IOSQE_FIXED_FILE);
                io_uring_sqe_set_data64(read, submitted.size());
                submitted.push_back(&connection);
            }
            Complete(submitted.size());
            for (std::size_t i = 0; i < submitted.size(); ++i) {
                Connection& connection = *submitted[i];
                const int result = results[i];
                // Closed by what an earlier one brought, or nothing there after all.
                if (connection.fd < 0 || result == -EAGAIN || result == -EWOULDBLOCK || result == -EINTR) continue;
                if (result <= 0) {
                    Drop(connection);
                    continue;
                }
                Take(connection, readSlices.get() + i * ReadSliceBytes, std::size_t(result));
            }
            submitted.clear();
        }
        toRead.clear();
    }

    /// Handles what was read.
    void Take(Connection& connection, char* buffer, std::size_t got) {
        if (connection.fd < 0 || connection.stage == Stage::Closing) return;
        std::string_view bytes(buffer, got);
        if (connection.stage == Stage::Opening) {
            bytes = Upgrade(connection, bytes);
            if (connection.stage != Stage::Open || connection.gone) return;
        }
        Frames(connection, const_cast<char*>(bytes.data()), bytes.size());
    }

    /// Takes the request's bytes until the upgrade is whole, answers it, and returns what came after it.
    std::string_view Upgrade(Connection& connection, std::string_view bytes) {
        const std::size_t before = connection.request.size();
        connection.request.append(bytes);
        const std::size_t end = connection.request.find("\r\n\r\n", before >= 3 ? before - 3 : 0);
        if (end == std::string::npos ? connection.request.size() > WebSocket::MaxRequestBytes
                                     : end + 4 > WebSocket::MaxRequestBytes)
            Drop(connection);
        if (end == std::string::npos || connection.fd < 0) return {};
        const WebSocket::Upgrade upgrade =
            WebSocket::ReadUpgrade(connection.request.substr(0, end + 4), "cremio-rooms");
        if (!upgrade.ok) {
            // Answered, then closed once it is written.
            QueueBytes(connection, upgrade.answer);
            connection.stage = Stage::Closing;
            connection.gone = true;
            connection.closeAsked = true;
            connection.deadline = ev_now(loop) + ClosingSeconds;
            MarkDirty(connection);
            return {};
        }
        QueueBytes(connection, upgrade.answer);
        MarkDirty(connection);
        connection.stage = Stage::Open;
        const std::size_t rest = bytes.size() - (connection.request.size() - (end + 4));
        connection.request = {};
        connection.opened = true;
        if (!service->Opened(connection.id, AddressOf(connection.fd))) return {};
        return bytes.substr(rest);
    }

    void Frames(Connection& connection, char* data, std::size_t size) {
        const ClientId id = connection.id;
        connection.reader.Feed(data, size, [&](const WebSocket::Reader::Event& event) {
            if (connection.gone) return false;
            switch (event.kind) {
            case WebSocket::Reader::Event::Message: service->Received(id, event.payload); break;
            case WebSocket::Reader::Event::Piece:
                // A fragment of a record, even an empty one, counts as a record does.
                service->Charge(id, 1);
                break;
            case WebSocket::Reader::Event::TooLarge:
                service->Refuse(id, CloseCause::FrameTooLarge, "A record is too large");
                break;
            case WebSocket::Reader::Event::Ping:
                QueueControl(connection, WebSocket::Opcode::Pong, event.payload);
                service->Charge(id, 1);
                break;
            case WebSocket::Reader::Event::Pong: service->Charge(id, 1); break;
            case WebSocket::Reader::Event::Close:
            case WebSocket::Reader::Event::Error:
                // The peer's code is echoed; a broken frame is answered with what it broke.
                CloseWith(connection, event.closeCode);
                return false;
            }
            return !connection.gone;
        });
    }

    // Writing.

    void QueueBytes(Connection& connection, std::string_view bytes) {
        EndBatch(connection);
        connection.out.append(bytes);
    }

    void QueueControl(Connection& connection, WebSocket::Opcode opcode, std::string_view payload) {
        EndBatch(connection);
        const std::size_t before = connection.out.size();
        WebSocket::AppendFrame(connection.out, opcode, payload);
        // A pong waits as records do, so that a client that pings and never reads is let go as one that never reads.
        connection.pendingBytes += connection.out.size() - before;
        totalPending += connection.out.size() - before;
        MarkDirty(connection);
        if (connection.opened && connection.pendingBytes > options.limits.maxPendingBytes)
            service->Refuse(connection.id, CloseCause::TooManyPending, "Too much is waiting to be sent to this client");
    }

    /// Writes the open batch's header before it. A batch that is the first of what is to be sent, as most are, has its
    /// header placed right before its payload, and the writes start there.
    void EndBatch(Connection& connection) {
        if (connection.batchStart == std::string::npos) return;
        if (connection.batchStart == connection.sentBytes)
            connection.sentBytes = WebSocket::CloseFrameBefore(connection.out, connection.batchStart);
        else
            WebSocket::CloseFrameAt(connection.out, connection.batchStart);
        connection.batchStart = std::string::npos;
    }

    /// Queues a close frame (none for a code of 0, as for a close that had none) and stops hearing the connection; the
    /// service hears of it now, not when the socket is done.
    void CloseWith(Connection& connection, std::uint16_t code) {
        if (connection.stage == Stage::Closing) return;
        std::string payload;
        if (code != 0) payload = {char(code >> 8), char(code & 0xff)};
        QueueControl(connection, WebSocket::Opcode::Close, payload);
        connection.stage = Stage::Closing;
        connection.deadline = ev_now(loop) + ClosingSeconds;
        Gone(connection);
    }

    void Gone(Connection& connection) {
        if (std::exchange(connection.gone, true)) return;
        if (connection.opened) service->Closed(connection.id);
    }

    void MarkDirty(Connection& connection) {
        if (!std::exchange(connection.dirty, true)) dirty.push_back(&connection);
    }

    void WaitToWrite(Connection& connection) {
        if (std::exchange(connection.waitsToWrite, true)) return;
        ev_io_stop(loop, &connection.watcher);
        ev_io_set(&connection.watcher, connection.fd, EV_READ | EV_WRITE);
        ev_io_start(loop, &connection.watcher);
    }

    void StopWaitingToWrite(Connection& connection) {
        if (!std::exchange(connection.waitsToWrite, false)) return;
        ev_io_stop(loop, &connection.watcher);
        ev_io_set(&connection.watcher, connection.fd, EV_READ);
        ev_io_start(loop, &connection.watcher);
    }

    /// Writes the turn's output straight to the sockets that take it, so that a client's records cost one write and no
    /// change to what the loop waits for; the plain sockets' writes go to the kernel together.
    void Flush() {
        ReadListed();
        const double now = SteadySeconds();
        if (gathering && !dirty.empty() && now < lastWrites + options.gatherSeconds) {
            if (!ev_is_active(&gatherer)) {
                ev_timer_set(&gatherer, lastWrites + options.gatherSeconds - now, 0);
                ev_timer_start(loop, &gatherer);
            }
            // Those closed meanwhile are freed once the listed ones are written.
            return;
        }
        if (!dirty.empty()) lastWrites = now;
        // Writing can close a connection, and a close can give others something to send: they are written in turn.
        while (!dirty.empty()) {
            std::swap(dirty, writing);
            for (Connection* each : writing) {
                Connection& connection = *each;
                connection.dirty = false;
                if (connection.fd < 0) continue;
                if (connection.closeAsked && connection.stage == Stage::Open) {
                    // What the service had for it goes first, then the close.
                    EndBatch(connection);
                    WebSocket::AppendFrame(
                        connection.out, WebSocket::Opcode::Close,
                        std::string{char(WebSocket::PolicyViolation >> 8), char(WebSocket::PolicyViolation & 0xff)});
                    connection.stage = Stage::Closing;
                    connection.deadline = ev_now(loop) + ClosingSeconds;
                    Gone(connection);
                }
                if (connection.waitsToWrite || connection.fd < 0) continue;
                if (!hasRing || connection.tls)
                    WriteOut(connection);
                else
                    ringWrites.push_back(&connection);
            }
            WriteThroughRing();
            writing.clear();
        }
        FreeFinished();
    }

    void FreeFinished() {
        for (const ClientId id : finished) {
            Connection* connection = Find(id);
            if (!connection) continue;
            Free(*connection);
            connections[id & SlotMask].reset();
            freeSlots.push_back(std::uint32_t(id & SlotMask));
        }
        finished.clear();
    }

    /// Hands what is queued in the ring to the kernel in one call, and waits until it has done all of it: `results`
    /// holds what each of `submitted` did, 0 for one that asked nothing of it.
    void Complete(std::size_t queued) {
        results.assign(submitted.size(), 0);
        std::size_t done = 0;
        while (done < queued) {
            const int took = io_uring_submit_and_wait(&ring, unsigned(queued - done));
            if (took < 0 && took != -EINTR && took != -EAGAIN && took != -EBUSY) {
                // Only a fault of this program's can bring it here, with the buffers perhaps still in use: it stops.
                std::fprintf(stderr, "The kernel refuses what is asked of it: %s\n", std::strerror(-took));
                std::abort();
            }
            io_uring_cqe* completion = nullptr;
            unsigned head = 0, seen = 0;
            io_uring_for_each_cqe(&ring, head, completion) {
                results[io_uring_cqe_get_data64(completion)] = completion->res;
                ++seen;
            }
            io_uring_cq_advance(&ring, seen);
            done += seen;
        }
    }

    /// Writes what each of `ringWrites` has, a ring's worth in each call, and goes on from where each write left its
    /// connection. Nothing that could add to an output runs while its write is with the kernel: a connection's end can
    /// give others something to send, which only the writes still to be queued take with them.
    void WriteThroughRing() {
        for (std::size_t from = 0; from < ringWrites.size(); from += WritesAtOnce) {
            const std::size_t to = std::min<std::size_t>(ringWrites.size(), from + WritesAtOnce);
            submitted.assign(ringWrites.begin() + std::ptrdiff_t(from), ringWrites.begin() + std::ptrdiff_t(to));
            std::size_t queued = 0;
            for (std::size_t i = 0; i < submitted.size(); ++i) {
                Connection& connection = *submitted[i];
                if (connection.fd < 0 || connection.waitsToWrite) continue;
                EndBatch(connection);
                if (connection.sentBytes == connection.out.size()) continue;
                io_uring_sqe* write = io_uring_get_sqe(&ring);
                io_uring_prep_send(write, connection.fd, connection.out.data() + connection.sentBytes,
                                   connection.out.size() - connection.sentBytes, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (connection.registered) io_uring_sqe_set_flags(write, IOSQE_FIXED_FILE);
                io_uring_sqe_set_data64(write, i);
                ++queued;
            }
            Complete(queued);
            for (std::size_t i = 0; i < submitted.size(); ++i) {
                Connection& connection = *submitted[i];
                // Closed by what an earlier one's end led to, or waiting for the socket.
                if (connection.fd < 0 || connection.waitsToWrite) continue;
                const int result = results[i];
                if (result >= 0) {
                    connection.sentBytes += std::size_t(result);
                    // The rest, if the socket took only part, and what follows once all of it is out.
                    WriteOut(connection);
                } else if (result == -EAGAIN || result == -EWOULDBLOCK) {
                    WaitToWrite(connection);
                } else if (result == -EINTR) {
                    WriteOut(connection);
                } else {
                    Drop(connection);
                }
            }
        }
        submitted.clear();
        ringWrites.clear();
    }

    /// Writes as much as the socket takes; what is left waits for it to be writable.
    void WriteOut(Connection& connection) {
        EndBatch(connection);
        while (connection.sentBytes < connection.out.size()) {
            const char* from = connection.out.data() + connection.sentBytes;
            const std::size_t size = connection.out.size() - connection.sentBytes;
            ssize_t wrote = 0;
            if (connection.tls) {
                ERR_clear_error();
                if (!SSL_is_init_finished(connection.tls)) {
                    const int done = SSL_do_handshake(connection.tls);
                    if (done != 1) {
                        const int error = SSL_get_error(connection.tls, done);
                        if (error == SSL_ERROR_WANT_WRITE) return WaitToWrite(connection);
                        if (error == SSL_ERROR_WANT_READ) return StopWaitingToWrite(connection);
                        return Drop(connection);
                    }
                }
                wrote = SSL_write(connection.tls, from, int(std::min<std::size_t>(size, INT32_MAX)));
                if (wrote <= 0) {
                    const int error = SSL_get_error(connection.tls, int(wrote));
                    if (error == SSL_ERROR_WANT_WRITE) return WaitToWrite(connection);
                    // Until the peer sends what the session waits for; the reader writes on then.
                    if (error == SSL_ERROR_WANT_READ) {
                        StopWaitingToWrite(connection);
                        connection.waitsToWrite = true;
                        return;
                    }
                    return Drop(connection);
                }
            } else {
                wrote = send(connection.fd, from, size, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (wrote < 0) {
                    if (errno == EAGAIN || errno == EWOULDBLOCK) return WaitToWrite(connection);
                    if (errno == EINTR) continue;
                    return Drop(connection);
                }
            }
            connection.sentBytes += std::size_t(wrote);
        }
        // All of it is out.
        totalPending -= connection.pendingBytes;
        connection.pendingBytes = 0;
        connection.sentBytes = 0;
        connection.out.clear();
        if (connection.out.capacity() > KeptOutputBytes) connection.out.shrink_to_fit();
        StopWaitingToWrite(connection);
        if (connection.stage == Stage::Closing) {
            // The close is out. What the peer sent meanwhile is read first, so that the end is a plain one rather than
            // a reset that could lose what was sent, and the descriptor is free at once.
            if (connection.tls) {
                SSL_shutdown(connection.tls);
            } else {
                for (int reads = 0; reads < 16 && recv(connection.fd, readBuffer.data(), readBuffer.size(), 0) > 0;)
                    ++reads;
            }
            shutdown(connection.fd, SHUT_WR);
            Drop(connection);
        }
    }

    /// Ends the connection now.
    void Drop(Connection& connection) {
        if (connection.fd < 0) return;
        Gone(connection);
        ev_io_stop(loop, &connection.watcher);
        CloseSocket(connection);
        totalPending -= connection.pendingBytes;
        connection.pendingBytes = 0;
        connection.out = {};
        finished.push_back(connection.id);
    }

    /// The ring's table holds the socket open until its place is emptied.
    void CloseSocket(Connection& connection) {
        if (std::exchange(connection.registered, false)) {
            const int none = -1;
            io_uring_register_files_update(&ring, unsigned(connection.fd), &none, 1);
        }
        close(connection.fd);
        connection.fd = -1;
    }

    void Free(Connection& connection) {
        if (connection.fd >= 0) {
            ev_io_stop(loop, &connection.watcher);
            CloseSocket(connection);
        }
        if (connection.tls) SSL_free(connection.tls);
        connection.tls = nullptr;
    }

    // What the service asks of its transport.

    static constexpr ClientId SlotMask = 0xffff'ffff;

    /// Never 0, which the service keeps for none.
    ClientId NewId() {
        if (freeSlots.empty()) {
            freeSlots.push_back(std::uint32_t(connections.size()));
            connections.emplace_back();
            uses.push_back(0);
        }
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return ClientId(++uses[slot]) << 32 | slot;
    }

    Connection* Find(ClientId id) const {
        const std::size_t slot = id & SlotMask;
        if (slot >= connections.size() || !connections[slot] || connections[slot]->id != id) return nullptr;
        return connections[slot].get();
    }

    void Send(ClientId id, std::string_view record) override {
        Connection* connection = Find(id);
        if (!connection || connection->gone || connection->closeAsked || connection->fd < 0) return;
        std::string& out = connection->out;
        if (connection->batchStart != std::string::npos &&
            out.size() - connection->batchStart + record.size() > BatchBytes)
            EndBatch(*connection);
        if (connection->batchStart == std::string::npos) {
            connection->batchStart = out.size();
            out.append(WebSocket::MaxHeaderBytes, '\0');
        }
        const std::size_t before = out.size();
        AppendToBatch(out, record);
        connection->pendingBytes += out.size() - before;
        totalPending += out.size() - before;
        MarkDirty(*connection);
    }

    void Close(ClientId id) override {
        Connection* connection = Find(id);
        if (!connection || connection->closeAsked) return;
        connection->closeAsked = true;
        MarkDirty(*connection);
    }

    std::size_t PendingBytes(ClientId id) const override {
        const Connection* connection = Find(id);
        return connection ? connection->pendingBytes : 0;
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
    return Server::AddressOf(implementation->scheme, implementation->options.host, Port());
}

LiveCodes& RoomServer::Codes() {
    return implementation->service->Codes();
}

}
