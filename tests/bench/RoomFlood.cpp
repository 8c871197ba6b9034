// A real game that hosts a room while another member floods it with messages that inflate a thousandfold, as a hostile
// peer on the internet would.

#include "engine/net/RoomClient.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/scene/Scene.h"
#include "net/NetworkEvents.h"
#include "net/skein/SkeinNetworkSystem.h"
#include "tests/bench/Bench.h"
#include "tests/playtest/Playtest.h"
#include "tests/support/RoomServers.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Corvane::Bench {
namespace {

using namespace Corvane::Project;
using Clock = std::chrono::steady_clock;

/// The worst frame of the game, drawn at 540x960, over ten seconds in which the other member sends four such messages
/// a second, each some kilobytes on the wire and 8 MiB once inflated, and comes back each time it is put out.
const Measurement flooded("rooms-game-frame-worst-while-flooded", "ms", 50, [] {
    const Testing::RoomServers servers;
    const Engine::TemporaryFolder home;
    Playtest test(Arguments(0, nullptr));
    Player& player = test.player;
    player.keepsRealTime = true;
    GameLaunch launch{.home = home.Path(), .withoutMenus = true, .drawnAt = Engine::Vector2Int{540, 960}};
    launch.settings.server = servers.CloudAddress();
    launch.settings.roomServer = servers.RoomsAddress();
    launch.settings.serverTimeout = 30;
    test.Boot(launch);
    const Ref<SkeinNetworkSystem> network = Scenes::FindComponent<SkeinNetworkSystem>();
    if (!network) throw Error("No network system");
    auto connect = network->ConnectAsync();
    player.Await("the connection", [&] { return connect.IsCompleted(); }, 60);
    auto create = network->CreateLobbyAsync("EFLOOD");
    player.Await("the room", [&] { return create.IsCompleted(); }, 60);
    if (!create.Result().IsSuccess()) throw Error("No room");

    std::string typeName;
    const std::optional<std::string> body = SkeinEventSystem::Compress(
        NetworkMessage::Of(AssignSequenceEvent{std::string(ChunkedEvent::MaxMessageBytes - 64, 'a')}), typeName);
    if (!body || body->size() > ChunkedEvent::ChunkSize) throw Error("No message");
    std::atomic<bool> joined = false, done = false;
    std::atomic<int> sent = 0, evicted = 0;
    std::thread flooder([&] {
        std::optional<Engine::RoomClient> peer;
        const auto until = [&](auto condition, auto seconds) {
            for (const auto end = Clock::now() + seconds; !condition() && Clock::now() < end;) {
                peer->Service();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        // Into the room, and back in whenever it is put out, on a new connection with a new ticket.
        const auto enter = [&] {
            peer.emplace();
            peer->SetFixedRegion("europe");
            peer->Connect(servers.RoomsAddress(), "", servers.TicketFor(std::string(40, 'f')));
            until([&] { return peer->IsConnectedAndReady(); }, std::chrono::seconds(30));
            peer->JoinRoom("EFLOOD");
            until([&] { return peer->InRoom(); }, std::chrono::seconds(30));
            return peer->InRoom();
        };
        joined = enter();
        for (std::uint32_t i = 0; i < 40 && joined; ++i) {
            if (!peer->InRoom()) {
                ++evicted;
                if (!enter()) break;
            }
            const std::uint32_t id = std::uint32_t(peer->LocalPlayer().actor - 1) * 65'536u + i;
            sent += peer->RaiseEvent(1, ChunkedEvent::Cut(id, typeName, *body).front().Write());
            until([] { return false; }, std::chrono::milliseconds(250));
        }
        done = true;
    });

    // Each frame's own work, the frames coming at a device's pace: the wait for the next one is not counted.
    player.keepsRealTime = false;
    double worst = 0;
    Clock::time_point started = Clock::now();
    player.afterFrame = {Unowned, [&] {
                             const double work =
                                 std::chrono::duration<double, std::milli>(Clock::now() - started).count();
                             if (joined) worst = std::max(worst, work);
                             std::this_thread::sleep_until(started + std::chrono::microseconds(33'333));
                             started = Clock::now();
                         }};
    const bool finished = player.WaitUntil([&] { return done.load(); }, 120);
    flooder.join();
    player.afterFrame = {};
    if (!finished || !joined || sent == 0) throw Error("The flood did not run");
    if (evicted == 0) throw Error("The flooder was never put out");
    return worst;
});

}
}
