#pragma once

#include "rooms/LiveCodes.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Corvane::Rooms {

struct AnnounceOptions {
    /// The cloud backend, such as "https://cloud.example:8470"; nothing is announced without it.
    std::string cloud;
    /// A PEM file to trust for the cloud, beside the system's.
    std::filesystem::path cloudCertificate;
    /// `RoomAnnounceKey` from the cloud's data folder.
    std::filesystem::path key;
    /// Where players reach this process, if not where it listens (behind a machine's public name).
    std::string address;
    /// The region whose rooms it serves; every region when empty.
    std::string region;
    /// The first letters, after the region's, of the codes of its rooms: both included.
    char firstLetter = 'B';
    char lastLetter = 'Z';
    /// Seconds on a clock that only goes forward, for when a room's code is due again; the system's when empty.
    std::function<std::int64_t()> clock;
};

/// Tells the cloud, every few seconds from construction to destruction, where this process is and which room codes
/// it serves, so that new rooms come here only while it is up, and the codes of its live rooms that are due, so that
/// none of them is handed out again while its room lives. A refusal or a cloud that cannot be reached is written to
/// stderr, once until it changes, and the next turn tries again, with the codes that it did not get through.
class Announcer {
public:
    /// Throws when the key cannot be read, or when this process listens on every address and is told no other.
    /// `codes` must outlive it.
    Announcer(AnnounceOptions options, std::string listeningAddress, LiveCodes& codes);
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;
    ~Announcer();

private:
    void Run();
    /// The cloud's status, or 0 without an answer.
    int AnnounceOnce();
    std::int64_t Now() const;

    const AnnounceOptions options;
    LiveCodes& codes;
    /// Where players reach this process, as every announcement says.
    std::string address;
    std::string key;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::thread thread;
};

}
