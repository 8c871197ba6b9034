#include "tests/playtest/Party.h"
#include "devtools/panel/ReflectiveTweakPanel.h"
#include "devtools/panel/TweakPanelDisplayController.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Text.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/EnumInfo.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "framework/core/json/JsonText.h"
#include "framework/core/json/JsonValue.h"
#include "game/Svc.h"
#include "game/distractions/DistractionConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/multiplayer/distractions/DistractionProtocol.h"
#include "game/multiplayer/entry/EntryScreens.h"
#include "game/multiplayer/entry/ModeSelection.h"
#include "game/multiplayer/judging/JudgingStates.h"
#include "game/multiplayer/judging/reveal/MpRevealWindow.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/multiplayer/judging/voting/VoteWidgets.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/multiplayer/lobby/FreeformSelection.h"
#include "game/multiplayer/lobby/PlayerLists.h"
#include "game/multiplayer/session/LocationProvider.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/narrative/DialogueConfig.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/windows/WindowService.h"
#include "net/INetworkSystem.h"
#include "presentation/snapshots/CakeSnapshotCache.h"
#include "presentation/snapshots/ISnapshotService.h"
#include "tests/playtest/Children.h"
#include "tests/playtest/ErrorJournal.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/StepRunner.h"
#include "tests/playtest/bots/AvatarBot.h"
#include "tests/support/RoomServers.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <thread>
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

/// A person's pace on the vote: the seconds it takes to lay one medal, of which carrying it is the most.
constexpr float MedalSeconds = 1.5f, MedalCarrySeconds = 1.1f;
/// Tavia's line is typed out in a second: a photograph a little later shows it whole.
constexpr float TimeToType = 1.3f;

/// In seconds of real time: the longest a step may take, the others' included.
constexpr float LongestStep = 300;

/// In seconds of real time, in a chaos party: the longest a game may stay in one state, and its whole road.
constexpr float LongestInOneState = 240;
constexpr float LongestChaosRoad = 1400;

/// Set when the party sends the game to the background, for as long as its file says.
volatile std::sig_atomic_t awayAsked = 0;

void AskAway(int) {
    awayAsked = 1;
}

/// Where a player's process may be killed: once in the lobby, while the second mini-game (or the only one) is played,
/// or as the reveal begins, before the host has given the order of the cakes; or, in a classic game, as the location
/// reveal begins, around the host's draw and order. A stuck voter is frozen once the vote is on its screen.
enum class Moment { Lobby, Step, Reveal, Vote, Location };

Moment MomentNamed(const std::string& name) {
    if (name == "lobby") return Moment::Lobby;
    if (name == "step") return Moment::Step;
    if (name == "reveal") return Moment::Reveal;
    if (name == "vote") return Moment::Vote;
    if (name == "location") return Moment::Location;
    throw ArgumentError("A player is killed in the lobby, the location reveal, a step or the reveal");
}

std::string_view NameOf(Moment moment) {
    constexpr std::array<std::string_view, 5> names{"lobby", "step", "reveal", "vote", "location"};
    return names[size_t(moment)];
}

/// The file by which a player started again tells the party that the host has let it in again.
fs::path RejoiningFile(const fs::path& exchange, int index) {
    return exchange / fmt::format("rejoining-{}", index);
}

/// The file by which a player tells the party that it has got to the moment.
fs::path ReachedFile(const fs::path& exchange, int index, Moment moment) {
    return exchange / fmt::format("reached-{}-{}", index, NameOf(moment));
}

/// Every player's cake as this device holds it: the challenge and each step's published result, in short, or "empty"
/// where this device's copy of that player's cake has no result for the step, whatever was published: it would show
/// an empty plate there.
JsonValue::Object Cakes() {
    JsonValue::Object cakes;
    const std::shared_ptr<ILobby> lobby = Svc::NetworkSystem()->CurrentLobby();
    if (!lobby) return cakes;
    for (const auto& player : lobby->KnownPlayers()) {
        // One who was put out for good is shown nowhere, and known only where he was seen before he left.
        if (!player->IsConnected()) continue;
        const Ref<MiniGameSequence> sequence = player->Sequence();
        JsonValue::Array steps;
        for (int step = 0; sequence && step < sequence->StepCount(); ++step) {
            const auto record = player->TryGetCustomProperty<std::string>(fmt::format("StepData-{}", step));
            const Ref<MiniGameStorageBase> storage = sequence->GetStep(step)->DataStorage();
            if (storage && !storage->HasParsedSerializableData())
                steps.push_back("empty");
            else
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

/// The notices of a distraction turn, one of which every device shows.
std::vector<Ref<WindowID>> DistractionNotices() {
    return {WindowID::MpDistractionRejected(),      WindowID::MpDistractionGivenToEveryone(),
            WindowID::MpDistractionGivenToPlayer(), WindowID::MpDistractionUsedOnEveryone(),
            WindowID::MpDistractionUsedOnPlayer(),  WindowID::MpDistractionUsedOnYou()};
}

int CurrentStepIndex() {
    const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
    return sequence ? sequence->CurrentStepIndex() : -1;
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

/// Spoils every photograph, as a device whose drawing fails would.
struct SpoiledShot : Object, ISnapshotPreprocessor {
    void Apply(const Ref<SceneObject>&, const ISnapshotSettings&) override { throw Error("This device cannot draw"); }
    void Revert() override {}
};

class PartyMemberBot {
public:
    PartyMemberBot(Playtest& test, const Arguments& arguments)
        : test(test), road(test.player), index(std::stoi(arguments.Option("index", "0"))),
          players(std::stoi(arguments.Option("players", "2"))), exchange(arguments.Option("exchange")),
          mode(arguments.Option("mode", "classic")), goal(GoalNamed(arguments.Option("until", "lobby"))),
          idleVoter(std::stoi(arguments.Option("idle-voter", "-1"))), rejoining(arguments.Option("rejoin") == "yes"),
          holdInLobby(arguments.Option("hold-in-lobby") == "yes"), challenge(arguments.Option("challenge", "")),
          photoFails(arguments.Option("photo-fails") == "yes"), distraction(arguments.Option("distraction", "")),
          away(std::stoi(arguments.Option("away", "-1"))), awayFor(std::stof(arguments.Option("away-for", "17"))),
          awayInLobby(arguments.Option("away-at", "step") == "lobby"),
          awayInPlay(arguments.Option("away-at", "step") == "play"), late(arguments.Option("late") == "yes"),
          tie(arguments.Option("tie") == "yes"), again(arguments.Option("again") == "yes") {}

    /// The one who made the room.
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
        if (chaos) {
            WatchTheReveal();
            return PlayThroughChaos();
        }
        if (rejoining) return Rejoin();
        if (late) return JoinLate();
        road.Click(WindowID::MainMenu(), "multiplayerButton");
        road.AwaitState(GameStates::Multiplayer);
        IsHost() ? Host() : Join();
        if (goal == Goal::Joined) return AwaitEveryone();
        test.player.Await(
            "the avatars", [] { return Road::State() == GameStates::MpCreateAvatar; }, LongestWaitForRoom);
        // A device that cannot photograph its avatar still comes to the lobby with a picture.
        SpoiledShot spoiled;
        if (photoFails) Svc::Snapshot()->AddPreprocessor(&spoiled);
        PlayAvatarCreation(test.player, Names[size_t(index) % Names.size()]);
        test.player.Await("the lobby", [] { return Road::State() == GameStates::MpLobby; }, LongestWaitForRoom);
        if (photoFails) Svc::Snapshot()->RemovePreprocessor(&spoiled);
        PlayFromLobby();
    }

    /// One who is not of the party tries the code once its game is under way, and is told so.
    void JoinLate() {
        test.player.Await(
            "the party's start", [this] { return fs::exists(ReachedFile(exchange, 0, Moment::Location)); },
            LongestWaitForRoom * 2);
        road.Click(WindowID::MainMenu(), "multiplayerButton");
        road.AwaitState(GameStates::Multiplayer);
        Join();
        test.player.Await(
            "the host's answer",
            [] {
                const Ref<SceneObject> buttons = Road::Control(WindowID::GenericMessagePopup(), "buttonParent");
                return buttons && Player::CanReach(buttons);
            },
            LongestWaitForRoom);
        test.player.Wait(0.5f);
        test.player.Shot("refused");
        for (const char* field : {"headerLocalize", "messageStaticLocalize"}) {
            const Ref<SceneObject> label = Road::Control(WindowID::GenericMessagePopup(), field);
            const Ref<Text> text = label ? label->GetComponentInChildren<Text>() : nullptr;
            refusal.push_back(text ? text->GetText() : "");
        }
        road.AnswerMessage(0);
        test.player.Await("the message's end", [] { return !IsShown(WindowID::GenericMessagePopup()); });
    }

    /// A player whose game was killed starts it again and takes the main menu's offer to rejoin.
    void Rejoin() {
        test.player.Await(
            "the offer to rejoin",
            [] {
                const Ref<SceneObject> buttons = Road::Control(WindowID::GenericMessagePopup(), "buttonParent");
                return buttons && Player::CanReach(buttons);
            },
            LongestWaitForRoom);
        road.AnswerMessage(0);
        test.player.Await("the way back", [] { return Road::State() != GameStates::MainMenu; }, LongestWaitForRoom);
        // Let in again, and catching up: the party may freeze the game here.
        test.player.Await(
            "the host's welcome",
            [] {
                const auto me = Svc::NetworkSystem()->LocalPlayer();
                return Road::State() != GameStates::MpReconnect || (me && me->IsReconnecting());
            },
            LongestWaitForRoom);
        // Long enough for the room to hear that this player is on the way back, and not one who holds it up.
        test.player.Wait(2);
        std::ofstream(RejoiningFile(exchange, index)) << "";
        test.player.Await(
            "the room again",
            [] {
                const GameStates state = Road::State();
                return state != GameStates::MpReconnect && state != GameStates::MainMenu;
            },
            LongestWaitForRoom * 2);
        if (Road::State() == GameStates::MpLobby) return PlayFromLobby();
        test.player.Shot("rejoined");
        PlayOn();
    }

    void PlayFromLobby() {
        test.player.Await("the lobby's screen", [] { return IsShown(WindowID::MpLobby()); });
        Reached(Moment::Lobby);
        // A party that kills a player in the lobby waits for the player's return before it begins.
        if (holdInLobby) test.player.Await("the party's go-ahead", [this] { return fs::exists(exchange / "resume"); });
        test.player.Wait(1);
        test.player.Shot("lobby-arrived");
        // Switched away as the lobby opens, a phone's call; the others see that, and wait for the player's return.
        if (index == away && awayInLobby && !std::exchange(wentAway, true)) test.player.GoAway(awayFor);
        AwaitEveryone();
        std::optional<float> awaySeen;
        test.player.Await(
            "everybody ready",
            [&] {
                const auto players = Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers();
                const bool someoneAway =
                    std::ranges::any_of(players, [](const auto& player) { return !player->AppInForeground(); });
                if (someoneAway && !awaySeen) awaySeen = Time::UnscaledNow();
                if (someoneAway && *awaySeen >= 0 && Time::UnscaledNow() - *awaySeen > 1) {
                    test.player.Shot("lobby-away");
                    awaySeen = -1;
                }
                return std::ranges::all_of(players, [](const auto& player) { return player->IsReady(); });
            },
            LongestWaitForRoom);
        // Everybody appears with a picture, whether the photograph worked or not.
        test.player.Await(
            "every avatar",
            [] {
                const auto players = Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers();
                return std::ranges::all_of(players, [](const auto& player) { return bool(player->Avatar()); });
            },
            LongestWaitForRoom);
        test.player.Wait(1.5f);
        test.player.Shot("lobby");
        seen = int(Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers().size());
        if (goal == Goal::Lobby) return;
        // Whoever holds the room now starts it: the one who made it may have gone and come back.
        if (Svc::NetworkSystem()->LocalPlayer()->IsHost()) StartGame();
        test.player.Await(
            "the game's start",
            [this] {
                if (Road::State() == GameStates::MpLocationReveal) AtLocationReveal();
                return Road::State() == GameStates::MpPreSession || (road.FollowDialogue(), false);
            },
            LongestWaitForRoom);
        test.player.Shot("started");
        if (goal == Goal::Started) return;
        PlayOn();
    }

    /// From wherever the steps are to the end.
    void PlayOn() {
        PlaySteps();
        cakes = Cakes();
        // The steps missing from the cakes of those still here, which the reveal and the vote show.
        const JsonValue held(cakes);
        for (const auto& player : Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers()) {
            const JsonValue* cake = held.Find(player->GetGuid());
            for (const JsonValue& step : cake ? cake->Find("steps")->AsArray() : JsonValue::Array())
                emptyPlates += step.AsString() == "empty";
        }
        if (goal == Goal::Steps) return;
        test.player.Await(
            "the reveal or what follows",
            [this] { return !road.FollowDialogue() && Road::State() != GameStates::MpPostGame; }, LongestWaitForRoom);
        if (Road::State() == GameStates::MpReveal) {
            Reached(Moment::Reveal);
            test.player.Await("the first cake", [] { return IsShown(WindowID::MpReveal()); }, LongestWaitForRoom);
            Cheer();
        }
        speaking.reset();
        test.player.Await(
            "the vote or the post-session",
            [this] {
                Overhear(DialogueConfig::Multiplayer::Voting(), WindowID::MpVote(), "vote-narrator", narrated);
                return !road.FollowDialogue() && (IsShown(WindowID::MpVote()) || IsShown(WindowID::MpPostSession()));
            },
            LongestWaitForRoom);
        if (IsShown(WindowID::MpVote())) Judge();
        test.player.Await(
            "the post-session", [this] { return !road.FollowDialogue() && IsShown(WindowID::MpPostSession()); },
            LongestWaitForRoom);
        test.player.Wait(1);
        test.player.Shot("post-session");
        // The host bakes again and waits in the lobby, where the others, who have not decided, are not ready yet.
        if (again && IsHost()) {
            road.Click(WindowID::MpPostSession(), "playAgainButton");
            test.player.Await("the lobby again", [] { return IsShown(WindowID::MpLobby()); }, LongestWaitForRoom);
            test.player.Wait(1.5f);
            test.player.Shot("lobby-again");
            const auto others = Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers();
            undecidedReady = int(std::ranges::count_if(
                others, [](const auto& player) { return !player->IsMine() && player->IsReady(); }));
        }
    }

    /// Taps two reactions at the cake on show, each player others, which fly across every screen.
    void Cheer() {
        test.player.Wait(1.5f);
        for (int tap = 0; tap < 2 && IsShown(WindowID::MpReveal()); ++tap) {
            const auto buttons = WindowID::MpReveal()->GetWindow()->GetComponentsInChildren<ReactionListItem>();
            if (buttons.empty()) return;
            test.player.Click(buttons[size_t(index + tap) % buttons.size()]->Owner());
            test.player.Wait(0.8f);
        }
        test.player.Shot("cheered");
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
                "a mini-game, a distraction's screen or the end",
                [&] {
                    return !road.FollowDialogue() && (playing() || finished() || !PendingDistractionScreen().empty());
                },
                LongestStep);
            if (TakeDistractionTurn()) continue;
            if (finished()) break;
            const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
            const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
            if (sequence->CurrentStepIndex() == std::min(1, sequence->StepCount() - 1)) {
                Reached(Moment::Step);
                if (index == away && !awayInLobby && !awayInPlay && !std::exchange(wentAway, true) && CameBackBehind())
                    continue;
                if (index == away && awayInPlay && !wentAway) GoAwayDuringPlay(game);
            }
            road.miniGames.push_back(game->Type().name);
            NoteAppliedDistractions();
            road.bots.Play(test.player, game);
            test.player.interruptions = nullptr;
            // Back too late, the game stopped under the word that the others went on.
            if (wentAway && awayInPlay && IsShown(WindowID::GenericMessagePopup()) && !caughtUp) {
                test.player.Shot("behind");
                CatchUp();
                caughtUp = true;
                continue;
            }
            test.player.Await(
                "the waiting room or the next step", [&] { return Road::State() != GameStates::MpInGame; },
                LongestStep);
            if (IsShown(WindowID::MpWaitingRoom())) test.player.Shot("waiting");
        }
    }

    /// Sends the game away as the step begins. Back after longer than the game allows, the player is told that the
    /// others went on, and catches up with them. False if the game went on as it was.
    bool CameBackBehind() {
        test.player.GoAway(awayFor);
        test.player.Wait(1);
        if (!IsShown(WindowID::GenericMessagePopup())) return false;
        CatchUp();
        return true;
    }

    /// Four seconds into play the game goes to the background, and runs there as a desktop's does while minimised.
    void GoAwayDuringPlay(const Ref<MiniGameBase>& game) {
        const float at = Time::UnscaledNow() + 4;
        test.player.interruptions = [this, game, at] {
            if (wentAway || !game->IsPlaying() || Time::UnscaledNow() < at) return;
            wentAway = true;
            test.player.Shot("going-away");
            test.player.Background(awayFor);
        };
    }

    /// Says yes to the word that the others went on, and follows the way back into the room.
    void CatchUp() {
        road.AnswerMessage(0);
        test.player.Await("the way back", [] { return Road::State() == GameStates::MpReconnect; }, LongestWaitForRoom);
        test.player.Await(
            "the room again",
            [] {
                const GameStates state = Road::State();
                return state != GameStates::MpReconnect && state != GameStates::MainMenu;
            },
            LongestWaitForRoom * 2);
        test.player.Shot("caught-up");
    }

    /// The cake of the card that shows this name.
    static std::optional<Ref<SceneObject>> CardNamed(const std::vector<Ref<SceneObject>>& cakes,
                                                     std::string_view name) {
        for (const Ref<SceneObject>& cake : cakes) {
            const Ref<VotablePlayerSelectionHandler> card = cake->GetComponentInParent<VotablePlayerSelectionHandler>();
            const Ref<SceneObject> root = card ? card->Owner() : cake;
            for (const Ref<Text>& text : root->GetComponentsInChildren<Text>())
                if (text->GetText() == name) return cake;
        }
        return std::nullopt;
    }

    /// Photographs Tavia over the window once her line is typed out, the first time she is seen there this visit.
    void Overhear(const Ref<DialogueConfig>& word, const Ref<WindowID>& window, std::string_view name, bool& heard) {
        if (heard || !IsShown(window) || !word->IsPlaying()) return;
        if (!speaking) speaking = Time::UnscaledNow();
        if (Time::UnscaledNow() - *speaking < TimeToType) return;
        test.player.Shot(name);
        heard = true;
        speaking.reset();
    }

    /// Lays every medal on a cake by touch, at a person's pace once Tavia has had her word, a different cake for each
    /// player, unless this player lets the time run out; then reads the ranking off the results, and goes on.
    void Judge() {
        // Tavia's word as the vote opens, read to its end.
        test.player.Await(
            "the vote",
            [&] {
                Overhear(DialogueConfig::Multiplayer::Voting(), WindowID::MpVote(), "vote-narrator", narrated);
                return !road.FollowDialogue() && IsShown(WindowID::MpVote());
            },
            LongestWaitForRoom);
        Reached(Moment::Vote);
        const auto screen = WindowID::MpVote()->GetWindow()->GetComponent<MpVoteWindow>();
        if (index != idleVoter) {
            // Only what is drawn: the medals still in the tray, and the cakes on their cards.
            const auto tray = screen->GetComponentInChildren<SelectableVoteConfigListVisualizer>();
            std::vector<Ref<SceneObject>> medals, cakes;
            for (const auto& slot : tray->GetComponentsInChildren<SelectableVoteConfigIsSelectable>()) {
                if (Player::CanReach(slot->Owner()->FindDescendant("Hit"))) medals.push_back(slot->Owner());
            }
            for (const auto& card : screen->GetComponentsInChildren<VotablePlayerSelectionHandler>()) {
                if (const Ref<SceneObject> cake = card->Owner()->FindDescendant("Window");
                    Player::CanReach(card->Owner()))
                    cakes.push_back(cake ? cake : card->Owner());
            }
            if (cakes.empty() && !medals.empty()) throw Error("The vote shows medals but no cake to lay them on");
            ballotOffered = int(medals.size());
            for (size_t placed = 0; placed < medals.size(); ++placed) {
                Ref<SceneObject> cake = cakes[(size_t(index) + placed) % cakes.size()];
                if (tie) cake = CardNamed(cakes, Names[(size_t(index) + 1 + placed) % size_t(players)]).value_or(cake);
                // A second and a half a medal, as a person takes: pick it up, carry it over, let go and look.
                test.player.Drag(medals[placed]->FindDescendant("Face"), cake, MedalCarrySeconds);
                test.player.Wait(MedalSeconds - MedalCarrySeconds);
            }
            test.player.Shot("vote");
            ballotPlaced = int(screen->VoteConfigToPlayer().size());
            voter = Svc::NetworkSystem()->LocalPlayer()->GetGuid();
            road.Click(WindowID::MpVote(), "continueButton");
            ballotSeconds = float((DateTime::UtcNow() - MpVoteState::TimeEntered()).TotalSeconds());
        }
        // A tie at the top has Tavia say how it is settled, over the results that stay in play.
        speaking.reset();
        test.player.Await(
            "the results",
            [&] {
                Overhear(DialogueConfig::Multiplayer::TieBreaker(), WindowID::MpResults(), "results-tie-break",
                         tieNarrated);
                return !road.FollowDialogue() && IsShown(WindowID::MpResults());
            },
            LongestWaitForRoom);
        test.player.Wait(2.5f);
        test.player.Shot("results");
        tied = Svc::MultiplayerScoreManager()->HasMultipleTopScoringPlayers();
        connectedAtResults = int(Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers().size());
        for (const auto& [voter, votes] : Svc::MultiplayerVoteTracker()->GetVotes())
            ballots.push_back({voter->GetGuid(), int(votes.size())});
        for (const auto& player : Svc::MultiplayerScoreManager()->OrderedPlayers())
            ranking.push_back(JsonValue::Object{{"player", player->GetGuid()},
                                                {"score", Svc::MultiplayerScoreManager()->GetScoreForPlayer(*player)}});
        road.Click(WindowID::MpResults(), "continueButton");
    }

    /// The screen of a distraction turn that is up and that this device has not yet answered or photographed in this
    /// step, by the name it is noted under; empty for none.
    std::string PendingDistractionScreen() {
        const auto found = turns.find(CurrentStepIndex());
        const auto noted = [&](std::string_view key) {
            return found != turns.end() &&
                   std::ranges::any_of(found->second, [&](const auto& entry) { return entry.key == key; });
        };
        if (IsShown(WindowID::MpDistractionConfirm()) && !noted("offered")) return "offered";
        if (IsShown(WindowID::MpDistractionTarget()) && !noted("picked")) return "picked";
        if (IsShown(WindowID::MpDistractionAppear()) && !noted("waited")) return "waited";
        for (const Ref<WindowID>& notice : DistractionNotices()) {
            if (IsShown(notice) && !noted("window")) return "window";
        }
        return "";
    }

    /// Plays this device's part of a distraction turn by touch: the distractor takes what is offered on every step but
    /// the second, which it turns down, and picks the first player listed. Each screen is photographed, and the notice
    /// is written down with what the turn came to on this device. False when no screen of the turn waits.
    bool TakeDistractionTurn() {
        const std::string pending = PendingDistractionScreen();
        if (pending.empty()) return false;
        const int step = CurrentStepIndex();
        JsonValue::Object& turn = turns[step];
        if (turn.empty()) turn.push_back({"step", step});
        if (pending == "offered") {
            turn.push_back({pending, true});
            test.player.Wait(0.6f);
            test.player.Shot("distraction-offer");
            // Not through the road, which would wait for the narrator's word, which waits for the mini-game.
            test.player.Click(
                Road::Control(WindowID::MpDistractionConfirm(), step == 1 ? "rejectButton" : "acceptButton"));
        } else if (pending == "picked") {
            turn.push_back({pending, true});
            test.player.Wait(0.6f);
            test.player.Shot("distraction-target");
            const auto rows = WindowID::MpDistractionTarget()
                                  ->GetWindow()
                                  ->GetComponentsInChildren<SelectablePlayerSelectionHandler>();
            if (rows.empty()) throw Error("The distraction's target screen lists nobody");
            test.player.Click(rows.front()->Owner());
        } else if (pending == "waited") {
            turn.push_back({pending, true});
            test.player.Wait(0.4f);
            test.player.Shot("distraction-wait");
        } else {
            for (const Ref<WindowID>& notice : DistractionNotices()) {
                if (IsShown(notice)) turn.push_back({"window", notice->Name()});
            }
            const auto manager = Svc::MultiplayerDistractionManager();
            JsonValue::Array targets;
            for (const auto& target : manager->Targets()) targets.push_back(target->GetGuid());
            turn.push_back({"distractor", manager->Distractor() ? manager->Distractor()->GetGuid() : ""});
            turn.push_back({"distraction", manager->GetDistractionConfig()->Name()});
            turn.push_back({"accepted", manager->Accepted()});
            turn.push_back({"rejected", manager->Rejected()});
            turn.push_back({"targets", targets});
            test.player.Wait(0.6f);
            test.player.Shot("distraction-notice");
        }
        return true;
    }

    /// Which distractions the mini-game that is about to be played carries.
    void NoteAppliedDistractions() {
        JsonValue::Array applied;
        for (const auto& distraction : Svc::GameController()->AppliedDistractions()) {
            const IDistraction& kind = *distraction;
            applied.push_back(ShortTypeName(typeid(kind)));
        }
        JsonValue::Object& turn = turns[CurrentStepIndex()];
        if (turn.empty()) turn.push_back({"step", CurrentStepIndex()});
        turn.push_back({"applied", applied});
    }

    /// In a chaos party: plays on from wherever the game finds itself, whatever befell it, until the post-session or
    /// until it is out of the room with no way back. A state that holds it for too long fails it, by name.
    void PlayThroughChaos() {
        using Clock = std::chrono::steady_clock;
        const auto began = Clock::now();
        const auto secondsSince = [](Clock::time_point since) {
            return std::chrono::duration<float>(Clock::now() - since).count();
        };
        GameStates last = Road::State();
        auto enteredAt = Clock::now();
        for (;;) {
            const GameStates state = Road::State();
            if (state != last) {
                NoteStep(last, state);
                last = state;
                enteredAt = Clock::now();
                Note(state);
            }
            stuckIn = EnumName(state);
            if (secondsSince(enteredAt) > LongestInOneState)
                throw Error("Stuck in {} for {:.0f} s", EnumName(state), secondsSince(enteredAt));
            if (secondsSince(began) > LongestChaosRoad) throw Error("Still in {} at the end of the party", stuckIn);
            try {
                if (ChaosStep(state, secondsSince(enteredAt))) return;
            } catch (const std::exception& error) {
                // What befalls the game may cut an action short; the road goes on from wherever it is.
                hiccups.push_back(fmt::format("{}: {}", EnumName(state), error.what()));
            }
        }
    }

    /// One step of the road through the chaos from the state the game is in; true at its end.
    bool ChaosStep(GameStates state, float inState) {
        if (AnswerAnyMessage()) return false;
        if (road.FollowDialogue()) {
            test.player.Frame();
            return false;
        }
        if (TakeDistractionTurn()) return false;
        if (state == GameStates::MpCreateAvatar || state == GameStates::MpLobby || state == GameStates::MpInGame)
            inRoomOnce = true;
        switch (state) {
        case GameStates::MainMenu:
            if (!inRoomOnce && !restarted) {
                road.Click(WindowID::MainMenu(), "multiplayerButton");
                road.AwaitState(GameStates::Multiplayer);
                return false;
            }
            // Back at the menu: it offers to rejoin, or this game is out of the room for good.
            if (inState > 20) {
                outcome = "out";
                return true;
            }
            break;
        case GameStates::Multiplayer:
            if (IsHost() && !std::exchange(hosting, true) && !restarted) {
                Host();
                return false;
            }
            if (!IsHost() && !restarted && !joining &&
                Player::CanReach(Road::Control(WindowID::Multiplayer(), "joinGameButton"))) {
                Join();
                joining = true;
                return false;
            }
            if (inState > 20) {
                outcome = "out";
                return true;
            }
            break;
        case GameStates::MpJoinGame:
            // A join that failed leaves the screen up: try again.
            if (joining && inState > 15 && Player::CanReach(Road::Control(WindowID::MpJoinGame(), "joinButton"))) {
                road.Click(WindowID::MpJoinGame(), "joinButton");
                test.player.Wait(15);
                return false;
            }
            break;
        case GameStates::MpCreateAvatar:
            PlayAvatarCreation(test.player, Names[size_t(index) % Names.size()]);
            return false;
        case GameStates::MpLobby:
            if (IsShown(WindowID::MpLobby())) {
                Reached(Moment::Lobby);
                if (!started && StartWhenEveryoneIsIn(inState)) started = true;
                if (started && std::chrono::steady_clock::now() - lastStart > std::chrono::seconds(15)) started = false;
            }
            break;
        case GameStates::MpInGame:
            if (PlayMiniGame()) return false;
            break;
        case GameStates::MpReveal: Reached(Moment::Reveal); break;
        case GameStates::MpVote:
            if (IsShown(WindowID::MpVote()) && voted != visits[state]) {
                voted = visits[state];
                Vote();
                return false;
            }
            break;
        case GameStates::MpResults:
            if (IsShown(WindowID::MpResults()) && ranked != visits[state]) {
                ranked = visits[state];
                test.player.Wait(2.5f);
                ReadRanking();
                // What it holds once the game is over, before the post-session forgets it: every late word about the
                // cakes has come by now. Only whether each step is held counts here, as a device that is late to the
                // results may already have heard the others forget what they published.
                cakesAtEnd = Cakes();
                for (auto& [guid, cake] : cakesAtEnd) {
                    for (JsonValue& step : cake.Find("steps")->AsArray()) {
                        if (step.AsString() != "empty") step = JsonValue("held");
                    }
                }
                road.Click(WindowID::MpResults(), "continueButton");
                return false;
            }
            break;
        case GameStates::MpPostSession:
            // The game is over here: a fault that strikes before its window is up takes nothing from what it saw.
            if (chaos && outcome.empty()) {
                outcome = "post-session";
                KeepReport();
            }
            if (IsShown(WindowID::MpPostSession())) {
                test.player.Wait(1);
                test.player.Shot("post-session");
                outcome = "post-session";
                return true;
            }
            break;
        default: break;
        }
        test.player.Wait(0.2f);
        return false;
    }

    /// The host starts once everybody is in and ready, or, after a while, with whoever is; false while it waits.
    bool StartWhenEveryoneIsIn(float secondsInLobby) {
        const auto me = Svc::NetworkSystem()->LocalPlayer();
        if (!me || !me->IsHost()) return false;
        const auto connected = Svc::NetworkSystem()->CurrentLobby()->ConnectedPlayers();
        const bool ready = std::ranges::all_of(connected, [](const auto& player) { return player->IsReady(); });
        if ((int(connected.size()) < players && secondsInLobby < LongestWaitForRoom) || !ready) return false;
        if (!Player::CanReach(Road::Control(WindowID::MpLobby(), "continueButton"))) return false;
        test.player.Wait(1);
        road.Click(WindowID::MpLobby(), "continueButton");
        lastStart = std::chrono::steady_clock::now();
        return true;
    }

    /// Plays the mini-game that is on, if one is; false if none is.
    bool PlayMiniGame() {
        const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
        if (!game || !game->IsPlaying()) return false;
        const int step = CurrentStepIndex();
        if (!stepLengths.contains(step)) stepLengths[step] = game->CalculatePlayDuration().Seconds();
        road.miniGames.push_back(game->Type().name);
        road.bots.Play(test.player, game);
        // A message that stopped the game is answered on the road.
        test.player.Await(
            "the mini-game's end",
            [&] {
                return Road::State() != GameStates::MpInGame || !game || !game->IsPlaying() ||
                       IsShown(WindowID::GenericMessagePopup());
            },
            LongestStep);
        return true;
    }

    /// Answers whatever message is up with its first button (yes, or go on), but stays in the avatars. False if none is
    /// up that can be answered.
    bool AnswerAnyMessage() {
        const Ref<SceneObject> buttons = Road::Control(WindowID::GenericMessagePopup(), "buttonParent");
        if (!buttons || !buttons->ActiveInHierarchy()) return false;
        const auto answers = buttons->GetComponentsInChildren<PrettyButton>();
        // The first answer, which it gives, must be there to tap: the middle of the row may fall between two.
        if (answers.empty() || !Player::CanReach(answers.front()->Owner())) {
            if (!answers.empty() && IsShown(WindowID::GenericMessagePopup())) {
                const RaycastResult hit = EventSystem::Current().Raycast(Spot(answers.front()->Owner()).pixels);
                hiccups.push_back(
                    fmt::format("A message's answer lies under {}", hit ? hit.object->Path() : "nothing"));
            }
            return false;
        }
        std::string said;
        for (const Ref<StyledText>& text :
             WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<StyledText>()) {
            if (!text->GetText().empty()) said += (said.empty() ? "" : " / ") + text->GetText();
        }
        messages.push_back(JsonValue::Object{{"state", EnumName(Road::State())}, {"text", said}});
        test.player.Wait(1.2f);
        test.player.Shot("message");
        const bool quitting = Road::State() == GameStates::MpCreateAvatar && answers.size() > 1;
        test.player.Click(answers[quitting ? 1 : 0]->Owner());
        test.player.Wait(0.5f);
        return true;
    }

    /// Lays every medal by touch, and notes what each card showed.
    void Vote() {
        test.player.Wait(1);
        Reached(Moment::Vote);
        const auto screen = WindowID::MpVote()->GetWindow()->GetComponent<MpVoteWindow>();
        votes = JsonValue::Array{};
        for (const Ref<VotablePlayerCakeSnapshotVisualizer>& card :
             screen->GetComponentsInChildren<VotablePlayerCakeSnapshotVisualizer>()) {
            if (!card->Data()) continue;
            Ref<Texture> picture;
            const bool shown = CakeSnapshotCache::TryGetValue(card->Data()->Player(), picture) && picture;
            votes.push_back(JsonValue::Object{{"player", card->Data()->Player()->GetGuid()}, {"picture", shown}});
        }
        const auto cards = screen->GetComponentsInChildren<VotablePlayerSelectionHandler>();
        const auto tray = screen->GetComponentInChildren<SelectableVoteConfigListVisualizer>();
        int placed = 0;
        for (const Ref<SelectableVoteConfigSelectionHandler>& token :
             tray->GetComponentsInChildren<SelectableVoteConfigSelectionHandler>()) {
            if (cards.empty() || !IsShown(WindowID::MpVote())) break;
            const Ref<VotablePlayerSelectionHandler> card = cards[size_t(index + placed++) % cards.size()];
            test.player.Drag(token->Owner(), card->Owner(), 0.5f);
            test.player.Wait(0.3f);
        }
        test.player.Shot("vote");
        if (Player::CanReach(Road::Control(WindowID::MpVote(), "continueButton")))
            test.player.Click(Road::Control(WindowID::MpVote(), "continueButton"));
    }

    void ReadRanking() {
        test.player.Shot("results");
        ranking = JsonValue::Array{};
        for (const auto& player : Svc::MultiplayerScoreManager()->OrderedPlayers())
            ranking.push_back(JsonValue::Object{{"player", player->GetGuid()},
                                                {"score", Svc::MultiplayerScoreManager()->GetScoreForPlayer(*player)}});
    }

    /// Tells the party where this game is, and keeps each step's time: from its mini-game to the next step or the
    /// reveal.
    void Note(GameStates state) {
        ++visits[state];
        std::ofstream(exchange / fmt::format("states-{}", index), std::ios::app) << EnumName(state) << "\n";
        if (state == GameStates::MpReveal && revealedCakes.empty()) cakes = Cakes();
    }

    void NoteStep(GameStates from, GameStates to) {
        using Clock = std::chrono::steady_clock;
        // How each way back ended, with the host's last answer to this device.
        if (from == GameStates::MpReconnect)
            rejoins.push_back(JsonValue::Object{{"answer", EnumName(Svc::MultiplayerGateKeeper()->RequestJoinResult())},
                                                {"to", EnumName(to)}});
        if (to == GameStates::MpInGame && from != GameStates::MpInGame && !stepStarts.contains(CurrentStepIndex()))
            stepStarts[CurrentStepIndex()] = Clock::now();
        if (to != GameStates::MpPreGame && to != GameStates::MpReveal && to != GameStates::MpRevealSnapshot) return;
        for (const auto& [step, start] : stepStarts) {
            if (stepSeconds.contains(step) || !stepLengths.contains(step)) continue;
            stepSeconds[step] = std::chrono::duration<double>(Clock::now() - start).count();
        }
    }

    /// Notes each cake that the reveal builds, with how much of it is there to see.
    void WatchTheReveal() {
        const Ref<RevealContext> context = Svc::Reveal()->Context();
        context->InstantiateCake.Subscribe({&watcher, [this](Ref<MiniGameSequence> sequence) {
                                                // The cakes held as the reveal begins, even when the game came to it in
                                                // the background, unseen by the road.
                                                if (revealedCakes.empty() && !revealing) cakes = Cakes();
                                                revealing = sequence;
                                            }});
        context->CakeInstantiated.Subscribe(
            {&watcher, [this](Ref<SceneObject> cake) {
                 std::string baker;
                 if (const auto lobby = Svc::NetworkSystem()->CurrentLobby()) {
                     for (const auto& player : lobby->KnownPlayers())
                         if (player->Sequence() == revealing) baker = player->GetGuid();
                 }
                 int shown = 0;
                 for (const Ref<Renderer>& renderer : cake->GetComponentsInChildren<Renderer>())
                     shown += renderer->Owner()->ActiveInHierarchy() ? 1 : 0;
                 revealedCakes.push_back(JsonValue::Object{{"player", baker}, {"renderers", shown}});
             }});
    }

    JsonValue::Object ChaosReport() const {
        JsonValue::Array steps;
        for (const auto& [step, seconds] : stepSeconds)
            steps.push_back(JsonValue::Object{{"step", step}, {"seconds", seconds}, {"length", stepLengths.at(step)}});
        JsonValue::Object report = Report();
        report.push_back({"outcome", outcome});
        report.push_back({"cakesAtEnd", cakesAtEnd});
        report.push_back({"lastState", stuckIn});
        report.push_back({"revealed", revealedCakes});
        report.push_back({"votes", votes});
        report.push_back({"stepTimes", steps});
        report.push_back({"messages", messages});
        report.push_back({"rejoins", rejoins});
        report.push_back({"hiccups", JsonValue::Array(hiccups.begin(), hiccups.end())});
        return report;
    }

    /// Once it has reached the post-session, what it saw is kept, whatever befalls the game after.
    void KeepReport() const {
        const fs::path written = exchange / fmt::format("report-{}.part", index);
        std::ofstream(written) << PrintJson(ChaosReport());
        fs::rename(written, exchange / fmt::format("report-{}", index));
    }

    JsonValue::Object Report() const {
        if (late)
            return {{"refusal", JsonValue::Array(refusal.begin(), refusal.end())},
                    {"errors", JsonValue::Array(test.errors.begin(), test.errors.end())}};
        JsonValue::Array states(road.states.begin(), road.states.end());
        JsonValue::Array errors(test.errors.begin(), test.errors.end());
        JsonValue::Array steps;
        for (const auto& [step, turn] : turns) steps.push_back(turn);
        return {{"index", index},
                {"host", IsHost()},
                {"guid", Svc::NetworkSystem()->LocalPlayer() ? Svc::NetworkSystem()->LocalPlayer()->GetGuid() : ""},
                {"code", code},
                {"playersInLobby", seen},
                {"states", states},
                {"miniGames", JsonValue::Array(road.miniGames.begin(), road.miniGames.end())},
                {"distractionTurns", steps},
                {"cakes", cakes},
                {"emptyPlates", emptyPlates},
                {"ranking", ranking},
                {"connectedAtResults", connectedAtResults},
                {"ballot", JsonValue::Object{{"voter", voter},
                                             {"offered", ballotOffered},
                                             {"placed", ballotPlaced},
                                             {"seconds", ballotSeconds},
                                             {"narrated", narrated}}},
                {"tie", JsonValue::Object{{"tied", tied}, {"narrated", tieNarrated}}},
                {"undecidedReady", undecidedReady},
                {"ballots", ballots},
                {"errors", errors}};
    }

private:
    void Host() {
        road.Click(WindowID::Multiplayer(), "createGameButton");
        road.AwaitState(GameStates::MpHostGame);
        test.player.Await("the room code", [this] { return IsCompleteRoomCode(code = CodeOnScreen()); }, 60);
        test.player.Shot("code");
        if (mode == "freeform") ChooseFreeform();
        if (!challenge.empty() && mode != "freeform") Svc::LocationProvider()->ForceLocation(FindChallenge(challenge));
        if (!distraction.empty()) ForceDistractionOnThePanel();
        Announce(exchange, code);
        road.Click(WindowID::MpHostGame(), "hostButton");
    }

    /// As a developer would: F1 opens the tweak panel of a debug build, a tap on the distraction's button forces it on
    /// every turn, and F1 closes the panel again.
    void ForceDistractionOnThePanel() {
        const Ref<TweakPanelDisplayController> tools = TweakPanelDisplayController::Instance();
        if (!tools) throw Error("Only a debug build has the tweak panel that forces a distraction");
        test.player.PressKey(Key::F1);
        test.player.Await("the tweak panel", [&] { return tools->Panel()->Owner()->ActiveInHierarchy(); });
        test.player.Wait(0.5f);
        // Its label ends in the config's name made readable: "Extra ingredients ( Paris Mixing Dunk Spawn Sabotage)".
        const auto squeezed = [](std::string text) {
            std::erase_if(text, [](char c) { return c == ' ' || c == '_'; });
            std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            return text;
        };
        const std::string ending = "(" + squeezed(distraction) + ")";
        Ref<SceneObject> button;
        for (const Ref<Button>& each : tools->Panel()->Owner()->GetComponentsInChildren<Button>()) {
            const Ref<Text> label = each->GetComponentInChildren<Text>();
            if (label && squeezed(label->GetText()).ends_with(ending)) button = each->Owner();
            if (button) break;
        }
        if (!button) throw Error("The tweak panel has no button for the distraction {}", distraction);
        test.player.ScrollTo(button);
        test.player.Shot("panel-distraction");
        test.player.Click(button);
        test.player.PressKey(Key::F1);
        test.player.Await("the panel to close", [&] { return !tools->IsOpen(); });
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

    /// Says so, and shows the draw on a device that has become the host there.
    void AtLocationReveal() {
        Reached(Moment::Location);
        const auto me = Svc::NetworkSystem()->LocalPlayer();
        if (!IsHost() && me && me->IsHost() && !std::exchange(shownNewHost, true))
            test.player.Shot("location-new-host");
    }

    void Reached(Moment moment) const {
        if (!fs::exists(ReachedFile(exchange, index, moment)))
            std::ofstream(ReachedFile(exchange, index, moment)) << "";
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
        if (mode != "freeform") {
            test.player.Wait(0.5f);
            test.player.Shot("countdown");
        }
        if (mode == "freeform") {
            ChooseTheme();
            road.Click(WindowID::MpFreeformSelection(), "selectButton");
        }
    }

    /// A free-form challenge that was asked for: its theme is turned to with the arrows, as a host would.
    void ChooseTheme() {
        if (challenge.empty()) return;
        test.player.Await("the themes", [] { return IsShown(WindowID::MpFreeformSelection()); });
        const auto screen = WindowID::MpFreeformSelection()->GetWindow()->GetComponent<MpFreeformSelectionWindow>();
        for (int tries = 0; tries < 32; ++tries) {
            const auto& themes = screen->Context();
            if (themes && themes->SelectedItem() && themes->SelectedItem()->Name() == challenge) return;
            road.Click(WindowID::MpFreeformSelection(), "nextButton");
            test.player.Wait(0.3f);
        }
        throw Error("The free-form selection has no " + challenge);
    }

    Playtest& test;
    Road road;
    JsonValue::Object cakes;
    int emptyPlates = 0;
    int index, players;
    fs::path exchange;
    std::string mode, code;
    Goal goal;
    /// The player who lets the voting time run out; -1 for nobody.
    int idleVoter = -1;
    JsonValue::Array ranking;
    int seen = 0, connectedAtResults = 0;
    /// The medals this player was offered and laid; and each ballot as this device recorded it, by its voter.
    int ballotOffered = -1, ballotPlaced = -1;
    /// From the vote's start to the ballot's confirmation, in real time; -1 for a ballot left to the time-out.
    float ballotSeconds = -1;
    /// Whether Tavia was seen over the vote, and over a tie at the results.
    bool narrated = false, tied = false, tieNarrated = false;
    /// Since when Tavia has been seen speaking, unphotographed.
    std::optional<float> speaking;
    std::string voter;
    JsonValue::Object ballots;
    /// Started again after its game was killed.
    bool rejoining = false;
    bool holdInLobby = false;
    /// The host's choice of challenge; empty for a draw.
    std::string challenge;
    /// This device's avatar photograph fails.
    bool photoFails = false;
    bool shownNewHost = false;
    /// The distraction that the host forces on every turn from the tweak panel; empty for none.
    std::string distraction;
    /// Each step's distraction turn as this device saw it, by the step's index.
    std::map<int, JsonValue::Object> turns;
    /// The player whose game goes to the background as the second step begins, and for how many seconds.
    int away = -1;
    float awayFor = 17;
    /// The player away goes as the lobby opens, rather than as the second step begins.
    bool awayInLobby = false;
    /// The player away goes a few seconds into the second step's play, the mini-game on its screen.
    bool awayInPlay = false;
    /// One who tries to join once the game is under way; and the title and message it was refused with.
    bool late = false;
    std::vector<std::string> refusal;
    /// Each voter lays the medals on the next players in the party's order, so that the top is shared.
    bool tie = false;
    /// The host bakes again once the post-session is up; and how many of those still deciding were shown ready.
    bool again = false;
    int undecidedReady = -1;
    bool wentAway = false;
    bool caughtUp = false;

public:
    /// In a chaos party; started again there after its game was killed.
    bool chaos = false, restarted = false;
    /// How its road through the chaos ended: "post-session", "out" of the room, or empty while under way.
    std::string outcome;
    /// The state it was last in.
    std::string stuckIn;

private:
    bool inRoomOnce = false;
    /// Where the road through the chaos has got: the host's room made, a join asked for, a start pressed and when, and
    /// the visits to the vote and the results already played.
    bool hosting = false, joining = false, started = false;
    std::chrono::steady_clock::time_point lastStart;
    int voted = -1, ranked = -1;
    std::map<GameStates, int> visits;
    JsonValue::Array revealedCakes, votes, messages, rejoins;
    JsonValue::Object cakesAtEnd;
    /// The actions that what befell the game cut short.
    std::vector<std::string> hiccups;
    Object watcher;
    Ref<MiniGameSequence> revealing;
    std::map<int, std::chrono::steady_clock::time_point> stepStarts;
    std::map<int, double> stepSeconds, stepLengths;
};

/// The party's order to kill one player's game at a moment, and whether to start it again, perhaps only to freeze it
/// once it is let in again, so that the room waits for a rejoining player who never comes.
struct Kill {
    int victim = -1;
    Moment moment = Moment::Step;
    bool restart = false, freeze = false;
};

Kill KillNamed(const Arguments& arguments, int players) {
    if (!arguments.options.contains("kill")) return {};
    const std::string rejoin = arguments.Option("rejoin", "no");
    if (rejoin != "yes" && rejoin != "no" && rejoin != "frozen")
        throw ArgumentError("A player rejoins yes, no or frozen");
    const Kill kill{std::stoi(arguments.Option("kill")), MomentNamed(arguments.Option("at", "step")), rejoin != "no",
                    rejoin == "frozen"};
    if (kill.victim < 0 || kill.victim >= players) throw ArgumentError("The player to kill is one of the party");
    if (kill.moment == Moment::Vote) throw ArgumentError("A player is stuck in the vote, not killed there");
    // Once the cakes are being shown, nobody is let back in.
    if (kill.restart && kill.moment == Moment::Reveal) throw ArgumentError("Nobody can rejoin in the reveal");
    if (!kill.restart && kill.moment == Moment::Lobby) throw ArgumentError("A player killed in the lobby comes back");
    return kill;
}

/// In seconds of real time: how long the party waits for the victim to reach the moment.
constexpr float LongestWaitForKill = 900;

/// Waits until the player has got to the moment. False if its game ended or it never got there.
bool AwaitMoment(Child& member, int index, Moment moment, const fs::path& exchange) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(LongestWaitForKill);
    while (!fs::exists(ReachedFile(exchange, index, moment))) {
        int status = 0;
        if (waitpid(member.process, &status, WNOHANG) == member.process || std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

/// Freezes the stuck voter's game once the vote is on its screen: its connection stays open and it never sends a
/// ballot, so the others' count must put it out at the deadline. False if it never got to the vote.
bool Freeze(int stuckVoter, std::vector<Child>& members, const fs::path& exchange) {
    Child& voter = members[size_t(stuckVoter)];
    if (!AwaitMoment(voter, stuckVoter, Moment::Vote, exchange)) return false;
    ::kill(voter.process, SIGSTOP);
    std::ofstream(exchange / fmt::format("done-{}", stuckVoter)) << "frozen";
    return true;
}

/// Kills the victim's game once it has got to the moment, and starts it again if asked. False if it never got there.
bool Execute(const Kill& kill, std::vector<Child>& members, const std::vector<std::vector<std::string>>& words,
             std::vector<int>& games, const fs::path& exchange) {
    Child& victim = members[size_t(kill.victim)];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(LongestWaitForKill);
    if (!AwaitMoment(victim, kill.victim, kill.moment, exchange)) return false;
    ::kill(victim.process, SIGKILL);
    Finish(victim);
    if (kill.restart) {
        std::vector<std::string> again = words[size_t(kill.victim)];
        again.insert(again.end(), {"--rejoin", "yes"});
        victim = Start(WithErrorJournal(again, exchange, kill.victim, ++games[size_t(kill.victim)]));
        std::ofstream(exchange / "resume") << "";
        if (!kill.freeze) return true;
        while (!fs::exists(RejoiningFile(exchange, kill.victim))) {
            int status = 0;
            if (waitpid(victim.process, &status, WNOHANG) == victim.process ||
                std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Its connection stays open, but nothing answers on it any more.
        ::kill(victim.process, SIGSTOP);
        std::ofstream(exchange / fmt::format("done-{}", kill.victim)) << "frozen";
    } else {
        // Nobody waits for it at the end.
        std::ofstream(exchange / fmt::format("done-{}", kill.victim)) << "killed";
    }
    std::ofstream(exchange / "resume") << "";
    return true;
}

}

/// What every device must agree on about a turn.
std::string Outcome(const JsonValue& turn) {
    JsonValue::Object outcome;
    for (const char* key : {"step", "distractor", "distraction", "accepted", "rejected", "targets"}) {
        if (const JsonValue* value = turn.Find(key)) outcome.push_back({key, *value});
    }
    return PrintJson(outcome);
}

/// Each step's turn came to the same on every device, each device showed a notice, and the mini-game of exactly the
/// victims carried the distraction. Counts the turns that were taken and turned down.
bool CheckTurns(const JsonValue::Array& reports, int& accepted, int& rejected) {
    std::map<int, std::set<std::string>> outcomes;
    bool ok = true;
    for (const JsonValue& report : reports) {
        const JsonValue* turns = report.IsObject() ? report.Find("distractionTurns") : nullptr;
        const JsonValue* guid = report.IsObject() ? report.Find("guid") : nullptr;
        if (!turns || !guid) continue;
        for (const JsonValue& turn : turns->AsArray()) {
            const JsonValue* window = turn.Find("window");
            if (!window) continue;
            outcomes[int(turn.Find("step")->AsInt64())].insert(Outcome(turn));
            const bool taken = turn.Find("accepted")->AsBool() && !turn.Find("rejected")->AsBool();
            const auto& targets = turn.Find("targets")->AsArray();
            const bool victim = taken && std::ranges::any_of(targets, [&](const JsonValue& target) {
                                    return target.AsString() == guid->AsString();
                                });
            const JsonValue* applied = turn.Find("applied");
            const bool carried = applied && !applied->AsArray().empty();
            ok = ok && carried == victim;
        }
    }
    for (const auto& [step, seen] : outcomes) {
        ok = ok && seen.size() == 1;
        const JsonValue turn = ParseJson(*seen.begin());
        (turn.Find("rejected")->AsBool() ? rejected : accepted) += 1;
    }
    return ok;
}

/// Whether each ballot laid by touch holds every medal its voter was offered, on the voter's screen and in the vote
/// tracker of every device that came to the results; an empty one, sent when the time ran out, does not.
bool WholeBallots(const JsonValue::Array& reports) {
    for (const JsonValue& report : reports) {
        const JsonValue* ballot = report.IsObject() ? report.Find("ballot") : nullptr;
        const JsonValue* voter = ballot ? ballot->Find("voter") : nullptr;
        if (!voter || !voter->IsString() || voter->AsString().empty()) continue;
        const double offered = ballot->Find("offered")->AsDouble();
        if (ballot->Find("placed")->AsDouble() != offered) return false;
        for (const JsonValue& other : reports) {
            const JsonValue* ballots = other.IsObject() ? other.Find("ballots") : nullptr;
            if (!ballots || !ballots->IsObject() || ballots->AsObject().empty()) continue;
            const JsonValue* recorded = ballots->Find(voter->AsString());
            if (!recorded || recorded->AsDouble() != offered) return false;
        }
    }
    return true;
}

/// Whether Tavia spoke on every device over the vote that it voted in by touch, and over results that were tied.
bool Narrated(const JsonValue::Array& reports) {
    for (const JsonValue& report : reports) {
        if (!report.IsObject()) continue;
        const JsonValue* ballot = report.Find("ballot");
        const JsonValue* voter = ballot ? ballot->Find("voter") : nullptr;
        if (voter && voter->IsString() && !voter->AsString().empty() && !ballot->Find("narrated")->AsBool())
            return false;
        const JsonValue* tie = report.Find("tie");
        if (tie && tie->Find("tied")->AsBool() && !tie->Find("narrated")->AsBool()) return false;
    }
    return true;
}

int Party(const Arguments& arguments) {
    if (arguments.options.contains("chaos")) return ChaosParty(arguments);
    const int players = std::stoi(arguments.Option("players", "2"));
    if (players < 2 || players > 6) throw ArgumentError("A party has 2 to 6 players");
    const Kill kill = KillNamed(arguments, players);
    const int stuckVoter = std::stoi(arguments.Option("stuck-voter", "-1"));
    if (stuckVoter >= players || (stuckVoter >= 0 && players < 3))
        throw ArgumentError("The stuck voter is one of a party of three or more");
    if (stuckVoter >= 0 && kill.victim >= 0) throw ArgumentError("A party either kills a player or leaves one stuck");
    if (std::stoi(arguments.Option("away", "-1")) >= players)
        throw ArgumentError("The player away is one of the party");
    const int clouds = std::stoi(arguments.Option("clouds", "1"));
    const int roomsProcesses = std::stoi(arguments.Option("rooms-processes", "1"));
    if (clouds < 1 || roomsProcesses < 1 || roomsProcesses > 20)
        throw ArgumentError("A region has one cloud or more, and 1 to 20 room processes");
    const Testing::RoomServers servers({.clouds = clouds, .roomsProcesses = roomsProcesses});
    // Over several room processes the games find each room's from the cloud alone: their settings name none that
    // listens.
    const std::string roomsSetting = roomsProcesses > 1 ? "ws://127.0.0.1:1" : servers.RoomsAddress();
    const TemporaryFolder exchange;
    std::vector<Child> members;
    std::vector<std::vector<std::string>> memberWords;
    for (int index = 0; index < players; ++index) {
        // Each keeps its folder, so that a game started again is the same player.
        const fs::path home = exchange.Path() / fmt::format("home-{}", index + 1);
        std::vector<std::string> words{"playtest",   "party-member",
                                       "--index",    std::to_string(index),
                                       "--players",  std::to_string(players),
                                       "--cloud",    servers.CloudAddress(std::size_t(index % clouds)),
                                       "--rooms",    roomsSetting,
                                       "--exchange", exchange.Path().string(),
                                       "--home",     home.string(),
                                       "--seed",     std::to_string(std::stoi(arguments.Option("seed", "1")) + index)};
        for (const char* option : {"mode", "until", "style", "size", "idle-voter", "challenge", "distraction", "away",
                                   "away-for", "away-at", "tie", "again"}) {
            if (arguments.options.contains(option))
                words.insert(words.end(), {"--" + std::string(option), arguments.Option(option)});
        }
        if (kill.victim >= 0 && kill.moment == Moment::Lobby) words.insert(words.end(), {"--hold-in-lobby", "yes"});
        if (arguments.Option("photo-fails", "-1") == std::to_string(index))
            words.insert(words.end(), {"--photo-fails", "yes"});
        if (arguments.options.contains("shots"))
            words.insert(
                words.end(),
                {"--shots", (fs::path(arguments.Option("shots")) / fmt::format("player-{}", index + 1)).string()});
        memberWords.push_back(words);
        members.push_back(Start(WithErrorJournal(words, exchange.Path(), index, 1)));
    }
    // Each game writes down its errors as it logs them, so that a game that is killed or frozen keeps them too.
    std::vector<int> games(size_t(players), 1);
    // One more, who is none of the party, tries the code once the game is under way.
    std::optional<Child> latecomer;
    if (arguments.Option("late-joiner", "no") == "yes") {
        std::vector<std::string> words = memberWords.back();
        words[3] = std::to_string(players);
        const auto home = std::ranges::find(words, "--home");
        *(home + 1) = (exchange.Path() / "home-late").string();
        if (const auto shots = std::ranges::find(words, "--shots"); shots != words.end())
            *(shots + 1) = (fs::path(arguments.Option("shots")) / "latecomer").string();
        words.insert(words.end(), {"--late", "yes"});
        latecomer = Start(WithErrorJournal(words, exchange.Path(), players, 1));
    }
    const bool killed = kill.victim < 0 || Execute(kill, members, memberWords, games, exchange.Path());
    const bool frozen = stuckVoter < 0 || Freeze(stuckVoter, members, exchange.Path());

    JsonValue::Array reports;
    bool ok = killed && frozen;
    std::set<std::string> cakeSets, rankings;
    // Only the stuck voter was put out: everybody else saw the results with the others still there.
    bool onlyTheStuckKicked = true;
    std::vector<std::optional<JsonValue>> lastReports(static_cast<size_t>(players));
    for (int index = 0; index < players; ++index) {
        Child& member = members[size_t(index)];
        // Whoever was killed for good, or frozen, has nothing to say.
        if (index == kill.victim && (!kill.restart || kill.freeze) && killed) continue;
        if (index == stuckVoter && frozen) continue;
        JsonValue report = Finish(member);
        lastReports[size_t(index)] = report;
        if (const JsonValue* connected = report.IsObject() ? report.Find("connectedAtResults") : nullptr;
            stuckVoter >= 0 && (!connected || !connected->IsNumber() || connected->AsDouble() != players - 1))
            onlyTheStuckKicked = false;
        const JsonValue* memberOk = report.IsObject() ? report.Find("ok") : nullptr;
        ok = ok && memberOk && memberOk->AsBool();
        if (const JsonValue* cakes = report.IsObject() ? report.Find("cakes") : nullptr)
            cakeSets.insert(PrintJson(*cakes));
        if (const JsonValue* ranking = report.IsObject() ? report.Find("ranking") : nullptr)
            rankings.insert(PrintJson(*ranking));
        reports.push_back(std::move(report));
    }
    if (kill.freeze && killed) {
        ::kill(members[size_t(kill.victim)].process, SIGKILL);
        Finish(members[size_t(kill.victim)]);
    }
    if (stuckVoter >= 0 && frozen) {
        ::kill(members[size_t(stuckVoter)].process, SIGKILL);
        Finish(members[size_t(stuckVoter)]);
    }
    // The latecomer was turned away in the host's own words, and not asked to check a code that was right.
    JsonValue::Object lateJoin;
    if (latecomer) {
        JsonValue report = Finish(*latecomer);
        lastReports.push_back(report);
        const JsonValue* memberOk = report.IsObject() ? report.Find("ok") : nullptr;
        const JsonValue* refusal = report.IsObject() ? report.Find("refusal") : nullptr;
        const bool told = memberOk && memberOk->AsBool() && refusal && refusal->IsArray() &&
                          refusal->AsArray().size() == 2 &&
                          refusal->AsArray()[1].AsString().starts_with("The game has already started");
        ok = ok && told;
        lateJoin = {{"told", told}, {"report", report}};
    }
    // Once the steps are played, every device holds the same cakes.
    const Goal goal = GoalNamed(arguments.Option("until", "lobby"));
    const bool sameCakes = goal < Goal::Steps || cakeSets.size() == 1;
    // And no device lacks any step of the cake of anybody still in the room.
    int emptyPlates = 0;
    for (const JsonValue& report : reports) {
        const JsonValue* empty = report.IsObject() ? report.Find("emptyPlates") : nullptr;
        if (empty && empty->IsNumber()) emptyPlates += int(empty->AsDouble());
    }
    // And after the vote, every device ranks the players alike.
    const bool sameRanking = goal < Goal::End || players < 3 || rankings.size() == 1;
    // With a chosen challenge whose steps offer distractions, turns are both taken and turned down.
    int accepted = 0, rejected = 0;
    const bool sameTurns = CheckTurns(reports, accepted, rejected) &&
                           (!arguments.options.contains("challenge") || goal < Goal::Steps || (accepted && rejected));
    // Whoever voted laid every medal offered in time: every device that saw the results holds that whole ballot.
    const bool wholeBallots = WholeBallots(reports), narrated = Narrated(reports);
    // A host who bakes again sees none of those still deciding as ready.
    const bool undecidedWait = std::ranges::none_of(reports, [](const JsonValue& report) {
        const JsonValue* ready = report.IsObject() ? report.Find("undecidedReady") : nullptr;
        return ready && ready->IsNumber() && ready->AsDouble() > 0;
    });
    // No game logged an error, a killed or frozen one included, but those that the party causes on purpose.
    std::vector<ExpectedError> expected;
    if (const int spoiled = std::stoi(arguments.Option("photo-fails", "-1")); spoiled >= 0)
        expected.push_back({spoiled, "could not be photographed"});
    std::vector<std::string> errors;
    for (size_t index = 0; index < lastReports.size(); ++index) {
        std::vector<const JsonValue*> last;
        if (lastReports[index]) last.push_back(&*lastReports[index]);
        const int started = index < games.size() ? games[index] : 1;
        for (std::string& line : PlayerErrors(exchange.Path(), int(index), started, last, expected))
            errors.push_back(std::move(line));
    }
    ok = ok && sameCakes && emptyPlates == 0 && sameRanking && sameTurns && onlyTheStuckKicked && wholeBallots &&
         narrated && undecidedWait && errors.empty();
    JsonValue::Object summary{{"ok", ok},
                              {"sameCakes", sameCakes},
                              {"emptyPlates", emptyPlates},
                              {"sameRanking", sameRanking},
                              {"sameTurns", sameTurns},
                              {"wholeBallots", wholeBallots},
                              {"narrated", narrated},
                              {"undecidedWait", undecidedWait},
                              {"turnsTaken", accepted},
                              {"turnsTurnedDown", rejected},
                              {"errors", JsonValue::Array(errors.begin(), errors.end())}};
    if (stuckVoter >= 0)
        summary.push_back(
            {"stuckVoter",
             JsonValue::Object{{"player", stuckVoter}, {"frozen", frozen}, {"onlyOneKicked", onlyTheStuckKicked}}});
    if (kill.victim >= 0)
        summary.push_back({"killed", JsonValue::Object{{"player", kill.victim},
                                                       {"at", std::string(NameOf(kill.moment))},
                                                       {"restarted", kill.restart},
                                                       {"reached", killed}}});
    if (latecomer) summary.push_back({"latecomer", lateJoin});
    summary.push_back({"players", reports});
    fmt::print("{}\n", PrintJson(summary));
    return ok ? 0 : 1;
}

int PartyMember(const Arguments& arguments) {
    const TemporaryFolder temporary;
    GameLaunch launch{.home =
                          arguments.options.contains("home") ? fs::path(arguments.Option("home")) : temporary.Path()};
    launch.settings.server = arguments.Option("cloud");
    launch.settings.roomServer = arguments.Option("rooms");
    launch.settings.serverTimeout = 30;
    Vector2Int window;
    if (std::sscanf(arguments.Option("size", "540x960").c_str(), "%4dx%4d", &window.x, &window.y) == 2)
        Screen::SetSize(Screen::FitInto(window).Size());

    Playtest test(arguments);
    test.player.keepsRealTime = true;
    PartyMemberBot bot(test, arguments);
    bot.chaos = arguments.Option("chaos") == "yes";
    bot.restarted = arguments.Option("restarted") == "yes";
    if (bot.chaos) {
        launch.settings.serverCertificate = arguments.Option("certificate");
        std::signal(SIGUSR1, AskAway);
        const fs::path away =
            fs::path(arguments.Option("exchange")) / fmt::format("away-{}", arguments.Option("index"));
        test.player.interruptions = [&test, away] {
            if (!awayAsked) return;
            awayAsked = 0;
            float seconds = 0;
            std::ifstream(away) >> seconds;
            test.player.Shot("away");
            test.player.Background(seconds);
        };
    }
    const bool played = Log::Guarded("the party", [&] {
        test.Boot(launch);
        bot.Play();
    });
    if (bot.chaos) {
        if (bot.outcome == "post-session") bot.KeepReport();
        // Nothing that went wrong on the way, nor what the faults made the game log, fails it: what it shows does.
        Log::Guarded("the end of the party", [&] { bot.Linger(); });
        JsonValue::Object report = bot.ChaosReport();
        report.insert(report.begin(), {"ok", played && !bot.outcome.empty()});
        fmt::print("{}\n", PrintJson(report));
        return 0;
    }
    // A player who got stuck stops waiting for the others too. What the game logged as an error the party counts,
    // from its journal.
    Log::Guarded("the end of the party", [&] { bot.Linger(); });
    JsonValue::Object report = bot.Report();
    report.insert(report.begin(), {"ok", played});
    fmt::print("{}\n", PrintJson(report));
    return played ? 0 : 1;
}

}
