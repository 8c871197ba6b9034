/*
 * Runs a background thread that posts this process's address, letter range and due room codes to
 * the cloud. Each turn asks LiveCodes what is due, sends it, and marks it as told once the cloud
 * has accepted it. The mutex guards the stop flag alone; the thread reads the other members
 * without it, as they are set before it starts.
 */
#include "rooms/Announcer.h"

#include "server/RoomProcesses.h"

#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Corvane::Rooms {

namespace {

constexpr auto Every = std::chrono::seconds(Server::RoomProcesses::AnnounceSeconds);

}

Announcer::Announcer(AnnounceOptions given, std::string listeningAddress, LiveCodes& codes)
    : options(std::move(given)), codes(codes) {
    std::ifstream file(options.key);
    // The key is the file's first line; an empty one is refused like a missing file.
    if (!file || !std::getline(file, key) || key.empty())
        throw std::runtime_error(options.key.string() + ": no announce key");
    address = options.address.empty() ? listeningAddress : options.address;
    // Players elsewhere cannot reach "every address".
    if (address.find("://0.0.0.0:") != std::string::npos || address.find("://[::]:") != std::string::npos)
        throw std::runtime_error("listening on every address, it needs --public-address to announce");
    // Started last, since Run uses the address and key at once.
    thread = std::thread([this] { Run(); });
}

Announcer::~Announcer() {
    {
        const std::scoped_lock lock(mutex);
        // Set under the lock, so that the change can't fall between the thread's check of the flag
        // and its sleep, which would lose the wake-up.
        stopping = true;
    }
    stopped.notify_all();
    // An announcement under way is finished first, so this can block until its request returns or
    // times out.
    thread.join();
}

void Announcer::Run() {
    // Starting at 200 keeps a first success quiet. Answers of 503, 503, 0, 200 write two lines,
    // for the first 503 and for the 0.
    int last = 200;
    std::unique_lock lock(mutex);
    while (!stopping) {
        // The lock is not held during the request, so the destructor can set the flag meanwhile.
        lock.unlock();
        const int status = AnnounceOnce();
        if (status != last && status != 200)
            std::fprintf(stderr, "cremio-rooms: the cloud answered %d to its announcement\n", status);
        last = status;
        lock.lock();
        stopped.wait_for(lock, Every, [this] { return stopping; });
    }
}

std::int64_t Announcer::Now() const {
    if (options.clock) return options.clock();
    // A steady clock is unaffected by changes to the system's time, which would upset the repeat
    // intervals.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int Announcer::AnnounceOnce() {
    const std::int64_t now = Now();
    const Server::RoomProcesses::Announcement range{.firstLetter = options.firstLetter,
                                                    .lastLetter = options.lastLetter};
    std::vector<std::string> due = codes.Due(now, Server::RoomProcesses::CodeRepeatSeconds,
                                             Server::RoomProcesses::MaxCodesPerAnnouncement, range.Letters());
    const nlohmann::json announcement = {{"address", address},
                                         {"region", options.region},
                                         {"firstLetter", std::string(1, options.firstLetter)},
                                         {"lastLetter", std::string(1, options.lastLetter)},
                                         {"codes", due}};

    httplib::Client client(options.cloud);
    // No longer than a turn, so that a cloud that hangs holds up the next announcement for a turn at most.
    client.set_connection_timeout(Every);
    client.set_read_timeout(Every);
    client.set_write_timeout(Every);
    if (!options.cloudCertificate.empty()) client.set_ca_cert_path(options.cloudCertificate);
    client.set_bearer_token_auth(key);
    const auto answer = client.Post("/rooms/announce", announcement.dump(), "application/json");
    if (!answer) return 0;
    // After any other status the codes stay due for the next turn. The time is from before the
    // request, so a slow answer doesn't delay the next repeat.
    if (answer->status == 200) codes.Told(due, now);
    return answer->status;
}

}
