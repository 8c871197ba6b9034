// Sends arbitrary game messages, of every class on the wire's list, from the other devices of a room to a game that
// hosts it on the real servers: each goes through the room's channel as the service delivers it, so through the
// table of game messages, into the game's own handlers. `tests/fuzz/run [seconds]`.
//
// An input is a series of messages: who sends it (a member let in, one who is not, or nobody's stamp), the class, and
// its JSON, which is compressed as a device sends it; in the JSON, @h, @b and @e stand for the ids of the game, Bea and
// Eve. A handler that lets an error out, or a message that the game logs as an error, is a find, as a crash is.

#include "engine/core/Log.h"
#include "engine/core/data/Deflate.h"
#include "engine/net/RoomClient.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/Modules.h"
#include "game/boot/Initializer.h"
#include "net/NetworkEvents.h"
#include "net/skein/ChunkedEvents.h"
#include "net/skein/SkeinNetworkSystem.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/RoomServers.h"

#include <chrono>
#include <thread>

using namespace Corvane;
using namespace Corvane::Project;
using Engine::RoomClient;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

/// Another device of the room, on the service's client: it only has to be there, and be let in or not.
struct Device {
    RoomClient client;
    std::uint32_t uid = 0;
    std::int32_t Actor() const { return client.LocalPlayer().actor; }
    const std::string& Id() const { return client.LocalPlayer().userId; }
};

/// The game, hosting a room, with Bea, whom it has let in, and Eve, who has only come in.
struct Room {
    Testing::RoomServers servers;
    Engine::TemporaryFolder home;
    std::optional<Engine::Application> application;
    Ref<SkeinNetworkSystem> network;
    Device bea, eve;
    /// How the game lost its room, if it has.
    std::string lost;
    std::string code;
    int opened = 0;

    Room() {
        application.emplace(
            Engine::ApplicationOptions{.dataFolder = DataFolder(), .fixedFrameTime = 1 / 60.f, .seed = 1});
        RegisterModules();
        GameLaunch launch{.home = home.Path(), .withoutMenus = true};
        launch.settings.server = servers.CloudAddress();
        launch.settings.roomServer = servers.RoomsAddress();
        launch.settings.serverTimeout = 30;
        launch.Start();
        Require(Until([] { return Initializer::State() != BootState::Running; }));
        Require(Initializer::State() == BootState::Finished);
        network = Engine::Scenes::FindComponent<SkeinNetworkSystem>();
        Require(bool(network));
        // Nobody here is put out for being kicked: the room stays as it is for every input.
        network->kickGrace = std::chrono::hours(24);
        network->Disconnected.Subscribe(
            {Unowned, [this](const ResultError& why) { lost = "disconnected: " + why.Message(); }});
        network->LeftLobby.Subscribe({Unowned, [this] { lost = "left the room"; }});
        Open();
    }

    void Open() {
        // A room lost is kept a while for whoever comes back: each is another.
        code = std::string("EFUZ") + char('B' + opened++ % 24);
        Require(Try([&] { return network->ConnectAsync(); }, "connect"));
        Require(Try([&] { return network->CreateLobbyAsync(code); }, "open the room"));
        Enter(bea, 'b');
        Enter(eve, 'e');
        Require(Restore());
    }
    /// The messages reach the game here faster than the service would pass them on, so its answers may break the
    /// service's limits and lose it the room, or a device be put out: the game comes back to its room, and a device
    /// that was put out comes in again; only when that fails is another room opened. It says so.
    void Reopen() {
        std::fprintf(stderr, "The game lost its room (%s): it comes back\n",
                     lost.empty() ? "a device was put out" : lost.c_str());
        lost.clear();
        const bool back = network->Client().InRoom() || Try([&] { return network->RejoinLobbyAsync(code); }, "rejoin");
        for (Device* device : {&bea, &eve}) {
            if (back && device->client.InRoom()) continue;
            device->client.Disconnect();
            Until([&] { return !device->client.IsConnectedAndReady(); });
            device->uid = 0;
        }
        if (!back) return Open();
        for (Device* device : {&bea, &eve}) {
            if (!device->client.InRoom()) Enter(*device, device == &bea ? 'b' : 'e');
        }
        Require(Restore());
    }

    /// The room as every input finds it: a message of Bea's own may have taken back her admission, which she then
    /// gives again, and one of Eve's may have given her one, which she then takes back.
    bool Restore() {
        const auto known = [&](const Device& device) {
            const std::shared_ptr<IPlayer> player = network->FindPlayer(device.Id());
            return player && player->HasFullyJoined();
        };
        if (!known(bea)) SendAs(bea, bea.Id(), PropertyUpdatedEvent{{"HasFullyJoined", "bool", "true"}});
        if (known(eve)) SendAs(eve, eve.Id(), DeletePropertyEvent{"HasFullyJoined"});
        return Until([&] { return known(bea) && !known(eve) && network->Client().Players().size() == 3; }, 2);
    }

    static std::filesystem::path DataFolder() {
        const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        // The test's build folder holds the content; the fuzzers' own folder lies beside it.
        for (const auto& folder : {bin.parent_path() / "share/cremio", bin.parent_path() / "release/share/cremio"}) {
            if (std::filesystem::exists(folder)) return folder;
        }
        return {};
    }

    void Frame(float seconds = 1 / 60.f) {
        application->RunFrame(seconds);
        bea.client.Service();
        eve.client.Service();
    }
    /// In real time, since the servers are real; false after so many seconds.
    bool Until(const std::function<bool()>& done, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    template <class T> bool Finish(Task<T> task) {
        return Until([&] { return task.IsCompleted(); }) && task.Result().IsSuccess();
    }
    /// A few times, a second apart, since the service may still be closing what the game had: false, having said
    /// why, when it never succeeds.
    template <class F> bool Try(F start, const char* what) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto task = start();
            if (!Until([&] { return task.IsCompleted(); })) continue;
            const auto result = task.Result();
            if (result.IsSuccess()) return true;
            std::fprintf(stderr, "The game could not %s: %s\n", what, result.Errors().front()->Message().c_str());
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        return false;
    }
    void Enter(Device& device, char letter) {
        device.client.SetFixedRegion("europe");
        Require(device.client.Connect(servers.RoomsAddress(), "", servers.TicketFor(std::string(40, letter))));
        Require(Until([&] { return device.client.IsConnectedAndReady(); }));
        Require(device.client.JoinRoom(code));
        Require(Until([&] { return device.client.InRoom(); }));
    }
    template <class T> void SendAs(Device& device, const std::string& guid, const T& data) {
        const auto* entry = NetworkEventTypes::Find(typeid(T));
        const PlayerEventData envelope{guid, entry->wireName, *entry->write(&data)};
        std::string typeName;
        const auto body = SkeinEventSystem::Compress(NetworkMessage::Of(envelope), typeName);
        const std::uint32_t id = std::uint32_t(device.Actor() - 1) * 65'536u + device.uid++;
        for (const ChunkedEvent& chunk : ChunkedEvent::Cut(id, typeName, *body))
            Require(device.client.RaiseEvent(1, chunk.Write(), {}));
    }

    /// The players' ids in place of the marks that stand for them.
    std::string WithIds(std::string_view text) const {
        std::string json;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char next = i + 1 < text.size() ? text[i + 1] : 0;
            if (text[i] == '@' && (next == 'h' || next == 'b' || next == 'e')) {
                json += next == 'h' ? network->LocalPlayer()->GetGuid() : next == 'b' ? bea.Id() : eve.Id();
                ++i;
            } else {
                json += text[i];
            }
        }
        return json;
    }

    /// As the service delivers a message of this device's to the game: in chunks, stamped.
    void Deliver(Device& device, bool stamped, const std::string& typeName, std::string_view text) {
        const std::string json = WithIds(text);
        const auto bytes = Engine::Deflate({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
        const std::string body(bytes.begin(), bytes.end());
        const std::uint32_t id = std::uint32_t(device.Actor() - 1) * 65'536u + device.uid++;
        for (const ChunkedEvent& chunk : ChunkedEvent::Cut(id, typeName, body)) {
            RoomClient::Event event{.sender = device.Actor(),
                                    .senderUserId = stamped ? device.Id() : std::string(),
                                    .code = 1,
                                    .payload = chunk.Write()};
            static_cast<RoomClient::Listener&>(network->Channel()).OnEvent(event);
        }
    }
};

Room& TheRoom() {
    static Room room;
    return room;
}

/// Takes what the input has left, a byte at a time; zeros once it has run out.
struct Input {
    std::uint8_t Byte() { return size > 0 ? (--size, *data++) : 0; }
    std::string_view Text(std::size_t length) {
        length = std::min(length, size);
        const std::string_view text(reinterpret_cast<const char*>(data), length);
        data += length;
        size -= length;
        return text;
    }
    const std::uint8_t* data;
    std::size_t size;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An error in the log is a mistake of the game's, never a peer's doing: a peer's text that the game logs as one is
    // a find. HANDLERS_DEBUG shows it.
    static bool errored = false;
    static const LogListener quiet(
        [](LogLevel level, std::string_view line) {
            if (level < LogLevel::Error) return;
            errored = true;
            if (std::getenv("HANDLERS_DEBUG")) std::fprintf(stderr, "logged: %.*s\n", int(line.size()), line.data());
        },
        LogListener::Console::Silence);
    Room& room = TheRoom();
    if (!room.network->Client().InRoom() || !room.network->CurrentLobby()) room.Reopen();
    const std::vector<NetworkEventTypes::Entry>& classes = NetworkEventTypes::All();
    Input input{data, size};
    // A second between inputs, so that no device runs out of what it may send in a while.
    room.Frame(1);
    if (!room.Restore()) room.Reopen();
    for (int messages = 0; input.size > 0 && messages < 8; ++messages) {
        const std::uint8_t who = input.Byte();
        const std::string& typeName = classes[input.Byte() % classes.size()].wireName;
        const std::size_t length = std::size_t(input.Byte()) << 8 | input.Byte();
        const std::string_view json = input.Text(length);
        Device& device = who & 1 ? room.eve : room.bea;
        try {
            room.Deliver(device, (who & 6) != 6, typeName, json);
            room.Frame();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "A handler let out: %s\n", error.what());
            Require(false);
        }
    }
    Require(!errored);
    if (std::getenv("HANDLERS_DEBUG"))
        std::fprintf(stderr, "in room %d, known %zu, inflated %llu\n", room.network->Client().InRoom(),
                     room.network->CurrentLobby()->KnownPlayers().size(),
                     static_cast<unsigned long long>(room.network->Channel().InflatedBytes()));
    return 0;
}
