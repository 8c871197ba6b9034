// A party that goes wrong on purpose: a schedule drawn from a seed kills, backgrounds and freezes its games, whose
// links are slow and lossy, and the party must still end well on every device that is left in the room.

#include "engine/core/reflection/EnumInfo.h"
#include "framework/core/json/JsonText.h"
#include "tests/playtest/Chaos.h"
#include "tests/playtest/Children.h"
#include "tests/playtest/ErrorJournal.h"
#include "tests/playtest/Party.h"
#include "tests/support/RoomServers.h"

#include <chrono>
#include <csignal>
#include <deque>
#include <fstream>
#include <ranges>
#include <set>
#include <sys/wait.h>
#include <thread>

namespace Corvane::Project {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// In seconds of real time: the whole party, after which whoever is still playing is stuck.
constexpr float LongestChaosParty = 1500;

/// The states that the player's game has entered, in order, as it tells them.
std::vector<std::string> StatesOf(const fs::path& exchange, int index) {
    // A file that is not there yet reads as no states at all, so a game that has told nothing is
    // the same as one that has not begun.
    std::ifstream file(exchange / fmt::format("states-{}", index));
    std::vector<std::string> states;
    for (std::string line; std::getline(file, line);) states.push_back(line);
    return states;
}

// Searches the whole history and not just the last state, so a state that the game has since left
// still counts as entered.
bool HasEntered(const fs::path& exchange, int index, GameStates state) {
    const std::vector<std::string> states = StatesOf(exchange, index);
    return std::ranges::find(states, EnumName(state)) != states.end();
}

// Nothing when the file cannot be opened, which Verdict takes to mean that the player left no
// report behind.
std::optional<JsonValue> ReadJson(const fs::path& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    return ParseJson(text);
}

// Null both for a missing key and for a value that is no object, so a report that is still empty
// can be asked for anything.
const JsonValue* Field(const JsonValue& object, const char* key) {
    return object.IsObject() ? object.Find(key) : nullptr;
}

// A missing key, a value that is no string and an empty string all give the same empty text.
std::string Text(const JsonValue& object, const char* key) {
    const JsonValue* value = Field(object, key);
    return value && value->IsString() ? value->AsString() : "";
}

/// One player's game, perhaps started again.
struct Member {
    // The command line of its game, kept for the next start: Run adds "--restarted yes" to it, and
    // Start adds a journal to a copy.
    std::vector<std::string> words;
    Child child;
    // False from a kill until the restart as well; restartAt then tells that the member is still
    // in the party.
    bool running = false;
    /// The last word of the game that ended on its own.
    JsonValue report;
    /// When it is started again after a kill, and when it thaws.
    std::optional<Clock::time_point> restartAt, thawAt;
    /// No fault strikes it before then.
    Clock::time_point busyUntil{};
    // Counted by Strike. Verdict forgives a player who was put out only when this is above zero.
    int faults = 0;
    /// How many times its game has been started, and the process of each.
    int games = 0;
    std::vector<pid_t> processes;
};

// Plays one planned party. The caller fills the members in the order of their index and starts
// each, then calls Run once, and Verdict after it. The plan and the network are held by reference
// and must outlive this.
class ChaosRun {
public:
    ChaosRun(const ChaosPlan& plan, const fs::path& exchange, const TestNetwork& network)
        : plan(plan), exchange(exchange), network(network) {}

    // Serves the first start and each restart alike. It overwrites the child, so the process
    // before must already have been through Finish, which closes its pipe. The count goes up
    // before the journal is named, so the first game writes journal 1 and a restart writes a new
    // one.
    void Start(int index) {
        Member& member = members[size_t(index)];
        // Each game writes down its own errors, which outlast it when it is killed.
        member.child =
            Project::Start(WithErrorJournal(member.words, exchange, index, ++member.games), network.NamespaceOf(index));
        member.processes.push_back(member.child.process);
        member.running = true;
    }

    /// Runs the schedule until every game has ended, or until the party's time is up.
    void Run() {
        // Both go by the fault's place in the plan: when it falls due, once its victim has entered
        // the state it waits for, and whether it has been carried out.
        std::vector<std::optional<Clock::time_point>> armed(plan.faults.size());
        std::vector<bool> struck(plan.faults.size());
        const auto began = Clock::now();
        const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
        bool everyoneInLobby = false;
        for (;;) {
            // One reading of the clock serves the whole pass, so every deadline in it is judged
            // against the same moment.
            const auto now = Clock::now();
            for (size_t index = 0; index < members.size(); ++index) {
                Member& member = members[index];
                if (member.thawAt && now >= *member.thawAt) {
                    ::kill(member.child.process, SIGCONT);
                    member.thawAt.reset();
                }
                // Strike set this when it killed the game. It is cleared before the start, so one
                // kill brings one restart.
                if (member.restartAt && now >= *member.restartAt) {
                    member.restartAt.reset();
                    // On its own folder, where the main menu offers to rejoin.
                    if (std::ranges::find(member.words, "--restarted") == member.words.end())
                        member.words.insert(member.words.end(), {"--restarted", "yes"});
                    Start(int(index));
                }
                // Only a game that ended by itself is reaped here, since Strike clears running for
                // one that it kills. WNOHANG keeps the loop turning while the game lives. The wait
                // inside Finish then finds no such child and returns at once, after the rest of
                // the pipe has been read. A frozen game is not reported as ended, so it stays
                // running.
                int status = 0;
                if (member.running && waitpid(member.child.process, &status, WNOHANG) == member.child.process) {
                    member.running = false;
                    member.report = Finish(member.child);
                }
            }
            // A killed game that waits for its restart keeps the party going, even when no process
            // is running at that moment.
            if (std::ranges::none_of(members, [](const Member& member) { return member.running || member.restartAt; }))
                break;
            if (seconds() > LongestChaosParty) {
                timedOut = true;
                break;
            }
            // Once true it stays true, and the state files are no longer read for it. As
            // HasEntered looks at the whole history, the players need not be in the lobby at the
            // same moment. Until then no fault is armed, so none can keep a player from joining.
            everyoneInLobby = everyoneInLobby || std::ranges::all_of(std::views::iota(0, plan.players), [&](int index) {
                                  return HasEntered(exchange, index, GameStates::MpLobby);
                              });
            // Several faults may name the same victim. The first to strike moves busyUntil ahead
            // or stops the game, so the next one waits for a later pass.
            for (size_t at = 0; at < plan.faults.size() && everyoneInLobby; ++at) {
                const Fault& fault = plan.faults[at];
                Member& victim = members[size_t(fault.victim)];
                if (struck[at]) continue;
                // The delay runs from the pass that first sees the state, not from the moment the
                // game entered it. With a delay of 2.5 seconds, a state seen 40 seconds into the
                // party arms the fault for 42.5.
                if (!armed[at] && HasEntered(exchange, fault.victim, fault.after))
                    armed[at] = now + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<float>(fault.delaySeconds));
                // A fault that is due while its victim is busy or down is put off, not dropped. If
                // the victim never runs again, it ends up among the missed.
                if (!armed[at] || now < *armed[at] || now < victim.busyUntil || !victim.running) continue;
                struck[at] = true;
                Strike(fault, victim, seconds());
            }
            // Deadlines are therefore met up to about a tenth of a second late, plus the time a
            // pass takes.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Whatever is left: thawed, then ended.
        for (Member& member : members) {
            if (!member.running) continue;
            ::kill(member.child.process, SIGCONT);
            ::kill(member.child.process, SIGKILL);
            // Called for the reaping and the closing of the pipe; what the game said last is
            // dropped for the report below.
            Finish(member.child);
            member.running = false;
            // The empty outcome is what Verdict reports as stuck, unless the game left a report
            // file in the exchange folder.
            member.report = JsonValue::Object{{"ok", false}, {"outcome", ""}};
        }
        // These are places in the plan, counted from 0. They are reported, but do not fail the
        // party.
        for (size_t at = 0; at < plan.faults.size(); ++at) {
            if (!struck[at]) missed.push_back(int(at));
        }
    }

    // Judges what Run left behind, so it is called after it.
    JsonValue Verdict() const;

    // A member's place here is its player's index from 0, which Fault::victim and the file names
    // in the exchange folder use too.
    std::vector<Member> members;

private:
    // Carries out one fault on a running game and sets when its effect ends. Run does the restart
    // and the thaw later, from restartAt and thawAt. The busy time reaches past the effect, so
    // that the game has a while to recover before the next fault.
    void Strike(const Fault& fault, Member& victim, double at) {
        const std::vector<std::string> states = StatesOf(exchange, fault.victim);
        // Where the game is now, which may be further on than the state that armed the fault,
        // since the delay has passed in between.
        const std::string state = states.empty() ? "" : states.back();
        const auto lasting = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(fault.seconds));
        const auto now = Clock::now();
        ++victim.faults;
        switch (fault.kind) {
        case FaultKind::Kill:
            ::kill(victim.child.process, SIGKILL);
            // Waits until the process is gone and closes its pipe, so that Start can put a new
            // child in its place. Its last word is not kept.
            Finish(victim.child);
            victim.running = false;
            victim.restartAt = now + lasting;
            // A game killed for 5 seconds starts again at second 5 and is left alone until second
            // 15, because a restarted game must first find its way back.
            victim.busyUntil = now + lasting + std::chrono::seconds(10);
            break;
        case FaultKind::Background:
            // The stream is a temporary that closes at the end of this statement, so the length of
            // the absence is in the file before the signal reaches the game.
            std::ofstream(exchange / fmt::format("away-{}", fault.victim)) << fault.seconds;
            ::kill(victim.child.process, SIGUSR1);
            victim.busyUntil = now + lasting + std::chrono::seconds(3);
            break;
        case FaultKind::Freeze:
            ::kill(victim.child.process, SIGSTOP);
            // Run sends the SIGCONT on its first pass after this. The process still counts as
            // running meanwhile.
            victim.thawAt = now + lasting;
            victim.busyUntil = now + lasting + std::chrono::seconds(3);
            break;
        }
        // Indexed by the fault's kind, so the order must follow the values of FaultKind.
        constexpr std::array<const char*, 3> kinds{"kill", "background", "freeze"};
        struckLog.push_back(JsonValue::Object{{"kind", kinds[size_t(fault.kind)]},
                                              {"player", fault.victim},
                                              {"in", state},
                                              {"atSecond", std::round(at)}});
    }

    const ChaosPlan& plan;
    fs::path exchange;
    const TestNetwork& network;
    // In the order in which the faults struck, which need not be the order of the plan.
    JsonValue::Array struckLog;
    std::vector<int> missed;
    bool timedOut = false;
};

/// The cakes that a device's reveal showed, with how much of each, by baker.
std::map<std::string, int64_t> Revealed(const JsonValue& report) {
    // One entry for each baker, in the order of their names; if a report lists a baker twice, the
    // later cake counts.
    std::map<std::string, int64_t> shown;
    if (const JsonValue* revealed = Field(report, "revealed"))
        for (const JsonValue& cake : revealed->AsArray())
            shown[Text(cake, "player")] = Field(cake, "renderers")->AsInt64();
    return shown;
}

// Judges each player first, then compares the devices that reached the post-session with one
// another. Each thing found wrong becomes a line in the problems, and the party is ok only when
// there are none.
JsonValue ChaosRun::Verdict() const {
    JsonValue::Array players, problems;
    // Each holds printed JSON, so devices that agree add the same text, and more than one entry
    // means that they differ.
    std::set<std::string> reveals, rankings;
    /// Which devices held each set of cakes, as the reveal began and at the end.
    std::map<std::string, std::map<std::string, std::vector<int>>> held;
    int reached = 0, emptyPlates = 0;
    double stepSeconds = 0, stepLengths = 0;
    for (int index = 0; index < plan.players; ++index) {
        const Member& member = members[size_t(index)];
        // The file outlasts its process, so a player whose game was killed after writing it still
        // counts as having reached the post-session. Without the file, the last word of the game
        // is the report.
        const std::optional<JsonValue> kept = ReadJson(exchange / fmt::format("report-{}", index));
        const JsonValue& report = kept ? *kept : member.report;
        const std::vector<std::string> states = StatesOf(exchange, index);
        const std::string last = states.empty() ? "nothing" : states.back();
        const std::string outcome = kept ? "post-session" : Text(report, "outcome");
        if (outcome == "post-session") {
            ++reached;
            // As the reveal began, and once the game was over, before the post-session forgets it.
            for (const char* key : {"cakes", "cakesAtEnd"}) {
                // The printed cakes are the key, so devices share an entry only when their JSON is
                // the same to the letter. Devices are numbered from 1 here, as in the messages.
                if (const JsonValue* cakes = Field(report, key)) held[key][PrintJson(*cakes)].push_back(index + 1);
            }
            const auto shown = Revealed(report);
            for (const auto& [baker, renderers] : shown) {
                if (renderers == 0) {
                    ++emptyPlates;
                    problems.push_back(fmt::format("Player {}'s reveal showed {} as an empty plate", index + 1, baker));
                }
            }
            // Built from the sorted map, so two devices that listed the same cakes in a different
            // order still agree. The amounts must match as well.
            JsonValue::Object shownList;
            for (const auto& [baker, renderers] : shown) shownList.push_back({baker, renderers});
            reveals.insert(PrintJson(shownList));
            if (const JsonValue* votes = Field(report, "votes")) {
                for (const JsonValue& card : votes->AsArray()) {
                    const std::string baker = Text(card, "player");
                    if (!Field(card, "picture")->AsBool())
                        problems.push_back(fmt::format("Player {}'s vote showed no cake of {}", index + 1, baker));
                    if (!shown.contains(baker))
                        problems.push_back(
                            fmt::format("Player {}'s vote showed {}, whom its reveal did not", index + 1, baker));
                }
            }
            // An empty ranking is left out, or a device without one would seem to disagree with
            // the others.
            if (const JsonValue* ranking = Field(report, "ranking"); ranking && !ranking->AsArray().empty())
                rankings.insert(PrintJson(*ranking));
            // Summed over all the devices that reached the post-session, for ChaosParties to
            // divide once it has the sums of all its parties.
            if (const JsonValue* steps = Field(report, "stepTimes")) {
                for (const JsonValue& step : steps->AsArray()) {
                    stepSeconds += Field(step, "seconds")->AsDouble();
                    stepLengths += Field(step, "length")->AsDouble();
                }
            }
        } else if (outcome == "out" && member.faults > 0) {
            // Put out by what befell it. No one rejoins from the reveal on; before it, one of the game who asks to come
            // back is let in.
            const JsonValue* rejoins = Field(report, "rejoins");
            // Only the last attempt to come back counts: an earlier refusal is no problem if a
            // later attempt went otherwise. A player who never asked to come back is no problem
            // either.
            const JsonValue* last = rejoins && !rejoins->AsArray().empty() ? &rejoins->AsArray().back() : nullptr;
            if (last && Text(*last, "to") == EnumName(GameStates::MainMenu) &&
                Text(*last, "answer") != "GameTooFarAlong")
                problems.push_back(fmt::format("Player {} was turned away on its way back before the reveal ({})",
                                               index + 1, Text(*last, "answer")));
        } else {
            // Two cases end here: a player who is out though no fault struck him, and one whose
            // game gave any other outcome, an empty one included. The state that the report names
            // goes before the last one in the states file.
            const std::string stuck = Text(report, "lastState");
            problems.push_back(
                outcome == "out"
                    ? fmt::format("Player {} left the room in {}, though nothing befell it", index + 1, last)
                    : fmt::format("Player {} got stuck in {}", index + 1, stuck.empty() ? last : stuck));
        }
        JsonValue::Object summary{{"player", index + 1},
                                  {"outcome", outcome.empty() ? "stuck" : outcome},
                                  {"lastState", last},
                                  {"faults", member.faults}};
        // A key that the report lacks is left out of the summary rather than written as empty.
        for (const char* key : {"revealed", "votes", "ranking", "messages", "hiccups", "cakes", "cakesAtEnd"}) {
            if (const JsonValue* value = Field(report, key)) summary.push_back({key, *value});
        }
        // What each of its games logged as an error, up to its end, a game that was killed included.
        const std::array<const JsonValue*, 2> reports{&report, &member.report};
        const std::vector<std::string> errors = PlayerErrors(exchange, index, member.games, reports);
        for (const std::string& line : errors) problems.push_back(line);
        summary.push_back({"errors", JsonValue::Array(errors.begin(), errors.end())});
        summary.push_back({"processes", JsonValue::Array(member.processes.begin(), member.processes.end())});
        players.push_back(std::move(summary));
    }
    // With fewer than two there is nothing to compare, and the checks below would pass without
    // having shown anything.
    if (reached < 2) problems.push_back(fmt::format("Only {} of the devices reached the post-session", reached));
    // Names the devices by what they held. If 1 and 2 agree and 3 does not, the line ends in "(1,
    // 2) against (3)", the groups standing in the order of their printed cakes.
    for (const auto& [when, sets] : held) {
        if (sets.size() < 2) continue;
        std::string who;
        for (const auto& [cakes, devices] : sets)
            who += fmt::format("{}({})", who.empty() ? "" : " against ", fmt::join(devices, ", "));
        problems.push_back(fmt::format("The devices held different cakes {}: {}",
                                       when == "cakes" ? "as the reveal began" : "at the results", who));
    }
    if (reveals.size() > 1) problems.push_back("The devices' reveals showed different cakes");
    if (rankings.size() > 1) problems.push_back("The devices ranked the players differently");
    if (timedOut) problems.push_back("The party ran out of time");
    JsonValue::Array notReached;
    for (const int at : missed) notReached.push_back(at);
    JsonValue::Array roundTrips;
    for (const double trip : network.RoundTrips()) roundTrips.push_back(std::round(trip));
    // A key that no device reported is created empty in held by the lookup and counts as the same,
    // as do reveals and rankings that nobody gave.
    return JsonValue::Object{{"ok", problems.empty()},
                             {"seed", int64_t(plan.seed)},
                             {"problems", problems},
                             {"reachedPostSession", reached},
                             {"emptyPlates", emptyPlates},
                             {"sameCakes", held["cakes"].size() <= 1 && held["cakesAtEnd"].size() <= 1},
                             {"sameReveal", reveals.size() <= 1},
                             {"sameRanking", rankings.size() <= 1},
                             {"stepSeconds", stepSeconds},
                             {"stepLengths", stepLengths},
                             {"plan", DescribePlan(plan)},
                             {"roundTripMilliseconds", roundTrips},
                             {"struck", struckLog},
                             {"faultsNotReached", notReached},
                             {"players", players}};
}

}

// Sets up the network, the servers and the games for one seed, runs the party and prints its
// verdict. Gives 0 when the verdict is ok and 1 otherwise, for use as an exit code.
int ChaosParty(const Arguments& arguments) {
    const ChaosPlan plan = PlanChaos(std::stoull(arguments.Option("chaos")));
    TestNetwork::Isolate();
    // Declared before the network, the servers and the run, so it is destroyed after them: they
    // all work with paths inside it.
    const TemporaryFolder exchange;
    const fs::path certificate = exchange.Path() / "servers.pem", key = exchange.Path() / "servers.key";
    // Signed by itself, so each game is handed the certificate below. It must name the bridge
    // address, as that is where the games reach the servers. With -nodes the key has no
    // passphrase, so it can be loaded unattended.
    RunCommand({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", key.string(), "-out", certificate.string(), "-days", "2", "-subj", "/CN=Cremio test servers",
                "-addext", fmt::format("subjectAltName=IP:{}", TestNetwork::BridgeAddress)});
    fs::create_directories(exchange.Path() / "network");
    const TestNetwork network(plan.links, exchange.Path() / "network");
    const Testing::RoomServers servers({TestNetwork::BridgeAddress, certificate, key});

    ChaosRun run(plan, exchange.Path(), network);
    if (arguments.options.contains("logs")) fs::create_directories(arguments.Option("logs"));
    for (int index = 0; index < plan.players; ++index) {
        // A folder for each player. A restarted game gets the same one, as its words are kept.
        const fs::path home = exchange.Path() / fmt::format("home-{}", index + 1);
        // The last word gives each player a seed of his own: in the party of seed 7, the player of
        // index 2 gets 72. Seeds of neighbouring parties stay apart as long as a party has at most
        // ten players.
        std::vector<std::string> words{"playtest",      "party-member",
                                       "--index",       std::to_string(index),
                                       "--players",     std::to_string(plan.players),
                                       "--cloud",       servers.CloudAddress(),
                                       "--rooms",       servers.RoomsAddress(),
                                       "--certificate", certificate.string(),
                                       "--exchange",    exchange.Path().string(),
                                       "--home",        home.string(),
                                       "--until",       "end",
                                       "--chaos",       "yes",
                                       "--seed",        std::to_string(plan.seed * 10 + uint64_t(index))};
        if (arguments.options.contains("logs"))
            words.insert(
                words.end(),
                {"--log", (fs::path(arguments.Option("logs")) / fmt::format("player-{}.log", index + 1)).string()});
        if (arguments.options.contains("shots"))
            words.insert(
                words.end(),
                {"--shots", (fs::path(arguments.Option("shots")) / fmt::format("player-{}", index + 1)).string()});
        // The member must be in the list before Start, which finds it by its index.
        run.members.push_back({.words = words});
        run.Start(index);
    }
    run.Run();
    const JsonValue verdict = run.Verdict();
    // When ChaosParties runs this party, Finish reads the verdict from this output, as the last
    // line that begins with a brace.
    fmt::print("{}\n", PrintJson(verdict));
    return Field(verdict, "ok")->AsBool() ? 0 : 1;
}

// Runs a party for each seed from first to last, both included, each in a process of its own and
// at most `jobs` at a time. `jobs` must be at least 1, since a full queue is made room in by
// finishing its front.
JsonValue ChaosParties(int first, int last, int jobs) {
    std::deque<std::pair<int, Child>> running;
    JsonValue::Array parties;
    int passed = 0;
    double seconds = 0, lengths = 0;
    // Waits for the party that was started first, not for the first to end. The results therefore
    // come in the order of the seeds, though a slot may stay taken while a later party is already
    // done.
    const auto finishOne = [&] {
        auto [seed, child] = std::move(running.front());
        running.pop_front();
        const JsonValue report = Finish(child);
        const JsonValue* ok = Field(report, "ok");
        passed += ok && ok->AsBool() ? 1 : 0;
        if (const JsonValue* spent = Field(report, "stepSeconds")) seconds += spent->AsDouble();
        if (const JsonValue* length = Field(report, "stepLengths")) lengths += length->AsDouble();
        JsonValue::Object party{{"seed", seed}, {"ok", ok && ok->AsBool()}};
        // A party that ended without a verdict has no problems to give, so its whole report is
        // kept to show what happened.
        if (const JsonValue* problems = Field(report, "problems"))
            party.push_back({"problems", *problems});
        else
            party.push_back({"report", report});
        parties.push_back(std::move(party));
    };
    for (int seed = first; seed <= last; ++seed) {
        // With 2 jobs and seeds 5 to 8, parties 5 and 6 start at once, and 7 starts when 5 has
        // finished.
        if (int(running.size()) == jobs) finishOne();
        running.emplace_back(seed, Start({"playtest", "party", "--chaos", std::to_string(seed)}));
    }
    while (!running.empty()) finishOne();
    // For seeds 5 to 8 the count is 8 - 5 + 1 = 4, and all four must pass. The time per step
    // divides the sums of all parties, so longer steps weigh more; it is 0 when no step was
    // measured.
    return JsonValue::Object{{"ok", passed == last - first + 1},
                             {"passed", passed},
                             {"failed", last - first + 1 - passed},
                             {"secondsPerStep", lengths > 0 ? seconds / lengths : 0.0},
                             {"parties", parties}};
}

}
