#include "tests/playtest/Party.h"

#include "engine/platform/Screen.h"
#include "framework/core/json/JsonText.h"
#include "framework/core/json/JsonValue.h"
#include "game/Svc.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/entry/EntryScreens.h"
#include "game/multiplayer/entry/ModeSelection.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/windows/WindowService.h"
#include "net/INetworkSystem.h"
#include "tests/playtest/Children.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/bots/AvatarBot.h"
#include "tests/support/RoomServers.h"

#include <fstream>
#include <set>
#include <unistd.h>

namespace Corvane::Project {
namespace {

namespace fs = std::filesystem;

/// In seconds of real time, for a busy machine rather than a speed.
constexpr float LongestWaitForRoom = 90;

constexpr std::array<std::string_view, 6> Names{"Ann", "Bob", "Carol", "Dev", "Emi", "Femi"};

/// Where the party ends: in the room, in the lobby, once the game has begun, once every step is played, or at the end.
enum class Goal { Joined, Lobby, Started, Steps, End };

Goal GoalNamed(const std::string& name) {
    if (name == "joined") return Goal::Joined;
    if (name == "lobby") return Goal::Lobby;
    if (name == "started") return Goal::Started;
    if (name == "steps") return Goal::Steps;
    if (name == "end") return Goal::End;
    throw ArgumentError("A party plays until joined, lobby, started, steps or end");
}

/// In seconds of real time: the longest a step may take, the others' included.
constexpr float LongestStep = 300;

/// Every player's cake as this device holds it: the challenge and each step's published result, in short.
JsonValue::Object Cakes() {
    JsonValue::Object cakes;
    const std::shared_ptr<ILobby> lobby = Svc::NetworkSystem()->CurrentLobby();
    if (!lobby) return cakes;
    for (const auto& player : lobby->KnownPlayers()) {
        const Ref<MiniGameSequence> sequence = player->Sequence();
        JsonValue::Array steps;
        for (int step = 0; sequence && step < sequence->StepCount(); ++step) {
            const auto record = player->TryGetCustomProperty<std::string>(fmt::format("StepData-{}", step));
            steps.push_back(record ? fmt::format("{:016x}", std::hash<std::string>()(*record)) : "none");
        }
        cakes.push_back({player->GetGuid(), JsonValue::Object{{"challenge", sequence ? sequence->Config()->Name() : ""},
                                                              {"steps", steps}}});
    }
    return cakes;
}

bool IsShown(const Ref<WindowID>& window) {
    return window->Exists() && window->State() == WindowState::Shown;
}

/// What the host's screen shows as the code, once it shows one.
std::string CodeOnScreen() {
    const Ref<SceneObject> label = Road::Control(WindowID::MpHostGame(), "codeInput");
    const Ref<StyledText> text = label ? label->GetComponent<StyledText>() : nullptr;
    return text ? text->GetText() : "";
}

/// The host reads the code out: the others find it here.
void Announce(const fs::path& exchange, const std::string& code) {
    const fs::path written = exchange / "code.part";
    std::ofstream(written) << code;
    fs::rename(written, exchange / "code");
}

std::string Heard(const fs::path& exchange) {
    std::ifstream file(exchange / "code");
    std::string code;
    file >> code;
    return code;
}

class PartyMemberBot {
public:
    PartyMemberBot(Playtest& test, const Arguments& arguments)
        : test(test), road(test.player), index(std::stoi(arguments.Option("index", "0"))),
          players(std::stoi(arguments.Option("players", "2"))), exchange(arguments.Option("exchange")),
          mode(arguments.Option("mode", "classic")), goal(GoalNamed(arguments.Option("until", "lobby"))),
          idleVoter(std::stoi(arguments.Option("idle-voter", "-1"))) {}

    bool IsHost() const { return index == 0; }

    /// Stays in the room until every player has got as far, so that nobody's leaving spoils another's road.
    void Linger() {
        std::ofstream(exchange / fmt::format("done-{}", index)) << "done";
        test.player.WaitUntil(
            [this] {
                for (int other = 0; other < players; ++other) {
                    if (!fs::exists(exchange / fmt::format("done-{}", other))) return false;
                }
                return true;
            },
            LongestWaitForRoom);
    }

    void Play() {
        road.Click(WindowID::MainMenu(), "multiplayerButton");
        road.AwaitState(GameStates::Multiplayer);
        IsHost() ? Host() : Join();
        if (goal == Goal::Joined) return AwaitEveryone();
        test.player.Await(
            "the avatars", [] { return Road::State() == GameStates::MpCreateAvatar; }, LongestWaitForRoom);
        PlayAvatarCreation(test.player, Names[size_t(index) % Names.size()]);
        test.player.Await("the lobby", [] { return Road::State() == GameStates::MpLobby; }, LongestWaitForRoom);
        test.player.Await("the lobby's screen", [] { return IsShown(WindowID::MpLobby()); });
        AwaitEveryone();
        test.player.Await(
            "everybody ready",
            [] {
                const auto players = Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers();
                return std::ranges::all_of(players, [](const auto& player) { return player->IsReady(); });
            },
            LongestWaitForRoom);
        test.player.Wait(1.5f);
        test.player.Shot("lobby");
        seen = int(Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers().size());
        if (goal == Goal::Lobby) return;
        if (IsHost()) StartGame();
        test.player.Await(
            "the game's start",
            [this] { return Road::State() == GameStates::MpPreSession || (road.FollowDialogue(), false); },
            LongestWaitForRoom);
        test.player.Shot("started");
        if (goal == Goal::Started) return;
        PlaySteps();
        cakes = Cakes();
        if (goal == Goal::Steps) return;
        if (seen > 2) Judge();
        test.player.Await(
            "the post-session", [this] { return !road.FollowDialogue() && IsShown(WindowID::MpPostSession()); },
            LongestWaitForRoom);
        test.player.Wait(1);
        test.player.Shot("post-session");
    }

    /// Each mini-game by touch, until the last step's results have reached this device.
    void PlaySteps() {
        const auto finished = [] { return Svc::GameController()->IsFinished(); };
        while (!finished()) {
            const auto playing = [] {
                const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
                return Road::State() == GameStates::MpInGame && game && game->IsPlaying();
            };
            test.player.Await(
                "a mini-game or the end", [&] { return !road.FollowDialogue() && (playing() || finished()); },
                LongestStep);
            if (finished()) break;
            const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
            road.miniGames.push_back(game->Type().name);
            road.bots.Play(test.player, game);
            test.player.Await(
                "the waiting room or the next step", [&] { return Road::State() != GameStates::MpInGame; },
                LongestStep);
            if (IsShown(WindowID::MpWaitingRoom())) test.player.Shot("waiting");
        }
    }

    /// Lays every medal on a cake by touch, a different one for each player, unless this player lets the time run
    /// out; then reads the ranking off the results, and goes on.
    void Judge() {
        test.player.Await(
            "the vote", [this] { return !road.FollowDialogue() && IsShown(WindowID::MpVote()); }, LongestWaitForRoom);
        test.player.Wait(1);
        const auto screen = WindowID::MpVote()->GetWindow()->GetComponent<MpVoteWindow>();
        if (index != idleVoter) {
            const auto cards = screen->GetComponentsInChildren<VoteTarget>();
            int placed = 0;
            for (const Ref<VoteToken>& token : screen->GetComponentsInChildren<VoteToken>()) {
                const Ref<VoteTarget> card = cards[size_t(index + placed++) % cards.size()];
                test.player.Drag(token->Owner(), card->Owner(), 0.5f);
                test.player.Wait(0.3f);
            }
            test.player.Shot("vote");
            road.Click(WindowID::MpVote(), "continueButton");
        }
        test.player.Await(
            "the results", [this] { return !road.FollowDialogue() && IsShown(WindowID::MpResults()); },
            LongestWaitForRoom);
        test.player.Wait(2.5f);
        test.player.Shot("results");
        for (const auto& player : Svc::MultiplayerScoreManager()->OrderedPlayers())
            ranking.push_back(JsonValue::Object{{"player", player->GetGuid()},
                                                {"score", Svc::MultiplayerScoreManager()->GetScoreForPlayer(*player)}});
        road.Click(WindowID::MpResults(), "continueButton");
    }

    JsonValue::Object Report() const {
        JsonValue::Array states(road.states.begin(), road.states.end());
        JsonValue::Array errors(test.errors.begin(), test.errors.end());
        return {{"index", index},   {"host", IsHost()},
                {"code", code},     {"playersInLobby", seen},
                {"states", states}, {"miniGames", JsonValue::Array(road.miniGames.begin(), road.miniGames.end())},
                {"cakes", cakes},   {"ranking", ranking},
                {"errors", errors}};
    }

private:
    void Host() {
        road.Click(WindowID::Multiplayer(), "createGameButton");
        road.AwaitState(GameStates::MpHostGame);
        test.player.Await("the room code", [this] { return IsCompleteRoomCode(code = CodeOnScreen()); }, 60);
        test.player.Shot("code");
        if (mode == "freeform") ChooseFreeform();
        Announce(exchange, code);
        road.Click(WindowID::MpHostGame(), "hostButton");
    }

    void ChooseFreeform() {
        road.Click(WindowID::MpHostGame(), "gameModeButton");
        test.player.Await("the modes", [] { return IsShown(WindowID::ModeSelection()); });
        test.player.Wait(0.5f);
        for (const auto& button :
             WindowID::ModeSelection()->GetWindow()->GetComponentsInChildren<ModeSelectionButtonRootVisualizer>()) {
            if (button->Data() && button->Data()->GameMode == GameModeConfig::Freeform()) {
                test.player.Shot("modes");
                return test.player.Click(button->Owner());
            }
        }
        throw Error("The mode selection offers no free-form");
    }

    void Join() {
        test.player.Await(
            "the host's code", [this] { return IsCompleteRoomCode(code = Heard(exchange)); }, LongestWaitForRoom);
        road.Click(WindowID::Multiplayer(), "joinGameButton");
        road.AwaitState(GameStates::MpJoinGame);
        road.Click(WindowID::MpJoinGame(), "inputField");
        test.player.Type(code);
        test.player.Shot("typed");
        road.Click(WindowID::MpJoinGame(), "joinButton");
    }

    /// Everybody is in the room, as this device knows it.
    void AwaitEveryone() {
        test.player.Await(
            "everybody in the room",
            [this] {
                const std::shared_ptr<ILobby> lobby = Svc::NetworkSystem()->CurrentLobby();
                return lobby && int(lobby->ConnectedPlayers().size()) == players;
            },
            LongestWaitForRoom);
    }

    void StartGame() {
        road.Click(WindowID::MpLobby(), "continueButton");
        if (mode == "freeform") road.Click(WindowID::MpFreeformSelection(), "selectButton");
    }

    Playtest& test;
    Road road;
    JsonValue::Object cakes;
    int index, players;
    fs::path exchange;
    std::string mode, code;
    Goal goal;
    /// The player who lets the voting time run out; -1 for nobody.
    int idleVoter = -1;
    JsonValue::Array ranking;
    int seen = 0;
};

}

int Party(const Arguments& arguments) {
    const int players = std::stoi(arguments.Option("players", "2"));
    if (players < 2 || players > 6) throw ArgumentError("A party has 2 to 6 players");
    const Testing::RoomServers servers;
    const TemporaryFolder exchange;
    std::vector<Child> members;
    for (int index = 0; index < players; ++index) {
        std::vector<std::string> words{"playtest",   "party-member",
                                       "--index",    std::to_string(index),
                                       "--players",  std::to_string(players),
                                       "--cloud",    servers.CloudAddress(),
                                       "--rooms",    servers.RoomsAddress(),
                                       "--exchange", exchange.Path().string(),
                                       "--seed",     std::to_string(std::stoi(arguments.Option("seed", "1")) + index)};
        for (const char* option : {"mode", "until", "style", "size", "idle-voter"}) {
            if (arguments.options.contains(option))
                words.insert(words.end(), {"--" + std::string(option), arguments.Option(option)});
        }
        if (arguments.options.contains("shots"))
            words.insert(
                words.end(),
                {"--shots", (fs::path(arguments.Option("shots")) / fmt::format("player-{}", index + 1)).string()});
        members.push_back(Start(words));
    }

    JsonValue::Array reports;
    bool ok = true;
    std::set<std::string> cakeSets, rankings;
    for (Child& member : members) {
        JsonValue report = Finish(member);
        const JsonValue* memberOk = report.IsObject() ? report.Find("ok") : nullptr;
        ok = ok && memberOk && memberOk->AsBool();
        if (const JsonValue* cakes = report.IsObject() ? report.Find("cakes") : nullptr)
            cakeSets.insert(PrintJson(*cakes));
        if (const JsonValue* ranking = report.IsObject() ? report.Find("ranking") : nullptr)
            rankings.insert(PrintJson(*ranking));
        reports.push_back(std::move(report));
    }
    // Once the steps are played, every device holds the same cakes.
    const Goal goal = GoalNamed(arguments.Option("until", "lobby"));
    const bool sameCakes = goal < Goal::Steps || cakeSets.size() == 1;
    // And after the vote, every device ranks the players alike.
    const bool sameRanking = goal < Goal::End || players < 3 || rankings.size() == 1;
    ok = ok && sameCakes && sameRanking;
    fmt::print("{}\n", PrintJson(JsonValue::Object{
                           {"ok", ok}, {"sameCakes", sameCakes}, {"sameRanking", sameRanking}, {"players", reports}}));
    return ok ? 0 : 1;
}

int PartyMember(const Arguments& arguments) {
    const TemporaryFolder home;
    GameLaunch launch{.home = home.Path()};
    launch.settings.server = arguments.Option("cloud");
    launch.settings.roomServer = arguments.Option("rooms");
    launch.settings.serverTimeout = 30;
    Vector2Int window;
    if (std::sscanf(arguments.Option("size", "540x960").c_str(), "%4dx%4d", &window.x, &window.y) == 2)
        Screen::SetSize(Screen::FitInto(window).Size());

    Playtest test(arguments);
    test.player.keepsRealTime = true;
    PartyMemberBot bot(test, arguments);
    const bool played = Log::Guarded("the party", [&] {
        test.Boot(launch);
        bot.Play();
    });
    // A player who got stuck stops waiting for the others too.
    Log::Guarded("the end of the party", [&] { bot.Linger(); });
    JsonValue::Object report = bot.Report();
    report.insert(report.begin(), {"ok", played && test.errors.empty()});
    fmt::print("{}\n", PrintJson(report));
    return played && test.errors.empty() ? 0 : 1;
}

}
