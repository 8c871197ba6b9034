#pragma once

#include "engine/net/RoomProtocol.h"

#include <memory>
#include <optional>

namespace Corvane::Engine {

/// A client of the room service (`cremio-rooms`). Requests answer at once whether they were accepted; what follows
/// comes to the listeners only from `Service`, once a frame, so a caller can register after its request. A thread of
/// its own keeps the connection alive, also while frames are blocked or the game is in the background.
class RoomClient {
public:
    enum class State { New, Connecting, OnMaster, Joining, InRoom, Leaving, Disconnected };

    struct Player {
        std::int32_t actor = 0;
        std::string userId;
        bool inactive = false;
        bool isLocal = false;
    };

    struct Event {
        /// Stamped by the service: trust these, never a sender written inside the payload.
        std::int32_t sender = 0;
        std::string senderUserId;
        bool senderWasMaster = false;
        std::uint8_t code = 0;
        std::string payload;
    };

    struct RoomOptions {
        /// 0 for the service's default.
        std::uint8_t maxPlayers = 0;
        Rooms::Properties properties;
    };

    struct EventOptions {
        /// Empty for everyone in the room, this client too.
        std::vector<std::int32_t> targets;
        Rooms::CacheOption cache = Rooms::CacheOption::None;
    };

    /// Simulated in both directions. A reliable stream loses nothing, so loss is modelled as the delay of a resend.
    struct Lag {
        float latency = 0;
        float jitter = 0;
        /// 0 to 1.
        float loss = 0;
    };

    /// Every method does nothing by default.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnConnected() {}
        virtual void OnConnectedToMaster() {}
        virtual void OnDisconnected(Rooms::CloseCause, const std::string& text) {}
        virtual void OnCreatedRoom() {}
        virtual void OnCreateRoomFailed(Rooms::RoomError, const std::string& text) {}
        virtual void OnJoinedRoom() {}
        virtual void OnJoinRoomFailed(Rooms::RoomError, const std::string& text) {}
        virtual void OnLeftRoom() {}
        virtual void OnPlayerEntered(const Player&) {}
        virtual void OnPlayerLeft(const Player&) {}
        virtual void OnRoomPropertiesChanged(const Rooms::Properties& changed) {}
        virtual void OnMasterSwitched(const Player& master) {}
        virtual void OnEvent(const Event&) {}
    };

    RoomClient();
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    /// Also while a dispatch is under way: a listener added then hears from the next callback on.
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    /// Until the service has confirmed one: the id that the ticket is for.
    void SetUserId(std::string id) { userId = std::move(id); }
    const std::string& UserId() const { return userId; }
    /// Empty lets the service choose. Takes effect at the next connect.
    void SetFixedRegion(std::string region) { fixedRegion = std::move(region); }
    /// The region of the present connection, which may end in "/" and more.
    const std::string& Region() const { return region; }

    /// `address` is "ws://" or "wss://", a host and a port; plain WebSocket only to this machine. `certificate` is a
    /// PEM file to trust, or empty for the system's. The ticket comes from the cloud backend.
    bool Connect(const std::string& address, const std::string& certificate, const std::string& ticket);
    /// Closes the connection once what was sent before it has gone out; what is sent after it is not.
    bool Disconnect();
    /// Cuts the connection without a word to the server, as a lost network does; it reports `ServerClosed`.
    bool DropConnection();
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    /// `inactive` keeps the seat for a rejoin.
    bool LeaveRoom(bool inactive);
    /// Gives up a create or join that has not been answered: the client is on the master again at once, and if the
    /// service lets it into the room after all, it leaves again without a word to the listeners. False when no
    /// request waits.
    bool AbandonRoomRequest();
    /// Changes this client's table only when the service echoes them.
    bool SetRoomProperties(const Rooms::Properties& properties);
    bool SetMaster(std::int32_t actor);
    /// For a player who ignores being told to leave; see `Rooms::EvictPlayer`.
    bool EvictPlayer(std::int32_t actor);
    bool RaiseEvent(std::uint8_t code, std::string payload, const EventOptions& options);
    bool RaiseEvent(std::uint8_t code, std::string payload) { return RaiseEvent(code, std::move(payload), {}); }
    /// Sends what is waiting now rather than at the network thread's next turn.
    void FlushNow();
    /// Calls the listeners for what has arrived. Once a frame, on the main thread. A frame handles at most
    /// `MaxRecordsPerService` records and stops once its events and what listeners `Spend` on them come to
    /// `MaxBytesPerService`; the rest waits, in order, for the next frames, so that no peer can stall a frame.
    void Service();
    static constexpr std::size_t MaxRecordsPerService = 128;
    static constexpr std::size_t MaxBytesPerService = 1 << 20;
    /// For a listener: work done on what it heard in this frame, such as bytes inflated, counted against the frame's
    /// share.
    void Spend(std::size_t bytes) { spentThisService += bytes; }

    State GetState() const { return state; }
    /// On the master or in a room.
    bool IsConnectedAndReady() const { return state == State::OnMaster || state == State::InRoom; }
    bool InRoom() const { return state == State::InRoom; }
    const std::string& RoomName() const { return roomName; }
    const Rooms::Properties& RoomProperties() const { return roomProperties; }
    /// In the order of their actor numbers, the same for everyone in the room.
    const std::vector<Player>& Players() const { return players; }
    const Player* FindPlayer(std::int32_t actor) const;
    /// Has the user id before any room, and the actor number in one.
    const Player& LocalPlayer() const { return localPlayer; }
    std::int32_t MasterActor() const { return masterActor; }

    void SetLag(Lag incoming, Lag outgoing);
    std::uint64_t BytesSent() const;
    std::uint64_t BytesReceived() const;

private:
    struct Network;

    bool Send(const Rooms::Message& message);
    void Dispatch(const Rooms::Message& message);
    void Closed(Rooms::CloseCause cause, std::string text);
    template <class F> void Notify(F&& call);
    void ClearRoom();
    /// False once the frame's share is used up.
    bool DispatchCarried();
    bool WithinShare() const {
        return handledThisService < MaxRecordsPerService && spentThisService < MaxBytesPerService;
    }

    std::unique_ptr<Network> network;
    std::vector<Listener*> listeners;
    int dispatchDepth = 0;
    State state = State::New;
    std::string userId, fixedRegion, region, roomName;
    Rooms::Properties roomProperties;
    std::vector<Player> players;
    Player localPlayer;
    std::int32_t masterActor = 0;
    std::optional<std::pair<Rooms::CloseCause, std::string>> closing;
    /// The answers still to come to requests that were given up, each a refusal or an entry.
    int abandonedRequests = 0;
    /// In a room that was given up, until the service says that it was left.
    bool inAbandonedRoom = false;
    /// The batch being handled, over several frames if need be.
    std::string carriedBatch;
    std::vector<std::string_view> carriedRecords;
    std::size_t carriedNext = 0;
    std::size_t handledThisService = 0, spentThisService = 0;
};

}
