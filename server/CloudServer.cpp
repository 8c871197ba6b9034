/*
 * Serves CloudApi over HTTP, or HTTPS when a certificate is given. One thread runs an epoll loop
 * that accepts connections and reads each request whole; worker threads then take it from a queue,
 * let httplib parse and route it, and write the answer, after which the connection closes. A
 * connection belongs first to the loop, then to the queue, then to a worker. The loop's own maps
 * therefore need no lock, while the queue, the counts per address and the stop flag are shared
 * under the mutex. Admit counts a connection in, and whoever finishes with it calls Release.
 */
#include "server/CloudServer.h"

#include "server/CloudApi.h"
#include "server/Serve.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <optional>
#include <poll.h>
#include <set>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace Corvane::Server {

namespace {

using Clock = std::chrono::steady_clock;

// Twice CloudApi::MaxNodeBytes, so that a node somewhat over its quota still arrives and gets the
// API's own answer.
constexpr std::size_t MaxBodyBytes = 256 * 1024;
/// The request line and the headers together.
constexpr std::size_t MaxHeaderBytes = 16 * 1024;
constexpr int RequestThreads = 8;
/// Whole requests waiting for a thread; beyond them a request is answered 503 at once.
constexpr std::size_t MaxWaitingRequests = 128;
/// For the whole answer to be taken.
constexpr auto AnswerDeadline = std::chrono::seconds(10);

struct TlsDeleter {
    void operator()(SSL* tls) const { SSL_free(tls); }
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};

/// One client's connection, which carries one request. The loop reads the request whole before a thread sees it, so
/// that a slow client holds no thread.
struct Connection {
    Connection(const Connection&) = delete;
    explicit Connection(int descriptor) : descriptor(descriptor) {}
    // Closes the socket before `tls` is freed. SSL_free does not close it a second time, as
    // SSL_set_fd leaves the descriptor to its owner.
    ~Connection() { ::close(descriptor); }

    const int descriptor;
    std::unique_ptr<SSL, TlsDeleter> tls;
    /// What the limit per address counts it under.
    std::string address;
    std::string peerIp, localIp;
    int peerPort = 0, localPort = 0;
    std::string received;
    /// Past the blank line after the headers, once it has come; then the size of the whole request.
    std::size_t headerEnd = 0;
    std::size_t wholeSize = 0;
    Clock::time_point deadline;
    /// The handshake has something to send and the socket was full.
    bool wantsWrite = false;
};

// Tells whether the socket became ready by the deadline. A deadline of now gives false at once,
// which is how the loop's own thread sends without ever waiting.
bool WaitFor(int descriptor, short events, Clock::time_point deadline) {
    for (;;) {
        // Worked out anew on each round, so that signals cannot stretch the wait. Rounded up, so
        // that 0.4 ms left is a wait of 1 and not a failure ahead of time.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched{descriptor, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        // Errors and hang-ups count as ready too; the caller's next write then reports them.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

/// Writes all of it by the deadline, or fails.
bool SendAll(Connection& connection, const char* data, std::size_t size, Clock::time_point deadline) {
    while (size > 0) {
        const std::size_t part = std::min<std::size_t>(size, INT_MAX);
        if (connection.tls) {
            // SSL_get_error also looks at the thread's error queue, where a leftover from another
            // connection would be taken for a failure of this one.
            ERR_clear_error();
            const int sent = SSL_write(connection.tls.get(), data, static_cast<int>(part));
            if (sent > 0) {
                data += sent;
                size -= static_cast<std::size_t>(sent);
                continue;
            }
            const int error = SSL_get_error(connection.tls.get(), sent);
            // The next round calls SSL_write with the same data and size, as OpenSSL requires of a
            // retry. A write may also have to wait for input, when the protocol itself needs to
            // hear from the peer.
            if (error == SSL_ERROR_WANT_WRITE && WaitFor(connection.descriptor, POLLOUT, deadline)) continue;
            if (error == SSL_ERROR_WANT_READ && WaitFor(connection.descriptor, POLLIN, deadline)) continue;
            return false;
        }
        // Without MSG_NOSIGNAL a client that has gone would raise SIGPIPE, which by default ends
        // the process.
        const ssize_t sent = ::send(connection.descriptor, data, part, MSG_NOSIGNAL);
        if (sent > 0) {
            data += sent;
            size -= static_cast<std::size_t>(sent);
        } else if (sent < 0 && errno == EINTR) {
        } else if (!(sent < 0 && errno == EAGAIN && WaitFor(connection.descriptor, POLLOUT, deadline))) {
            return false;
        }
    }
    return true;
}

/// A request that has arrived whole, for the library to parse and route; the answer goes to the socket.
class RequestStream final : public httplib::Stream {
public:
    explicit RequestStream(Connection& connection) : connection(connection) {}

    bool is_readable() const override { return offset < connection.received.size(); }
    bool is_writable() const override { return !deadline || Clock::now() < *deadline; }
    ssize_t read(char* data, size_t size) override {
        // Zero once all has been read, which the library takes as the end of the stream. It never
        // waits for more, since the request is whole.
        const std::size_t count = std::min(size, connection.received.size() - offset);
        std::memcpy(data, connection.received.data() + offset, count);
        offset += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* data, size_t size) override {
        // From the answer's first byte, so that a watcher's wait is not counted.
        if (!deadline) deadline = Clock::now() + AnswerDeadline;
        return SendAll(connection, data, size, *deadline) ? static_cast<ssize_t>(size) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = connection.peerIp;
        port = connection.peerPort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = connection.localIp;
        port = connection.localPort;
    }
    socket_t socket() const override { return connection.descriptor; }

private:
    Connection& connection;
    std::optional<Clock::time_point> deadline;
    std::size_t offset = 0;
};

/// The library's parsing and routing, on requests that the server has read itself.
class Router final : public httplib::Server {
public:
    // The first `true` tells the library that the connection ends with this answer, so it looks
    // for no second request.
    void Answer(httplib::Stream& stream) {
        bool closed = true;
        process_request(stream, true, closed, nullptr);
    }
};

/// The library's size limit only sees a declared length, so bodies that could grow past it are turned away.
httplib::Server::HandlerResponse RefuseUnboundedBodies(const httplib::Request& request, httplib::Response& response) {
    // A GET or DELETE without a length is taken to have no body, which agrees with
    // DeclaredBodySize counting none.
    const bool isDeclared =
        request.has_header("Content-Length") || request.method == "GET" || request.method == "DELETE";
    if (isDeclared && !request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding")) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    response.status = 411;
    return httplib::Server::HandlerResponse::Handled;
}

std::string BearerOf(const httplib::Request& request) {
    constexpr std::string_view Scheme = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    // The scheme must be spelled exactly so; otherwise the token is empty, the same as with no
    // header.
    return header.starts_with(Scheme) ? header.substr(Scheme.size()) : std::string();
}

// Gives an empty host and leaves `port` alone on failure. The numeric flags keep it from asking a
// name server, which would hold up the loop.
std::string NumericHost(const sockaddr_storage& address, socklen_t length, int& port) {
    char host[NI_MAXHOST] = {}, service[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    port = std::atoi(service);
    return host;
}

/// What the limits per address count a peer under: an IPv4 address as it is, an IPv6 address by the first 64 bits,
/// which are what one subscriber is given.
std::string AddressKey(const std::string& ip) {
    in6_addr address{};
    // Text that is not an IPv6 address, such as an IPv4 one, is the key as it stands.
    if (inet_pton(AF_INET6, ip.c_str(), &address) != 1) return ip;
    const auto& bytes = address.s6_addr;
    // A socket for both families shows IPv4 clients in this mapped form. Written as plain IPv4,
    // they get the same key as on an IPv4 socket, and do not all share one key by their common
    // first 64 bits.
    if (IN6_IS_ADDR_V4MAPPED(&address))
        return std::to_string(bytes[12]) + "." + std::to_string(bytes[13]) + "." + std::to_string(bytes[14]) + "." +
               std::to_string(bytes[15]);
    std::string key;
    // Each byte gives two digits, high half first: 0x2a becomes "2a". Eight bytes make 16 digits.
    for (int i = 0; i < 8; ++i) key += "0123456789abcdef"[bytes[i] >> 4], key += "0123456789abcdef"[bytes[i] & 15];
    return key + "/64";
}

// `name` must be in lower case, as only the line's letters are lowered. The colon has to follow
// the name directly.
bool StartsWithName(std::string_view line, std::string_view name) {
    return line.size() > name.size() && line[name.size()] == ':' &&
           std::equal(name.begin(), name.end(), line.begin(),
                      [](char lower, char given) { return lower == std::tolower(static_cast<unsigned char>(given)); });
}

/// The size of the body that the headers declare, as far as the server will read it: none past the limit (the
/// library then refuses the request for its size) and none for a body without a declared length (refused too).
std::size_t DeclaredBodySize(std::string_view headers) {
    std::size_t declared = 0;
    while (!headers.empty()) {
        const std::size_t end = headers.find("\r\n");
        const std::string_view line = headers.substr(0, end);
        headers.remove_prefix(end == std::string_view::npos ? headers.size() : end + 2);
        if (StartsWithName(line, "transfer-encoding")) return 0;
        if (!StartsWithName(line, "content-length")) continue;
        std::string_view digits = line.substr(std::strlen("content-length:"));
        while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
        while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
        std::size_t value = 0;
        // from_chars takes no plus sign and no spaces and reports overflow, and `stop` shows
        // whether anything was left over: "12" gives 12, while "12x" and an empty value give 0.
        const auto [stop, error] = std::from_chars(digits.begin(), digits.end(), value);
        if (error != std::errc() || stop != digits.end() || value > MaxBodyBytes) return 0;
        declared = value;
    }
    return declared;
}

// Starts after the first line end, so the request line is passed over, and goes by the first
// Expect header alone.
bool AsksToContinue(std::string_view headers) {
    for (std::size_t at = 0; (at = headers.find("\r\n", at)) != std::string_view::npos;) {
        at += 2;
        const std::string_view line = headers.substr(at, headers.find("\r\n", at) - at);
        if (StartsWithName(line, "expect")) return line.find("100-continue") != std::string_view::npos;
    }
    return false;
}

std::unique_ptr<SSL_CTX, TlsDeleter> MakeTlsContext(const ServerOptions& options) {
    // Null stands for plain HTTP: AcceptAll then leaves `tls` empty, and reading and sending use
    // the socket directly.
    if (options.certificate.empty()) return nullptr;
    std::unique_ptr<SSL_CTX, TlsDeleter> context(SSL_CTX_new(TLS_server_method()));
    if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(context.get(), options.certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), options.privateKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context.get()) != 1)
        throw std::runtime_error("The certificate or its key could not be read");
    return context;
}

/// Lets the process have a descriptor for each connection that it takes, and some to spare for its files, so that
/// the limit of connections is reached before the system's.
void AllowDescriptors(const ServerOptions& options) {
    rlimit limit{};
    // For 1000 connections this asks for 1256. A process may raise its soft limit itself, but only
    // up to the hard one; if that is lower, the start fails here.
    const auto wanted = static_cast<rlim_t>(options.maxConnections) + 256;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= wanted) return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted)
        throw std::runtime_error("The system allows too few open files for " + std::to_string(options.maxConnections) +
                                 " connections");
}

// Takes the first of the host's addresses that can be bound. `port` receives the port in use,
// which matters when the options say 0 and the system picks one.
int Listen(const ServerOptions& options, int& port) {
    AllowDescriptors(options);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string wanted = "Cannot listen on " + options.host + ":" + std::to_string(options.port);
    if (getaddrinfo(options.host.c_str(), std::to_string(options.port).c_str(), &hints, &found) != 0)
        throw std::runtime_error(wanted);
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, freeaddrinfo);
    for (const addrinfo* address = found; address; address = address->ai_next) {
        // Non-blocking, so that AcceptAll can accept until nothing is left without the loop
        // getting stuck.
        const int descriptor = ::socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (descriptor < 0) continue;
        // Without it a restart would wait for the old connections to time out; a second server still cannot bind.
        const int yes = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_storage bound{};
        socklen_t length = sizeof bound;
        if (::bind(descriptor, address->ai_addr, address->ai_addrlen) == 0 && ::listen(descriptor, SOMAXCONN) == 0 &&
            getsockname(descriptor, reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
            NumericHost(bound, length, port);
            return descriptor;
        }
        ::close(descriptor);
    }
    throw std::runtime_error(wanted);
}

}

struct CloudServer::Implementation {
    explicit Implementation(ServerOptions given)
        : options(std::move(given)), api(options), tlsContext(MakeTlsContext(options)), listener(Listen(options, port)),
          poller(epoll_create1(EPOLL_CLOEXEC)), wake(eventfd(0, EFD_CLOEXEC)) {
        const httplib::Server::Handler serve = std::bind_front(&Implementation::Serve, this);
        // One handler takes every path, since CloudApi does its own routing. A path with more than
        // 128 characters after the slash matches none of these, and the library answers it itself.
        router.Get("/.{0,128}", serve).Post("/.{0,128}", serve).Put("/.{0,128}", serve).Delete("/.{0,128}", serve);
        router.set_pre_routing_handler(RefuseUnboundedBodies);
        router.set_payload_max_length(MaxBodyBytes);
        Watch(listener, EPOLLIN);
        Watch(wake, EPOLLIN);
        // The threads start last, when all the members that they use have been made.
        loop = std::thread([this] { Run(); });
        // Watchers each hold a thread, so they get their own share and never starve the other requests.
        for (int i = 0; i < RequestThreads + options.maxWatchers; ++i) workers.emplace_back([this] { Work(); });
    }

    ~Implementation() {
        // First, as a worker inside a watcher's wait could not be joined until that wait ran out.
        api.Stop();
        {
            const std::scoped_lock lock(mutex);
            // Set under the mutex, so that a worker cannot test it, miss the notice and then go to
            // sleep.
            stopping = true;
        }
        ready.notify_all();
        // An eventfd takes exactly eight bytes and turns readable, which gets the loop out of
        // epoll_wait even when it waits without a timeout.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
        loop.join();
        for (std::thread& worker : workers) worker.join();
        // Only after the join, as the map belongs to the loop's thread.
        connections.clear();
        ::close(poller);
        ::close(wake);
        ::close(listener);
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        // This answer stands if Handle throws: the client gets the fixed text, and the details go
        // to the error output alone.
        ApiResponse answer{500, R"({"error":"The server could not do that"})"};
        try {
            answer = api.Handle(
                {request.method, request.path, BearerOf(request), request.body, AddressKey(request.remote_addr)});
        } catch (const std::exception& error) {
            std::fprintf(stderr, "A request failed: %s\n", error.what());
        }
        response.status = answer.status;
        response.set_content(answer.json, "application/json");
    }

    // Level-triggered, so whatever is left unread is reported again. The descriptor stored in the
    // event is how Run finds the connection.
    void Watch(int descriptor, std::uint32_t events, int operation = EPOLL_CTL_ADD) const {
        epoll_event event{};
        event.events = events;
        event.data.fd = descriptor;
        epoll_ctl(poller, operation, descriptor, &event);
    }

    void Run() {
        std::array<epoll_event, 64> events{};
        for (;;) {
            // With no connection to time out, it waits until something happens. Otherwise the time
            // left is rounded up, so that 1.2 ms does not wake it early, and kept between 0 and a
            // minute; a longer wait just goes round again.
            int timeout = -1;
            if (!deadlines.empty()) {
                const auto left = deadlines.begin()->first - Clock::now();
                timeout = static_cast<int>(
                    std::clamp<long long>(std::chrono::ceil<std::chrono::milliseconds>(left).count(), 0, 60'000));
            }
            const int count = epoll_wait(poller, events.data(), static_cast<int>(events.size()), timeout);
            for (int i = 0; i < count; ++i) {
                const int descriptor = events[static_cast<std::size_t>(i)].data.fd;
                if (descriptor == wake) return;
                if (descriptor == listener) {
                    AcceptAll();
                } else if (const auto found = connections.find(descriptor); found != connections.end()) {
                    // An earlier event of the same batch may have dropped this connection, and a
                    // new one may have its number. Receive then finds nothing to read and returns.
                    Receive(*found->second);
                }
            }
            // After the events, so that a request that has just arrived is read before its
            // connection is judged late. Drop also takes the entry out of the set, which moves the
            // inner loop on.
            const auto now = Clock::now();
            while (!deadlines.empty() && deadlines.begin()->first <= now) Drop(deadlines.begin()->second);
        }
    }

    void AcceptAll() {
        for (;;) {
            sockaddr_storage peer{};
            socklen_t length = sizeof peer;
            const int descriptor =
                accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (descriptor < 0) {
                // The client left before it was accepted, or a signal came; others may still be
                // queued.
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;
            }
            // Owns the descriptor from here on, so each `continue` below closes it.
            auto connection = std::make_unique<Connection>(descriptor);
            connection->peerIp = NumericHost(peer, length, connection->peerPort);
            connection->address = AddressKey(connection->peerIp);
            sockaddr_storage local{};
            socklen_t localLength = sizeof local;
            if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
                connection->localIp = NumericHost(local, localLength, connection->localPort);
            // Once admitted, the connection is counted, so every later way out has to call
            // Release, as the TLS failure below does.
            if (!Admit(connection->address)) continue;
            const int yes = 1;
            // Sends small pieces at once and does not hold them back to be joined with later ones.
            setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            if (tlsContext) {
                connection->tls.reset(SSL_new(tlsContext.get()));
                if (!connection->tls || SSL_set_fd(connection->tls.get(), descriptor) != 1) {
                    Release(connection->address);
                    continue;
                }
                // Only sets the role. The handshake itself runs inside SSL_read, in Receive, and
                // so falls under the same deadline as the headers.
                SSL_set_accept_state(connection->tls.get());
            }
            // The set, the poller and the map are filled together, and Remove undoes all three.
            connection->deadline = Clock::now() + options.headerDeadline;
            deadlines.emplace(connection->deadline, descriptor);
            Watch(descriptor, EPOLLIN);
            connections.emplace(descriptor, std::move(connection));
        }
    }

    /// Counts a new connection in, unless its address has its share. At the limit of all connections, the one
    /// nearest its deadline of those still sending makes way.
    bool Admit(const std::string& address) {
        {
            // The lock ends with this block, because Drop below calls Release, which takes the
            // same mutex.
            const std::scoped_lock lock(mutex);
            const auto found = connectionsPerAddress.find(address);
            if (found != connectionsPerAddress.end() && found->second >= options.maxConnectionsPerAddress) return false;
        }
        // Only the loop's thread adds to this count and workers just lower it, so it cannot rise
        // between this test and the increment.
        if (openConnections.load() >= options.maxConnections) {
            // Every connection is then with the workers or in their queue, where none can be taken
            // back, so the new one is turned away.
            if (deadlines.empty()) return false;
            Drop(deadlines.begin()->second);
        }
        const std::scoped_lock lock(mutex);
        ++connectionsPerAddress[address];
        ++openConnections;
        return true;
    }

    void Release(const std::string& address) {
        const std::scoped_lock lock(mutex);
        // Entries at zero are erased, so the map is no larger than the number of addresses with
        // open connections.
        if (--connectionsPerAddress[address] <= 0) connectionsPerAddress.erase(address);
        --openConnections;
    }

    /// Takes away a connection that the loop holds.
    std::unique_ptr<Connection> Remove(int descriptor) {
        // The descriptor must be in the map; the result is used unchecked.
        const auto found = connections.find(descriptor);
        std::unique_ptr<Connection> connection = std::move(found->second);
        connections.erase(found);
        deadlines.erase({connection->deadline, descriptor});
        // The socket stays open in a worker's hands, and would go on waking the loop if it were
        // still watched.
        epoll_ctl(poller, EPOLL_CTL_DEL, descriptor, nullptr);
        return connection;
    }

    // Closes the connection without an answer. It is destroyed here, so Receive has to return
    // right after each call.
    void Drop(int descriptor) {
        const std::unique_ptr<Connection> connection = Remove(descriptor);
        Release(connection->address);
    }

    // Reads until the request is whole or nothing is left. Stopping after one chunk would not do
    // with TLS: OpenSSL may hold decrypted bytes that epoll knows nothing of.
    void Receive(Connection& connection) {
        std::array<char, 16 * 1024> chunk{};
        for (;;) {
            ssize_t count = 0;
            if (connection.tls) {
                ERR_clear_error();
                count = SSL_read(connection.tls.get(), chunk.data(), static_cast<int>(chunk.size()));
                if (count <= 0) {
                    const int error = SSL_get_error(connection.tls.get(), static_cast<int>(count));
                    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                        return Drop(connection.descriptor);
                    const bool wantsWrite = error == SSL_ERROR_WANT_WRITE;
                    // Watches for room only while the handshake needs it, since a socket nearly
                    // always has room and would wake the loop without pause.
                    if (wantsWrite != connection.wantsWrite)
                        Watch(connection.descriptor, wantsWrite ? EPOLLOUT : EPOLLIN, EPOLL_CTL_MOD);
                    connection.wantsWrite = wantsWrite;
                    return;
                }
            } else {
                count = ::recv(connection.descriptor, chunk.data(), chunk.size(), 0);
                if (count < 0 && errno == EINTR) continue;
                if (count < 0 && errno == EAGAIN) return;
                // Zero means that the client stopped sending before its request was whole.
                if (count <= 0) return Drop(connection.descriptor);
            }
            const std::size_t before = connection.received.size();
            connection.received.append(chunk.data(), static_cast<std::size_t>(count));
            if (connection.headerEnd == 0) {
                // The blank line may be split between two chunks, so the search goes back three
                // bytes: with 100 bytes held before, it starts at 97.
                const std::size_t end = connection.received.find("\r\n\r\n", before < 3 ? 0 : before - 3);
                if (end == std::string::npos) {
                    // Checked after each chunk, so the buffer goes over the limit by one chunk at
                    // most.
                    if (connection.received.size() > MaxHeaderBytes) return Drop(connection.descriptor);
                    continue;
                }
                connection.headerEnd = end + 4;
                // Keeps the last header's line end and leaves out the blank line.
                const std::string_view headers(connection.received.data(), end + 2);
                connection.wholeSize = connection.headerEnd + DeclaredBodySize(headers);
                // The set is ordered by deadline, so the entry has to go out under the old value
                // before that changes, or Remove could not find it later.
                deadlines.erase({connection.deadline, connection.descriptor});
                connection.deadline = Clock::now() + options.bodyDeadline;
                deadlines.emplace(connection.deadline, connection.descriptor);
                // Such a client holds its body back until told to go on. There is no need when the
                // body has come already.
                if (connection.received.size() < connection.wholeSize && AsksToContinue(headers)) {
                    constexpr std::string_view GoOn = "HTTP/1.1 100 Continue\r\n\r\n";
                    SendAll(connection, GoOn.data(), GoOn.size(), Clock::now());
                }
            }
            // Reached only with the headers in, as the search above otherwise continues or drops;
            // `wholeSize` is set by then.
            if (connection.received.size() >= connection.wholeSize) return HandOver(connection.descriptor);
        }
    }

    void HandOver(int descriptor) {
        std::unique_ptr<Connection> connection = Remove(descriptor);
        // Cuts off whatever came after the request, as a connection carries just one. It never
        // grows the text, since at least that much has arrived.
        connection->received.resize(connection->wholeSize);
        {
            const std::scoped_lock lock(mutex);
            if (waiting.size() < MaxWaitingRequests) {
                waiting.push_back(std::move(connection));
                ready.notify_one();
                return;
            }
        }
        constexpr std::string_view Busy = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: "
                                          "close\r\n\r\n";
        // Outside the lock, and with a deadline of now: one attempt, so that a full server spends
        // no time on those it turns away.
        SendAll(*connection, Busy.data(), Busy.size(), Clock::now());
        Release(connection->address);
    }

    void Work() {
        for (;;) {
            std::unique_ptr<Connection> connection;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [this] { return stopping || !waiting.empty(); });
                // Tested before the queue, so requests still waiting at the stop get no answer;
                // their sockets close when the queue is destroyed.
                if (stopping) return;
                connection = std::move(waiting.front());
                waiting.pop_front();
            }
            RequestStream stream(*connection);
            router.Answer(stream);
            // Tells the client that the answer ended here and was not cut short. The client's own
            // notice is not waited for.
            if (connection->tls) SSL_shutdown(connection->tls.get());
            Release(connection->address);
        }
    }

    ServerOptions options;
    CloudApi api;
    Router router;
    std::unique_ptr<SSL_CTX, TlsDeleter> tlsContext;
    // Must stay above `listener`: Listen writes the port while that member is being made, and a
    // later initializer would set it back to 0.
    int port = 0;
    const int listener;
    const int poller;
    const int wake;

    /// The loop's own: the connections still sending, by descriptor and by deadline.
    std::unordered_map<int, std::unique_ptr<Connection>> connections;
    // The descriptor keeps connections with equal deadlines apart; the first entry is the next to
    // run out.
    std::set<std::pair<Clock::time_point, int>> deadlines;

    // Guards `waiting`, `connectionsPerAddress` and `stopping`.
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::unique_ptr<Connection>> waiting;
    std::unordered_map<std::string, int> connectionsPerAddress;
    // Atomic because Admit reads it without the mutex while workers lower it.
    std::atomic<int> openConnections = 0;
    bool stopping = false;

    std::thread loop;
    std::vector<std::thread> workers;
};

CloudServer::CloudServer(ServerOptions options)
    : implementation(std::make_unique<Implementation>(std::move(options))) {}

// Defined here, where Implementation is a complete type, as the unique_ptr needs that to delete
// it.
CloudServer::~CloudServer() = default;

int CloudServer::Port() const {
    return implementation->port;
}

std::string CloudServer::Address() const {
    const ServerOptions& options = implementation->options;
    // The same test as in MakeTlsContext, so the scheme matches what is served, with the port
    // actually bound.
    return AddressOf(options.certificate.empty() ? "http" : "https", options.host, Port());
}

}
