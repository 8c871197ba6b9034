// Sends arbitrary game messages, of every class on the wire's list, from the other devices of a room to a game on the
// real servers: each goes through the room's channel as the service delivers it, so through the table of game
// messages, into the game's own handlers. `tests/fuzz/run [seconds]`.
//
// An input says where the game is when its messages arrive: hosting the room in no state of its own, or a guest of
// Bea's, who hosts it, in the lobby, the challenge's location, a step's mini-game, the reveal, the vote, the results,
// or on its way back into the game after a drop, each entered as the game enters it.
// Then comes a series of messages: who sends it (Bea, whom the host has let in, Eve, who has only come in, or either
// without the room's stamp), the class, and its JSON, which is compressed as a device sends it; in the JSON, @h, @b and
// @e stand for the ids of the game, Bea and Eve, and @c for the challenge's. A handler that lets an error out, or a
// message that the game logs as an error, is a find, as a crash is.
//
// The room's limits are kept as a real player's device keeps them: the game that loses its room connects again and
// comes back to it, a device put out signs in anew, and a room is opened anew only once the last one is left; a
// refusal that the service is right to give waits for a later input.

#include "engine/core/Log.h"
#include "engine/core/data/Deflate.h"
#include "engine/net/RoomClient.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/Modules.h"
#include "game/Svc.h"
#include "game/boot/Initializer.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/multiplayer/NetworkedGameState.h"
#include "game/multiplayer/entry/MpReconnectState.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/windows/WindowService.h"
#include "net/NetworkEvents.h"
#include "net/skein/ChunkedEvents.h"
#include "net/skein/SkeinNetworkSystem.h"
#include "tests/support/Finger.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/RoomServers.h"

#include <chrono>
#include <thread>

using namespace Corvane;
using namespace Corvane::Project;
using namespace StateTrackerEvents;
using Engine::RoomClient;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

/// Where the game is when an input's messages arrive.
enum class Stage : std::uint8_t { Host, Lobby, Step, Reveal, Vote, Location, Results, Reconnect };
constexpr int StageCount = 8;

/// Where the states that lead out of the room would take the game: a player's menus are not this target's business.
struct Aside final : GameState {};

/// Another device of the room, on the service's client: it only has to be there, and be let in or not. It signs in
/// under a name of its own, and anew once it has been put out of the room, as the game puts out for good a sender who
/// has had his share. As the room's host it lets back in whoever asks to come in, as a host's game lets back a player
/// who was in the game before.
struct Device : RoomClient::Listener {
    RoomClient client;
    char letter;
    int accounts = 0;
    std::uint32_t uid = 0;
    ChunkAssembler assembler;
    /// The asks to come in not yet answered: the asker's actor and id.
    std::vector<std::pair<std::int32_t, std::string>> asks;
    explicit Device(char letter) : letter(letter) { client.AddListener(this); }
    void OnEvent(const RoomClient::Event& event) override {
        std::optional<ChunkedEvent> chunk = ChunkedEvent::Read(event.payload);
        if (!chunk) return;
        const std::optional<ChunkAssembler::Message> whole = assembler.Add(event.sender, std::move(*chunk));
        // Only the asks are read: the rest is the game's business with the room.
        if (!whole || whole->typeName != NetworkEventTypes::Find(typeid(RequestJoinEvent))->wireName) return;
        if (client.MasterActor() != client.LocalPlayer().actor) return;
        const std::optional<NetworkMessage> message = SkeinEventSystem::Decompress(whole->typeName, whole->body);
        if (message && message->type == typeid(RequestJoinEvent))
            asks.emplace_back(event.sender, static_cast<const RequestJoinEvent*>(message->data.get())->player);
    }
    std::int32_t Actor() const { return client.LocalPlayer().actor; }
    const std::string& Id() const { return client.LocalPlayer().userId; }
    std::string Secret() const { return fmt::format("{}{:039}", letter, accounts); }
};

/// The game in a room with Bea, whom it has let in, and Eve, who has only come in.
struct Room {
    Testing::RoomServers servers;
    Engine::TemporaryFolder home;
    std::optional<Engine::Application> application;
    Ref<SkeinNetworkSystem> network;
    Ref<GameStateMachine> machine;
    Device bea{'b'}, eve{'e'};
    /// How the game lost its room, if it has.
    std::string lost;
    std::string code;
    int opened = 0;
    /// The state that the boot left the game in: no state of a room.
    GameStates rest = GameStates::Initial;
    Ref<MiniGameSequenceConfig> challenge;
    /// Until when the harness asks the service nothing more, after a refusal.
    std::chrono::steady_clock::time_point quietUntil;
    /// The rooms that the game has come into, its own way back included.
    int joins = 0;
    /// Whether the state of the way back is the game's own, as only in its stage.
    bool ownReconnect = false;
    std::vector<Subscription> heard;
    template <class T> void Heard(const char* name) {
        heard.push_back(network->Subscribe<T>({Unowned, [name, once = false]() mutable {
                                                   if (!std::exchange(once, true))
                                                       std::fprintf(stderr, "A %s reached the handlers\n", name);
                                               }}));
    }
    /// What an input may spend on getting the game where it wants it, well within a case's budget.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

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
        machine = Svc::GameStateMachine();
        Require(bool(machine));
        rest = machine->CurrentState()->StateType();
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        for (const GameStates away : {GameStates::MainMenu, GameStates::MpPostSession, GameStates::MpReconnect,
                                      GameStates::MpWaitingRoom, GameStates::MpCountVotes})
            machine->ReplaceState<Aside>(away);
        challenge = Assets::Load<MiniGameSequenceConfig>("Mariachi");
        Require(bool(challenge));
        // Nobody here is put out for being kicked: the room stays as it is for every input.
        network->kickGrace = std::chrono::hours(24);
        network->Disconnected.Subscribe(
            {Unowned, [this](const ResultError& why) { lost = "disconnected: " + why.Message(); }});
        network->LeftLobby.Subscribe({Unowned, [this] { lost = "left the room"; }});
        network->LobbyJoined.Subscribe({Unowned, [this](std::shared_ptr<ILobby>) { ++joins; }});
        // The classes whose handlers only a state far along hears, or none: the first of each that gets through the
        // table is said, so that a run shows that it reached them.
        Heard<ReconnectCurrentIndexEvent>("ReconnectCurrentIndexEvent");
        Heard<NotifyNewChallengeEvent>("NotifyNewChallengeEvent");
        Heard<NotifyLeftGameEvent>("NotifyLeftGameEvent");
        Require(Recover());
    }

    /// The game in its room with both devices, as a player's device comes back to it: it connects again if it lost
    /// the service, rejoins its room, and opens another only once everybody has left the last one properly, so that
    /// the room goes at once. One try an input: false when the service refuses, rightly, as when an old room of the
    /// game's still holds its seat; a later input tries again.
    bool Recover() {
        if (!lost.empty()) {
            std::fprintf(stderr, "The game lost its room (%s): it comes back\n", lost.c_str());
            lost.clear();
        }
        // After a refusal a device tries again in a while, not at once: asking on every input would break the
        // service's rate, and the seats that hold the game's rooms lapse only in their own time.
        if (!Until([&] { return std::chrono::steady_clock::now() >= quietUntil; })) return false;
        if (!network->Client().IsConnectedAndReady() && !Try([&] { return network->ConnectAsync(); }, "connect"))
            return false;
        // Its own room is what the game comes back to, unless the service says that it cannot.
        bool refused = false;
        if (!network->Client().InRoom() && !code.empty() &&
            !Try([&] { return network->RejoinLobbyAsync(code); }, "rejoin", &refused)) {
            if (!refused) return false;
            code.clear();
        }
        if (code.empty()) {
            // A room that an earlier input gave up waiting for is left at once.
            if (network->Client().InRoom() && !Try([&] { return network->LeaveLobbyAsync(); }, "leave a room"))
                return false;
            for (Device* device : {&bea, &eve}) Leave(*device);
            const std::string next = std::string("EFUZ") + char('B' + opened++ % 24);
            if (!Try([&] { return network->CreateLobbyAsync(next); }, "open a room")) return false;
            code = next;
        }
        for (Device* device : {&bea, &eve}) {
            if (!device->client.InRoom() && !Enter(*device)) return false;
        }
        return Restore();
    }
    /// A device leaves the room for good, so that its seat goes with it.
    void Leave(Device& device) {
        if (device.client.InRoom() && device.client.LeaveRoom(false)) Until([&] { return !device.client.InRoom(); }, 5);
    }
    /// A device comes in. One whose connection the service closed, as when the game had it put out for what it
    /// sent, signs in under a new name, as its seat still holds the old one for a while.
    bool Enter(Device& device) {
        if (!device.client.IsConnectedAndReady()) {
            const auto gone = [&] {
                const RoomClient::State state = device.client.GetState();
                return state == RoomClient::State::New || state == RoomClient::State::Disconnected;
            };
            if (!gone()) device.client.Disconnect();
            if (!Until(gone, 5)) return Said(false, "A device could not leave the service");
            std::string ticket;
            try {
                ++device.accounts;
                ticket = servers.TicketFor(servers.SignIn(device.Secret()));
            } catch (const std::exception& error) {
                return Said(false, error.what());
            }
            device.uid = 0;
            device.client.SetFixedRegion("europe");
            if (!device.client.Connect(servers.RoomsAddress(), "", ticket) ||
                !Until([&] { return device.client.IsConnectedAndReady(); }, 5))
                return Said(false, "A device could not connect");
        }
        if (!device.client.JoinRoom(code) || !Until([&] { return device.client.InRoom(); }, 5))
            return Said(false, "A device could not come into the room");
        return true;
    }
    static bool Said(bool result, const char* what) {
        std::fprintf(stderr, "%s\n", what);
        return result;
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
        // The seats of devices that came back under new names lapse in their own time.
        const auto here = [&] {
            return std::ranges::count_if(network->Client().Players(), [](const auto& p) { return !p.inactive; });
        };
        return Until([&] { return known(bea) && !known(eve) && here() == 3; }, 2);
    }

    GameStates Current() const { return machine->CurrentState()->StateType(); }
    static GameStates StateOf(Stage scene) {
        switch (scene) {
        case Stage::Host: break;
        case Stage::Lobby: return GameStates::MpLobby;
        case Stage::Step: return GameStates::MpInGame;
        case Stage::Reveal: return GameStates::MpReveal;
        case Stage::Vote: return GameStates::MpVote;
        case Stage::Location: return GameStates::MpLocationReveal;
        case Stage::Results: return GameStates::MpResults;
        case Stage::Reconnect: return GameStates::MpReconnect;
        }
        return GameStates::Initial;
    }

    /// The game where the input's messages find it: the host in no state, or Bea's guest in a state of the room,
    /// which it enters as it would on her order, and which she says she is in too. False, having said why, when it
    /// cannot be got there this time.
    bool Reach(Stage scene) {
        // A road of the game's own that an answer sets off runs to its end first, as on a player's device, and so
        // does its own way back into the room, as far as the host's word.
        AnswerQuestions();
        if (!FinishRoadOut()) return false;
        if (ownReconnect && Current() == GameStates::MpReconnect &&
            !Until([&] { return Current() != GameStates::MpReconnect || BackInTheRoom(); }, 3))
            return Said(false, "The game did not come back to its room");
        if (!Recover()) return false;
        const std::int32_t host = scene == Stage::Host ? network->Client().LocalPlayer().actor : bea.Actor();
        if (network->Client().MasterActor() != host) {
            RoomClient& master = network->Client().MasterActor() == bea.Actor() ? bea.client : network->Client();
            if (!master.SetMaster(host) || !Until([&] { return network->Client().MasterActor() == host; }, 2))
                return Said(false, "The room's host could not be changed");
        }
        AnswerQuestions();
        if (!FinishRoadOut()) return false;
        const GameStates wanted = scene == Stage::Host ? rest : StateOf(scene);
        if (Current() == wanted) return true;
        if (!UnloadSets()) return false;
        if (scene == Stage::Reconnect) return Rejoin();
        // Elsewhere the way back is no business of this target's: a lost room is come back to by the harness.
        if (ownReconnect && Current() != GameStates::MpReconnect) {
            machine->ReplaceState<Aside>(GameStates::MpReconnect);
            ownReconnect = false;
        }
        // The lobby and the location stand in the main menu's kitchen, which loads only once.
        if ((scene == Stage::Lobby || scene == Stage::Location) && !Run(LoadScene(SceneConfig::MainMenu())))
            return Said(false, "The kitchen did not load");
        if (scene != Stage::Host && scene != Stage::Lobby && scene != Stage::Location && !PrepareChallenge(scene))
            return false;
        Go(wanted);
        if (scene != Stage::Host) {
            SendAs(bea, EnterStateEvent{bea.Id(), wanted});
            SendAs(bea, ReadyStateEvent{bea.Id(), wanted});
        }
        return Until([&] { return Current() == wanted; }, 3) || Said(false, "The game did not enter the state");
    }
    /// The game's own way back into a game under way, as after a drop: the session is kept, the state leaves the room
    /// and comes back to it, Bea lets it in, and it waits for her word of where the game is, which the input gives.
    bool Rejoin() {
        if (!ownReconnect) {
            machine->ReplaceState<MpReconnectState>(GameStates::MpReconnect);
            ownReconnect = true;
        }
        Svc::MultiplayerSessionTracker()->UpdateSession();
        const int before = joins;
        Go(GameStates::MpReconnect);
        return Until([&] { return joins > before && BackInTheRoom(); }, 3) ||
               Said(false, "The game did not come back to its room");
    }
    bool BackInTheRoom() const {
        return network->Client().InRoom() &&
               Svc::MultiplayerGateKeeper()->RequestJoinResult() == RequestJoinReason::Reconnect;
    }
    /// The harness moves the game where no road of its own leads, and so does first what the game does on its way
    /// out of the state it is in. A road out that has begun, as on an answer to a question, runs to its end, the
    /// questions on it answered, and so does a room's state's own way out of a lost room, which leaves the room and
    /// the service before it goes on. One that ends nowhere, as when the harness has moved the game from under it
    /// before, is given up: the game is taken back to where the boot left it, and the input waits for a later one.
    bool FinishRoadOut() {
        const Ref<GameState> state = machine->CurrentState();
        const auto lost = state.As<NetworkedGameState>();
        const auto out = [&] {
            AnswerQuestions();
            return machine->CurrentState() != state;
        };
        // The way back itself begins as a lost room, and is waited for apart.
        const bool dealing = lost && lost->IsProcessingDisconnect() && state->StateType() != GameStates::MpReconnect;
        if (!state || (!state->IsLeaving() && !dealing) || Until(out, 3)) return true;
        std::fprintf(stderr, "The game did not get out of %s\n", std::string(EnumName(state->StateType())).c_str());
        if (Current() != rest) Go(rest);
        return false;
    }
    /// The sets that the judging's states load and unload go, so that none is left open under the next, with the
    /// same camera; and a step's mini-game stops and goes, as its step's own way out ends it, so that it does not run
    /// on under the next stage with a set that another step's replaces.
    bool UnloadSets() {
        const Ref<GameController> controller = Svc::GameController();
        if (const Ref<MiniGameBase> miniGame = controller->CurrentMiniGameInstance()) {
            miniGame->StopMiniGame();
            if (!Run(controller->UnloadCurrentStep())) return Said(false, "The step did not unload");
        }
        const std::array sets = {SceneConfig::MpReveal(), SceneConfig::RevealSet(), SceneConfig::MpResults()};
        const auto settled = [&] {
            return std::ranges::none_of(
                sets, [](const auto& set) { return set->Scene().IsLoading() && !set->Scene().IsLoaded(); });
        };
        if (!Until(settled, 3)) return Said(false, "A set did not load");
        for (const auto& set : sets) {
            if (!Run(UnloadScene(set))) return Said(false, "A set did not unload");
        }
        return true;
    }
    void Go(GameStates state) {
        machine->CreateTransition(Current(), state);
        machine->TransitionTo(state);
    }
    /// The session of a challenge, its next step previewed, as the room's states find it after the lobby.
    bool PrepareChallenge(Stage scene) {
        const Ref<GameController> controller = Svc::GameController();
        network->LocalPlayer()->AssignSequence(challenge);
        const Ref<MiniGameSequence> sequence = controller->CurrentMiniGameSequence();
        if (!sequence || sequence->IsFinished()) {
            controller->StartSession(challenge, false, false);
            controller->AdvanceToNextStep();
        }
        if (scene != Stage::Step) return true;
        if (!Run(Svc::PreGameController()->LoadPreGameScene())) return Said(false, "The step did not load");
        Go(GameStates::MpPreGame);
        return true;
    }
    bool Run(Steps steps) {
        const Routine routine = Routine::Start(std::move(steps));
        return Until([&] { return routine.Ended(); }, 4);
    }
    /// A question the game asks, such as whether to rejoin, is answered with its first button, as a player would.
    void AnswerQuestions() {
        for (int asked = 0; asked < 3 && Svc::Window()->IsOpen(WindowID::GenericMessagePopup()); ++asked) {
            const auto buttons = WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<PrettyButton>();
            if (buttons.empty()) return;
            Finger(application).Tap(buttons.front()->Owner());
            Until([] { return !Svc::Window()->IsOpen(WindowID::GenericMessagePopup()); }, 1);
        }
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
        for (Device* device : {&bea, &eve}) {
            device->client.Service();
            for (const auto& [actor, player] : std::exchange(device->asks, {}))
                Send(*device, NetworkMessage::Of(RequestJoinResponseEvent{player, RequestJoinReason::Reconnect}),
                     {actor});
        }
    }
    /// In real time, since the servers are real; false after so many seconds, or once the input's time is up.
    bool Until(const std::function<bool()>& done, int seconds = 3) {
        const auto end = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Once: false, having said why, when it fails; `refused`, if given, tells whether the service turned the room
    /// down. A failure quiets the harness's asks for a while.
    template <class F> bool Try(F start, const char* what, bool* refused = nullptr) {
        auto task = start();
        quietUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        if (!Until([&] { return task.IsCompleted(); })) return Said(false, "The service did not answer in time");
        const auto result = task.Result();
        if (result.IsSuccess()) {
            quietUntil = {};
            return true;
        }
        if (refused) *refused = result.template HasError<JoinRoomFailedError>();
        const ResultError& error = *result.Errors().front();
        std::fprintf(stderr, "The game could not %s: %s (%s)\n", what, error.Message().c_str(),
                     ShortTypeName(typeid(error)).c_str());
        return false;
    }
    /// A player's event of the device's own, sent through the service.
    template <class T> void SendAs(Device& device, const T& data) { SendAs(device, device.Id(), data); }
    template <class T> void SendAs(Device& device, const std::string& guid, const T& data) {
        const auto* entry = NetworkEventTypes::Find(typeid(T));
        if constexpr (std::is_same_v<T, EnterStateEvent> || std::is_same_v<T, ReadyStateEvent>) {
            Send(device, NetworkMessage::Of(data));
        } else {
            Send(device, NetworkMessage::Of(PlayerEventData{guid, entry->wireName, *entry->write(&data)}));
        }
    }
    void Send(Device& device, const NetworkMessage& message, std::vector<std::int32_t> targets = {}) {
        std::string typeName;
        const auto body = SkeinEventSystem::Compress(message, typeName);
        const std::uint32_t id = std::uint32_t(device.Actor() - 1) * 65'536u + device.uid++;
        for (const ChunkedEvent& chunk : ChunkedEvent::Cut(id, typeName, *body))
            device.client.RaiseEvent(1, chunk.Write(), {.targets = targets});
    }

    /// The players' ids in place of the marks that stand for them.
    std::string WithIds(std::string_view text) const {
        std::string json;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char next = i + 1 < text.size() ? text[i + 1] : 0;
            if (text[i] == '@' && (next == 'h' || next == 'b' || next == 'e' || next == 'c')) {
                json += next == 'h'   ? network->Client().LocalPlayer().userId
                        : next == 'b' ? bea.Id()
                        : next == 'e' ? eve.Id()
                                      : ReconnectCurrentIndexEvent(0, challenge).config;
                ++i;
            } else {
                json += text[i];
            }
        }
        return json;
    }

    /// As the service delivers a message of this device's to the game: in chunks, stamped, the host's as the host's.
    void Deliver(Device& device, bool stamped, const std::string& typeName, std::string_view text) {
        const std::string json = WithIds(text);
        const auto bytes = Engine::Deflate({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
        const std::string body(bytes.begin(), bytes.end());
        const std::uint32_t id = std::uint32_t(device.Actor() - 1) * 65'536u + device.uid++;
        for (const ChunkedEvent& chunk : ChunkedEvent::Cut(id, typeName, body)) {
            RoomClient::Event event{.sender = device.Actor(),
                                    .senderUserId = stamped ? device.Id() : std::string(),
                                    .senderWasMaster = device.Actor() == network->Client().MasterActor(),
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
    // a find, and is shown; HANDLERS_DEBUG shows the rest of the log too.
    static bool errored = false;
    static const LogListener quiet(
        [](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Error) errored = true;
            if (level >= LogLevel::Error || std::getenv("HANDLERS_DEBUG"))
                std::fprintf(stderr, "logged: %.*s\n", int(line.size()), line.data());
        },
        LogListener::Console::Silence);
    Room& room = TheRoom();
    room.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
    const std::vector<NetworkEventTypes::Entry>& classes = NetworkEventTypes::All();
    // The classes by the byte that picks them, for writing cases by hand.
    [[maybe_unused]] static const bool listed = [&] {
        if (std::getenv("HANDLERS_DEBUG"))
            for (std::size_t i = 0; i < classes.size(); ++i)
                std::fprintf(stderr, "class %zu: %s\n", i, classes[i].wireName.c_str());
        return true;
    }();
    Input input{data, size};
    const Stage scene = Stage(input.Byte() % StageCount);
    // A second between inputs, so that no device runs out of what it may send in a while.
    room.Frame(1);
    // Where the game cannot be got this time, the input waits for a later one: nothing of it is a find.
    if (!room.Reach(scene)) return 0;
    // What the game logs while the harness moves it, as no player's game is moved, is no find: only what the input's
    // messages lead to counts.
    errored = false;
    for (int messages = 0; input.size > 0 && messages < 8; ++messages) {
        const std::uint8_t who = input.Byte();
        const std::string& typeName = classes[input.Byte() % classes.size()].wireName;
        const std::size_t length = std::size_t(input.Byte()) << 8 | input.Byte();
        const std::string_view json = input.Text(length);
        Device& device = who & 1 ? room.eve : room.bea;
        // Once the game has left its room, as on its own way out, nothing more reaches it.
        if (!device.client.InRoom() || !room.network->Client().InRoom()) break;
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
        std::fprintf(stderr, "scene %d, state %d, in room %d, inflated %llu\n", int(scene), int(room.Current()),
                     room.network->Client().InRoom(),
                     static_cast<unsigned long long>(room.network->Channel().InflatedBytes()));
    return 0;
}
