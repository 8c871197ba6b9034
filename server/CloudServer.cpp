#include "server/CloudServer.h"

#include "server/CloudApi.h"

#include <cstdio>
#include <httplib.h>
#include <semaphore>
#include <thread>

namespace Corvane::Server {

namespace {

constexpr std::size_t MaxBodyBytes = 256 * 1024;
constexpr int RequestThreads = 8;
constexpr int MaxQueuedConnections = 128;

/// A thread pool that stops accepting while it is full, instead of queueing without end.
class BoundedPool final : public httplib::TaskQueue {
public:
    explicit BoundedPool(int threads) : pool(threads), freePlaces(threads + MaxQueuedConnections) {}

    void enqueue(std::function<void()> serve) override {
        freePlaces.acquire();
        pool.enqueue([this, serve = std::move(serve)] {
            serve();
            freePlaces.release();
        });
    }

    void shutdown() override { pool.shutdown(); }

private:
    httplib::ThreadPool pool;
    std::counting_semaphore<> freePlaces;
};

std::unique_ptr<httplib::Server> MakeListener(const ServerOptions& options) {
    if (options.certificate.empty()) return std::make_unique<httplib::Server>();
    auto listener = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.privateKey.c_str());
    if (!listener->is_valid()) throw std::runtime_error("The certificate or its key could not be read");
    return listener;
}

/// The library's size limit only sees a declared length, so bodies that could grow past it are turned away.
httplib::Server::HandlerResponse RefuseUnboundedBodies(const httplib::Request& request, httplib::Response& response) {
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
    return header.starts_with(Scheme) ? header.substr(Scheme.size()) : std::string();
}

}

struct CloudServer::Implementation {
    explicit Implementation(ServerOptions given)
        : options(std::move(given)), api(options), listener(MakeListener(options)) {}

    void Serve(const httplib::Request& request, httplib::Response& response) {
        ApiResponse answer{500, R"({"error":"The server could not do that"})"};
        try {
            answer = api.Handle({request.method, request.path, BearerOf(request), request.body});
        } catch (const std::exception& error) {
            std::fprintf(stderr, "A request failed: %s\n", error.what());
        }
        response.status = answer.status;
        response.set_content(answer.json, "application/json");
    }

    void Bind() {
        // The default would let a second server share the port and silently take half the requests.
        listener->set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        if (options.port == 0) {
            port = listener->bind_to_any_port(options.host);
        } else if (listener->bind_to_port(options.host, options.port)) {
            port = options.port;
        }
        if (port <= 0)
            throw std::runtime_error("Cannot listen on " + options.host + ":" + std::to_string(options.port));
    }

    ServerOptions options;
    CloudApi api;
    std::unique_ptr<httplib::Server> listener;
    std::thread thread;
    int port = 0;
};

CloudServer::CloudServer(ServerOptions options) : implementation(std::make_unique<Implementation>(std::move(options))) {
    Implementation& self = *implementation;
    httplib::Server& listener = *self.listener;
    const httplib::Server::Handler serve = std::bind_front(&Implementation::Serve, &self);
    listener.Get("/.{0,128}", serve).Post("/.{0,128}", serve).Put("/.{0,128}", serve).Delete("/.{0,128}", serve);
    listener.set_pre_routing_handler(RefuseUnboundedBodies);
    listener.set_payload_max_length(MaxBodyBytes).set_keep_alive_max_count(1).set_tcp_nodelay(true);
    // Watchers each hold a thread, so they get their own share and never starve the other requests.
    listener.new_task_queue = [&self] {
        return std::make_unique<BoundedPool>(RequestThreads + self.options.maxWatchers).release();
    };

    self.Bind();
    self.thread = std::thread([&listener] { listener.listen_after_bind(); });
    // A stop that came before the listener ran would be lost.
    while (!listener.is_running()) std::this_thread::yield();
}

CloudServer::~CloudServer() {
    implementation->api.Stop();
    implementation->listener->stop();
    implementation->thread.join();
}

int CloudServer::Port() const {
    return implementation->port;
}

std::string CloudServer::Address() const {
    const ServerOptions& options = implementation->options;
    return (options.certificate.empty() ? "http://" : "https://") + options.host + ":" + std::to_string(Port());
}

}
