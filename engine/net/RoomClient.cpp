/*
 * Keeps a client's connection to a room service over WebSocket and turns its records into state
 * changes and listener calls. A thread of its own runs libwebsockets; it shares an outbox, an
 * inbox and a few request flags with the main thread under one mutex. Requests are encoded by Send
 * and queued, and Service, which has to be called regularly, wakes the thread to write them.
 * Service also takes in what arrived, splits it into records and passes them to Dispatch, within a
 * share per call. Listeners are called from there, on the thread that calls Service. Simulated lag
 * sits between the queues and the main thread.
 */
#include "engine/net/RoomClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <libwebsockets.h>
#include <mutex>
#include <random>
#include <regex>
#include <thread>

namespace Corvane::Engine {

using namespace Rooms;

namespace {

using Clock = std::chrono::steady_clock;

/// Beyond any record the service sends.
constexpr std::size_t MaxIncomingBytes = 1024 * 1024;

// A ping goes out after 5 seconds without a sign of life from the server, and the connection is
// given up after 15.
lws_retry_bo_t KeepAlive = {.secs_since_valid_ping = 5, .secs_since_valid_hangup = 15};

struct Address {
    std::string host;
    int port = 0;
    bool tls = false;
};

/// None for what is not an address, or for plain WebSocket to another machine: a ticket must not travel in the clear.
std::optional<Address> ParseAddress(const std::string& text) {
    std::smatch parts;
    if (text.size() >= 300 ||
        !std::regex_match(text, parts, std::regex(R"((wss?)://([\w.-]+|\[[\d:]+\])(?::(\d{1,5}))?/?)")))
        return std::nullopt;
    Address address{parts[2], 0, parts[1] == "wss"};
    const bool isOwnMachine =
        address.host == "localhost" || address.host == "[::1]" || address.host.starts_with("127.");
    if (!address.tls && !isOwnMachine) return std::nullopt;
    // The brackets only set an IPv6 address apart from its port; the connection wants it bare.
    if (address.host.starts_with('[')) address.host = address.host.substr(1, address.host.size() - 2);
    // At most five digits fit an int, so stoi cannot throw here; 0 and numbers such as 70000 are
    // refused below.
    address.port = parts[3].matched ? std::stoi(parts[3]) : (address.tls ? 443 : 80);
    if (address.port <= 0 || address.port > 65535) return std::nullopt;
    return address;
}

}

/// The connection, on a thread of its own. Records cross between the threads through the two queues.
struct RoomClient::Network {
    // One entry of the inbox: either a complete WebSocket message or, with `closed` set, the end
    // of the connection. Sharing a queue keeps the end behind everything received before it.
    struct Arrival {
        std::string record;
        /// Set for the end of the connection.
        std::optional<CloseCause> closed;
        std::string text;
    };
    struct Delayed {
        Clock::time_point due;
        Arrival arrival;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> outbox;
    std::deque<Arrival> inbox;
    // Set only while the context may be woken from the main thread, and read there under the
    // mutex.
    lws_context* context = nullptr;
    lws* socket = nullptr;
    // The first four are set by the main thread and guarded by the mutex; `done` belongs to the
    // network thread alone.
    bool connectRequested = false, closeRequested = false, dropRequested = false, stopping = false, done = false;
    /// Once a close is asked for: the records sent before it that are still to be written.
    std::size_t closeAfter = 0;
    Address address;
    std::string certificate;
    std::string assembling;
    std::atomic<std::uint64_t> sent = 0, received = 0;
    // Declared after everything Run uses, because the thread starts while the members below are
    // still being constructed.
    std::thread thread;

    // The main thread's: the simulated lag.
    Lag incomingLag, outgoingLag;
    std::deque<Delayed> delayedIn;
    std::deque<std::pair<Clock::time_point, std::string>> delayedOut;
    // The fixed seed makes the generator give the same sequence in each run.
    std::mt19937 random{20261229};

    Network() : thread([this] { Run(); }) {}

    // The thread sleeps either in `wake` or inside lws_service, so both are woken before the join.
    ~Network() {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
            if (context) lws_cancel_service(context);
        }
        wake.notify_all();
        thread.join();
    }

    void Push(Arrival arrival) {
        const std::scoped_lock lock(mutex);
        inbox.push_back(std::move(arrival));
    }

    void Wake() {
        const std::scoped_lock lock(mutex);
        if (context) lws_cancel_service(context);
    }

    // When a record that is handed over now should come through. `after` is the due time of the
    // one before it, or the clock's epoch if there is none.
    Clock::time_point Due(const Lag& lag, Clock::time_point after) {
        std::uniform_real_distribution<float> unit(0, 1);
        // A latency of 0.15 s with 0.05 s of jitter gives 0.1 to 0.2 s; a lost packet adds another
        // 0.3 s. Jitter larger than the latency could go below zero, hence the clamp further down.
        float seconds = lag.latency + lag.jitter * (unit(random) * 2 - 1);
        // A lost packet is sent again after about a round trip.
        if (unit(random) < lag.loss) seconds += std::max(0.2f, lag.latency * 2);
        const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<float>(std::max(0.f, seconds)));
        // Reliable and ordered: nothing overtakes what went before.
        return std::max(due, after);
    }

    // Each turn of the outer loop serves one connection, from the request to the destruction of
    // its context, and then waits for the next request.
    void Run() {
        static const lws_protocols protocols[] = {{"cremio-rooms", &Network::Callback, 0, 4096, 0, nullptr, 0},
                                                  {nullptr, nullptr, 0, 0, 0, nullptr, 0}};
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || connectRequested; });
            if (stopping) return;
            connectRequested = false;
            done = false;
            // Copied under the lock, since Connect may write these members later. The copies also
            // keep the text behind the c_str pointers alive for the whole turn.
            const Address target = address;
            const std::string trusted = certificate;
            lock.unlock();

            lws_set_log_level(LLL_ERR, nullptr);
            lws_context_creation_info info{};
            info.port = CONTEXT_PORT_NO_LISTEN;
            info.protocols = protocols;
            info.user = this;
            info.timeout_secs = 10;
            // TLS is set up only for the connections that use it.
            if (target.tls) info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
            // `certificate` is the path of a file with the authorities to accept, not its
            // contents.
            if (target.tls && !trusted.empty()) info.client_ssl_ca_filepath = trusted.c_str();
            lws_context* created = lws_create_context(&info);
            if (!created) {
                Push({{}, CloseCause::ConnectFailed, "The connection could not be set up"});
                continue;
            }
            lws_client_connect_info connect{};
            connect.context = created;
            connect.address = target.host.c_str();
            connect.port = target.port;
            connect.path = "/";
            connect.host = target.host.c_str();
            connect.origin = target.host.c_str();
            connect.protocol = protocols[0].name;
            connect.ssl_connection = target.tls ? LCCSCF_USE_SSL : 0;
            connect.retry_and_idle_policy = &KeepAlive;
            lws* opened = nullptr;
            connect.pwsi = &opened;
            // Published under the lock, so that Wake and the destructor see either no context or a
            // usable one.
            lock.lock();
            context = created;
            lock.unlock();
            // The mutex must not be held here or in lws_service: the library may run Callback
            // inside the call, and Callback locks the same non-recursive mutex.
            if (!lws_client_connect_via_info(&connect)) {
                Push({{}, CloseCause::ConnectFailed, "The address could not be reached"});
                done = true;
            }
            // Sleeps until something happens on the socket or lws_cancel_service interrupts it.
            while (!done && lws_service(created, 0) >= 0) {
                const std::scoped_lock check(mutex);
                if (stopping) break;
            }
            lock.lock();
            // Cleared under the lock before the context is destroyed; otherwise Wake could cancel
            // a context that no longer exists. The lock is released first because destroying can
            // run Callback again.
            context = nullptr;
            socket = nullptr;
            outbox.clear();
            lock.unlock();
            lws_context_destroy(created);
        }
    }

    // Called by libwebsockets on the network thread. It finds its object through the user pointer
    // of the context; a return value of -1 makes the library close the connection.
    static int Callback(lws* wsi, lws_callback_reasons reason, void*, void* in, std::size_t length) {
        auto* self = static_cast<Network*>(lws_context_user(lws_get_context(wsi)));
        switch (reason) {
        case LWS_CALLBACK_CLIENT_ESTABLISHED: {
            const std::scoped_lock lock(self->mutex);
            self->socket = wsi;
            // The greeting is already in the outbox, and a close or drop may have been asked for
            // while connecting; Write looks after all of these.
            lws_callback_on_writable(wsi);
            return 0;
        }
        case LWS_CALLBACK_CLIENT_RECEIVE:
            // A message may arrive in several pieces. It is handed over only when the last frame
            // is complete, and one that grows beyond the limit ends the connection.
            self->assembling.append(static_cast<const char*>(in), length);
            if (self->assembling.size() > MaxIncomingBytes) return -1;
            if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
            self->received += self->assembling.size();
            // The exchange moves the message out and leaves an empty buffer for the next one.
            self->Push({std::exchange(self->assembling, {}), std::nullopt, {}});
            return 0;
        case LWS_CALLBACK_CLIENT_WRITEABLE: return self->Write(wsi);
        // What lws_cancel_service leads to. Asking for a writable callback belongs on this thread,
        // so the main thread only interrupts the wait and the flags and the outbox are looked at
        // here.
        case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
            const std::scoped_lock lock(self->mutex);
            if (self->stopping) self->done = true;
            // Without a socket the connection is not established yet, and the request is picked up
            // when it is.
            if (self->socket && (self->closeRequested || self->dropRequested || !self->outbox.empty()))
                lws_callback_on_writable(self->socket);
            return 0;
        }
        case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
            self->done = true;
            // The library may give no text for the error.
            self->Push({{}, CloseCause::ConnectFailed, in ? std::string(static_cast<const char*>(in), length) : ""});
            return 0;
        case LWS_CALLBACK_CLIENT_CLOSED: {
            self->done = true;
            bool asked = false;
            {
                const std::scoped_lock lock(self->mutex);
                asked = self->closeRequested;
                self->socket = nullptr;
            }
            // A connection cut by DropConnection alone also counts as closed by the server,
            // because only `closeRequested` marks an end the client asked for.
            self->Push({{}, asked ? CloseCause::ClientAsked : CloseCause::ServerClosed, {}});
            return 0;
        }
        default: return 0;
        }
    }

    // Sends from the outbox until it is empty, the socket is full or the connection is to end. The
    // lock is taken anew for each record and released before the copy and the write, so the main
    // thread is not held up by them.
    int Write(lws* wsi) {
        std::vector<unsigned char> buffer;
        for (;;) {
            std::string record;
            {
                const std::scoped_lock lock(mutex);
                // No closing frame: the server only learns of it as of any dead peer.
                if (dropRequested) return -1;
                // A close that was asked for follows what was sent before it, and nothing sent after it.
                if (closeRequested && closeAfter == 0) {
                    // Sets the code for the closing frame, which the library sends once -1 is
                    // returned.
                    lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
                    return -1;
                }
                if (outbox.empty()) return 0;
                // As many as the socket takes now; the rest at the next chance.
                if (lws_send_pipe_choked(wsi)) {
                    lws_callback_on_writable(wsi);
                    return 0;
                }
                record = std::move(outbox.front());
                outbox.pop_front();
                // Counted down under the same lock as the pop, so that the count matches the
                // records still waiting. With two records in the outbox and one delayed,
                // Disconnect sets it to 3, and the third write is the last.
                if (closeRequested) --closeAfter;
            }
            // lws_write puts the frame header in front of the data and needs LWS_PRE bytes of room
            // there.
            buffer.resize(LWS_PRE + record.size());
            std::memcpy(buffer.data() + LWS_PRE, record.data(), record.size());
            if (lws_write(wsi, buffer.data() + LWS_PRE, record.size(), LWS_WRITE_BINARY) < 0) return -1;
            sent += record.size();
        }
    }
};

RoomClient::RoomClient() : network(std::make_unique<Network>()) {}

RoomClient::~RoomClient() = default;

// Listeners are not owned and have to be removed before they are destroyed. Adding one twice has
// no effect.
void RoomClient::AddListener(Listener* listener) {
    if (std::ranges::find(listeners, listener) == listeners.end()) listeners.push_back(listener);
}

void RoomClient::RemoveListener(Listener* listener) {
    const auto found = std::ranges::find(listeners, listener);
    if (found == listeners.end()) return;
    // Erasing during a call would shift the entries under the index in Notify, so the slot is
    // emptied and cleared up later.
    if (dispatchDepth > 0)
        *found = nullptr;
    else
        listeners.erase(found);
}

// Calls may nest when a listener causes another notification; only the outermost one erases the
// empty slots. The loop goes by index because an added listener may move the vector's storage.
template <class F> void RoomClient::Notify(F&& call) {
    ++dispatchDepth;
    // Those added during the call wait for the next one; those removed are skipped.
    for (std::size_t i = 0, count = listeners.size(); i < count; ++i) {
        if (Listener* listener = listeners[i]) call(*listener);
    }
    if (--dispatchDepth == 0) std::erase(listeners, nullptr);
}

// True means that the outcome will be reported by a listener call, not that the connection stands.
bool RoomClient::Connect(const std::string& address, const std::string& certificate, const std::string& ticket) {
    if (state != State::New && state != State::Disconnected) return false;
    // Closed ignores an end while the state is New or Disconnected, so even a refused address
    // passes through Connecting.
    state = State::Connecting;
    closing.reset();
    const auto parsed = ParseAddress(address);
    if (!parsed) {
        // Queued like any other end, so the listeners hear of it from Service and not from within
        // this call.
        network->Push({{}, CloseCause::InsecureAddress, "Plain WebSocket only to this machine: " + address});
        return true;
    }
    {
        const std::scoped_lock lock(network->mutex);
        network->address = *parsed;
        network->certificate = certificate;
        // A request left over from the last connection would end the new one at its first Write.
        network->closeRequested = false;
        network->closeAfter = 0;
        network->dropRequested = false;
        network->connectRequested = true;
        // Whatever the outbox held is replaced, which puts the greeting first. It does not go
        // through Send and so has no simulated lag.
        network->outbox.assign({Encode(Hello{ticket, fixedRegion})});
    }
    network->wake.notify_all();
    return true;
}

// Only asks for the end. The state stays as it is until the end comes back through the inbox and
// Closed runs.
bool RoomClient::Disconnect() {
    if (state == State::New || state == State::Disconnected) return false;
    {
        const std::scoped_lock lock(network->mutex);
        // What waits for its simulated lag is on its way too.
        if (!network->closeRequested) network->closeAfter = network->outbox.size() + network->delayedOut.size();
        network->closeRequested = true;
    }
    network->Wake();
    return true;
}

// Cuts the connection without waiting for the outbox. Write looks at this request before a close,
// so it wins if both are set.
bool RoomClient::DropConnection() {
    if (state == State::New || state == State::Disconnected) return false;
    {
        const std::scoped_lock lock(network->mutex);
        network->dropRequested = true;
    }
    network->Wake();
    return true;
}

// Answered, like JoinRoom, by RoomEntered or RoomRefused, which Dispatch turns into listener
// calls.
bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (state != State::OnMaster) return false;
    state = State::Joining;
    return Send(Rooms::CreateRoom{name, options.maxPlayers, options.properties});
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (state != State::OnMaster) return false;
    state = State::Joining;
    return Send(Rooms::JoinRoom{name});
}

bool RoomClient::LeaveRoom(bool inactive) {
    if (state != State::InRoom) return false;
    state = State::Leaving;
    return Send(Rooms::LeaveRoom{inactive});
}

// Lets the client ask for another room at once, without waiting for the answer. After joining A,
// giving it up and joining B, Dispatch drops the first RoomEntered and everything up to its
// RoomLeft, so the next RoomEntered is B's. Had A been refused, only that refusal would be
// dropped.
bool RoomClient::AbandonRoomRequest() {
    if (state != State::Joining) return false;
    // The service answers in order: the leave is ignored after a refusal, and takes the client out after an entry.
    if (!Send(Rooms::LeaveRoom{true})) return false;
    ++abandonedRequests;
    state = State::OnMaster;
    return true;
}

// The local copy is not touched; it changes when PropertiesChanged comes back.
bool RoomClient::SetRoomProperties(const Properties& properties) {
    return state == State::InRoom && Send(Rooms::SetRoomProperties{properties});
}

bool RoomClient::SetMaster(std::int32_t actor) {
    return state == State::InRoom && Send(Rooms::SetMaster{actor});
}

bool RoomClient::EvictPlayer(std::int32_t actor) {
    return state == State::InRoom && Send(Rooms::EvictPlayer{actor});
}

bool RoomClient::RaiseEvent(std::uint8_t code, std::string payload, const EventOptions& options) {
    if (state != State::InRoom) return false;
    return Send(Rooms::RaiseEvent{code, options.cache, options.targets, std::move(payload)});
}

// Encodes and queues a record without waking the network thread, so that all records of one round
// go out together at the next Service or FlushNow. A record that is too long is refused.
bool RoomClient::Send(const Message& message) {
    std::string record = Encode(message);
    if (record.size() > MaxRecordBytes) return false;
    const Lag& lag = network->outgoingLag;
    // While older records are still delayed, new ones queue up behind them even with the lag
    // switched off; otherwise they would overtake.
    if (lag.latency > 0 || lag.jitter > 0 || lag.loss > 0 || !network->delayedOut.empty()) {
        const auto after = network->delayedOut.empty() ? Clock::time_point() : network->delayedOut.back().first;
        network->delayedOut.emplace_back(network->Due(lag, after), std::move(record));
        return true;
    }
    {
        const std::scoped_lock lock(network->mutex);
        network->outbox.push_back(std::move(record));
    }
    return true;
}

// Writes what is in the outbox without waiting for Service. Records still held by the simulated
// lag stay where they are.
void RoomClient::FlushNow() {
    network->Wake();
}

// Applies to records queued from now on; those already delayed keep their time.
void RoomClient::SetLag(Lag incoming, Lag outgoing) {
    network->incomingLag = incoming;
    network->outgoingLag = outgoing;
}

// Counts the records alone, without WebSocket framing or TLS, and can be read without the lock
// because the counter is atomic.
std::uint64_t RoomClient::BytesSent() const {
    return network->sent;
}

std::uint64_t RoomClient::BytesReceived() const {
    return network->received;
}

// Runs one round: queue what is due for sending, take over the inbox, then dispatch until the
// share is used up or nothing more is due.
void RoomClient::Service() {
    const auto now = Clock::now();
    bool wrote = false;
    {
        const std::scoped_lock lock(network->mutex);
        while (!network->delayedOut.empty() && network->delayedOut.front().first <= now) {
            network->outbox.push_back(std::move(network->delayedOut.front().second));
            network->delayedOut.pop_front();
            wrote = true;
        }
        // Send does not wake the thread, so records it put straight into the outbox need the
        // wake-up as well.
        wrote = wrote || !network->outbox.empty();
        for (Network::Arrival& arrival : network->inbox) {
            const auto after = network->delayedIn.empty() ? Clock::time_point() : network->delayedIn.back().due;
            const Lag& lag = network->incomingLag;
            const bool lagged = lag.latency > 0 || lag.jitter > 0 || lag.loss > 0;
            // Everything passes through this queue, lagged or not. Without lag it is due at once,
            // but never before what already waits ahead of it.
            network->delayedIn.push_back(
                {lagged ? network->Due(lag, after) : std::max(now, after), std::move(arrival)});
        }
        network->inbox.clear();
    }
    if (wrote) network->Wake();

    handledThisService = 0;
    spentThisService = 0;
    // The rest of the last call's batch comes first, to keep the order. If it uses up the share
    // again, nothing newer is touched.
    if (!DispatchCarried()) return;
    while (WithinShare() && !network->delayedIn.empty() && network->delayedIn.front().due <= now) {
        Network::Arrival arrival = std::move(network->delayedIn.front().arrival);
        network->delayedIn.pop_front();
        if (arrival.closed) {
            Closed(*arrival.closed, std::move(arrival.text));
            continue;
        }
        // Batch, records and position are members because the share may run out in the middle; the
        // next Service goes on at `carriedNext`.
        carriedBatch = std::move(arrival.record);
        try {
            carriedRecords = SplitBatch(carriedBatch);
        } catch (const ProtocolError& error) {
            carriedRecords.clear();
            if (state != State::New && state != State::Disconnected) {
                closing = {CloseCause::MalformedMessage, error.what()};
                Disconnect();
            }
        }
        carriedNext = 0;
        if (!DispatchCarried()) return;
    }
}

// Dispatches the records left in the current batch. False means that the share ran out and some
// remain; true means that the batch is finished or given up and the next may be split.
bool RoomClient::DispatchCarried() {
    while (carriedNext < carriedRecords.size()) {
        // What comes after a connection's end belongs to no connection.
        if (state == State::New || state == State::Disconnected) break;
        if (!WithinShare()) return false;
        const std::string_view record = carriedRecords[carriedNext++];
        Message message;
        try {
            message = Decode(record);
        } catch (const ProtocolError& error) {
            closing = {CloseCause::MalformedMessage, error.what()};
            Disconnect();
            break;
        }
        ++handledThisService;
        // Only the payload of events counts towards the amount spent; any other record adds just
        // to the number handled.
        if (const auto* event = std::get_if<EventRelayed>(&message)) spentThisService += event->payload.size();
        Dispatch(message);
    }
    carriedRecords.clear();
    carriedBatch.clear();
    carriedNext = 0;
    return true;
}

// Null if there is no such player. The pointer is good only until `players` next changes.
const RoomClient::Player* RoomClient::FindPlayer(std::int32_t actor) const {
    const auto found = std::ranges::find(players, actor, &Player::actor);
    return found == players.end() ? nullptr : &*found;
}

// Actor 0 stands for being in no room; the user id stays, as it belongs to the connection.
void RoomClient::ClearRoom() {
    roomName.clear();
    roomProperties.clear();
    players.clear();
    masterActor = 0;
    localPlayer.actor = 0;
}

void RoomClient::Closed(CloseCause cause, std::string text) {
    if (state == State::New || state == State::Disconnected) return;
    // A cause the server announced with Closing is more exact than a bare ServerClosed, but an end
    // the client asked for is reported as such.
    if (closing && cause != CloseCause::ClientAsked) std::tie(cause, text) = *closing;
    closing.reset();
    abandonedRequests = 0;
    inAbandonedRoom = false;
    ClearRoom();
    region.clear();
    state = State::Disconnected;
    // Called last, so that listeners find the room cleared and the state already Disconnected.
    Notify([&](Listener& l) { l.OnDisconnected(cause, text); });
}

void RoomClient::Dispatch(const Message& message) {
    // The answer to a request that was given up, and whatever comes from the room it let the client into, until the
    // leave that followed it is confirmed, are nobody's business.
    if (abandonedRequests > 0 &&
        (std::holds_alternative<RoomEntered>(message) || std::holds_alternative<RoomRefused>(message))) {
        --abandonedRequests;
        inAbandonedRoom = std::holds_alternative<RoomEntered>(message);
        return;
    }
    // Welcome and Closing concern the connection and not the room, so they still get through.
    if (inAbandonedRoom && !std::holds_alternative<Welcome>(message) && !std::holds_alternative<Closing>(message)) {
        if (std::holds_alternative<RoomLeft>(message)) inAbandonedRoom = false;
        return;
    }
    // Each branch updates the client's own state before it notifies, so a listener can query the
    // client about what it is being told.
    std::visit(
        [&]<class T>(const T& record) {
            if constexpr (std::is_same_v<T, Welcome>) {
                userId = record.userId;
                region = record.region;
                localPlayer = {0, userId, false, true};
                state = State::OnMaster;
                Notify([](Listener& l) { l.OnConnected(); });
                Notify([](Listener& l) { l.OnConnectedToMaster(); });
            } else if constexpr (std::is_same_v<T, RoomEntered>) {
                roomName = record.name;
                roomProperties = record.properties;
                masterActor = record.master;
                localPlayer.actor = record.actor;
                // The record carries the whole room, so the list is replaced and not merged.
                players.clear();
                for (const PlayerInfo& p : record.players)
                    players.push_back({p.actor, p.userId, p.inactive, p.actor == record.actor});
                state = State::InRoom;
                // Whoever creates a room also enters it and gets both calls, in this order.
                if (record.created) Notify([](Listener& l) { l.OnCreatedRoom(); });
                Notify([](Listener& l) { l.OnJoinedRoom(); });
            } else if constexpr (std::is_same_v<T, RoomRefused>) {
                state = State::OnMaster;
                if (record.create)
                    Notify([&](Listener& l) { l.OnCreateRoomFailed(record.error, record.text); });
                else
                    Notify([&](Listener& l) { l.OnJoinRoomFailed(record.error, record.text); });
            } else if constexpr (std::is_same_v<T, RoomLeft>) {
                ClearRoom();
                state = State::OnMaster;
                Notify([](Listener& l) { l.OnLeftRoom(); });
            } else if constexpr (std::is_same_v<T, PlayerEntered>) {
                Player player{record.player.actor, record.player.userId, false, false};
                // The list is kept sorted by actor, which lower_bound relies on, so RoomEntered
                // has to deliver it sorted: with 1 and 3 present, 2 goes between them. A player
                // who comes back under the same actor replaces the inactive entry.
                const auto at = std::ranges::lower_bound(players, player.actor, {}, &Player::actor);
                if (at != players.end() && at->actor == player.actor)
                    *at = player;
                else
                    players.insert(at, player);
                Notify([&](Listener& l) { l.OnPlayerEntered(player); });
            } else if constexpr (std::is_same_v<T, PlayerLeft>) {
                const auto found = std::ranges::find(players, record.actor, &Player::actor);
                if (found == players.end()) return;
                // Copied before the erase, which would leave `found` dangling. Listeners get it
                // marked inactive in both cases, while an inactive player keeps a place in the
                // list and one who left for good does not.
                Player player = *found;
                player.inactive = true;
                if (record.inactive)
                    found->inactive = true;
                else
                    players.erase(found);
                Notify([&](Listener& l) { l.OnPlayerLeft(player); });
            } else if constexpr (std::is_same_v<T, PropertiesChanged>) {
                // An empty value means that the property is removed. Keys that are not mentioned
                // keep their values.
                for (const auto& [key, value] : record.properties) {
                    if (value.empty())
                        roomProperties.erase(key);
                    else
                        roomProperties[key] = value;
                }
                Notify([&](Listener& l) { l.OnRoomPropertiesChanged(record.properties); });
            } else if constexpr (std::is_same_v<T, MasterSwitched>) {
                masterActor = record.actor;
                const Player* master = FindPlayer(record.actor);
                // If the actor is not in the list, listeners still get a player with the number
                // alone.
                const Player player = master ? *master : Player{record.actor};
                Notify([&](Listener& l) { l.OnMasterSwitched(player); });
            } else if constexpr (std::is_same_v<T, EventRelayed>) {
                const Event event{record.sender, record.senderUserId, record.senderWasMaster, record.code,
                                  record.payload};
                Notify([&](Listener& l) { l.OnEvent(event); });
            } else if constexpr (std::is_same_v<T, Closing>) {
                // Only remembered here; the listeners are told when the connection really ends and
                // Closed runs.
                closing = {record.cause, record.text};
            }
        },
        message);
}

}
