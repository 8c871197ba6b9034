#include "services/cloud/Http.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Time.h"
#include "engine/core/tasks/MainThread.h"

#include <csignal>
#include <future>
#include <httplib.h>

namespace Corvane::Services {
namespace {

using namespace std::chrono_literals;

constexpr size_t MaxResponseBytes = 1 << 20;

/// Lets the main thread break off an exchange, whatever call the other thread is blocked in.
class Breaker {
public:
    ~Breaker() { ::close(socket); }

    void Watch(int opened) {
        const std::scoped_lock lock(mutex);
        // A duplicate cannot be closed, and its number reused, behind our back.
        ::close(std::exchange(socket, ::fcntl(opened, F_DUPFD_CLOEXEC, 0)));
        if (isBroken) ::shutdown(socket, SHUT_RDWR);
    }

    void Break() {
        const std::scoped_lock lock(mutex);
        isBroken = true;
        ::shutdown(socket, SHUT_RDWR);
    }

private:
    std::mutex mutex;
    int socket = -1;
    bool isBroken = false;
};

/// Status 0 means that there was no answer, and the body says why.
HttpResponse Perform(const HttpRequest& request, const std::shared_ptr<Breaker>& breaker) {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

    httplib::Client client(request.server);
    // The caller's deadline comes first; these only bound a thread that missed its break.
    const auto patience = static_cast<time_t>(request.timeout) + 2;
    client.set_connection_timeout(patience);
    client.set_read_timeout(patience);
    client.set_write_timeout(patience);
    client.set_tcp_nodelay(true);
    client.set_socket_options([&](socket_t socket) { breaker->Watch(socket); });
    if (!request.certificate.empty()) client.set_ca_cert_path(request.certificate);
    if (!request.bearerToken.empty()) client.set_bearer_token_auth(request.bearerToken);

    std::string body;
    httplib::Request message;
    message.method = request.method;
    message.path = request.path;
    message.body = request.body;
    message.set_header("Content-Type", "application/json");
    message.content_receiver = [&](const char* bytes, size_t count, uint64_t, uint64_t) {
        return body.append(bytes, count).size() <= MaxResponseBytes;
    };
    const httplib::Result result = client.send(message);
    if (!result) return {0, httplib::to_string(result.error())};
    return {result->status, std::move(body)};
}

/// Exchanges that were given up. A name lookup cannot be interrupted, so they are not waited for in a frame.
AppStatic<std::vector<std::future<HttpResponse>>> stragglers;

bool IsReady(const std::future<HttpResponse>& answer, std::chrono::milliseconds patience = 0ms) {
    return answer.wait_for(patience) == std::future_status::ready;
}

struct Exchange {
    explicit Exchange(const HttpRequest& request) : answer(std::async(std::launch::async, Perform, request, breaker)) {}

    ~Exchange() {
        if (!answer.valid()) return;
        breaker->Break();
        std::erase_if(*stragglers, [](const auto& straggler) { return IsReady(straggler); });
        stragglers->push_back(std::move(answer));
    }

    std::shared_ptr<Breaker> breaker = std::make_shared<Breaker>();
    std::future<HttpResponse> answer;
};

}

Task<HttpResponse> SendHttpRequest(HttpRequest request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(request.timeout);
    // Frames of a fixed length take no real time, so game minutes would pass while an answer is on its way.
    const auto patience = Time::IsFixed() && !request.isLongPoll ? 15ms : 0ms;

    Exchange exchange(request);
    co_await NextTurn();
    while (!IsReady(exchange.answer, patience)) {
        if (std::chrono::steady_clock::now() > deadline) throw TimeoutError("The server did not answer in time");
        co_await NextTurn();
    }
    HttpResponse response = exchange.answer.get();
    if (response.status == 0) throw CloudError("The server could not be reached ({})", response.body);
    co_return response;
}

}
