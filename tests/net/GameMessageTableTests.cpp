// The table of game messages: every class under its name on the wire, sent from each kind of sender.

#include "net/NetworkEvents.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <set>

namespace Corvane::Project {
namespace {

/// A room of a host H, the admitted members O and M, and S, who is in the room but not let in; this device is L.
struct Room : IMessageRoom {
    // S is missing here, which is what makes him a stranger. The set can be changed, so that a
    // case can take O out before it asks.
    std::set<std::string> admitted{"H", "O", "M", "L"};
    bool IsAdmitted(const std::string& userId) const override { return admitted.contains(userId); }
    std::string LocalUserId() const override { return "L"; }
    std::string HostUserId() const override { return "H"; }
};

/// The kinds of sender, in the order of a case's expectation. A message names O wherever it names anyone, and a
/// player's event is addressed to O.
enum Kind { Host, Owner, Member, OwnerNotLetIn, Stranger, Unstamped };
constexpr const char* KindNames[] = {"the host",   "its owner", "another member", "its owner before admission",
                                     "a stranger", "nobody"};

// One row of the table, filled in by position: a row that stops after its letters has an empty
// subject.
struct Case {
    /// The class's name on the wire, before the assembly.
    std::string wireName;
    std::string json = "{}";
    /// Who gets through, one letter a kind: y or n.
    std::string through;
    /// The player the event is addressed to, for a player's event.
    std::string subject;
};

// Find is asked for the whole name with its assembly, while the rows and the traces keep to the
// short one.
std::string Full(const std::string& name) {
    return name + ", Corvane.Cremio, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

struct GameMessageTable : EngineTest {};

// Tries each row with the six kinds of sender and compares the table's answer with the row's
// letter, then checks that no entry of the table is without a row. A class added to
// NetworkEventTypes therefore fails here until it has a case of its own.
TEST_F(GameMessageTable, LetsThroughEachClassOnlyFromTheSendersItNames) {
    const std::string net = "Corvane.Project.Networking.";
    const std::string mgmt = net + "Management.";
    const std::string props = net + "Skein.SkeinCustomProperties+";
    const std::string main = "Corvane.Project.StateMachines.Main.";
    //                                                                              H O M o S -
    const std::vector<Case> cases = {
        {net + "KickedEvent", "{}", "yyynnn"},
        {net + "PlayerEventData", R"({"playerGuid":"O"})", "yyyyyn"},
        {mgmt + "MultiplayerGateKeeper+RequestJoinEvent", R"({"player":"O"})", "nynynn"},
        {mgmt + "MultiplayerGateKeeper+RequestJoinResponseEvent", R"({"targetPlayer":"O"})", "ynnnnn"},
        {net + "AssignSequenceEvent", R"({"config":"c"})", "nynynn", "O"},
        {props + "PropertyUpdatedEvent", R"({"key":"DisplayName","kind":"text","value":"x"})", "nynynn", "O"},
        {props + "DeletePropertyEvent", R"({"key":"DisplayName"})", "nynynn", "O"},
        {props + "RequestUpdateEvent", R"({"requester":"O"})", "nynynn", "M"},
        {props + "RequestUpdateResponseEvent", R"({"data":[]})", "nynynn", "O"},
        {mgmt + "MultiplayerStateTracker+EnterStateEvent", R"({"player":"O"})", "yyynnn"},
        {mgmt + "MultiplayerStateTracker+ReadyStateEvent", R"({"player":"O"})", "yyynnn"},
        {mgmt + "MultiplayerStateTracker+StillInStateEvent", R"({"player":"O","seconds":2})", "yyynnn"},
        {mgmt + "MultiplayerStateTracker+DoTransitionEvent", "{}", "ynnnnn"},
        {mgmt + "MultiplayerStateTracker+RequestStateEvent", "{}", "yyynnn"},
        {net + "GameDataSyncer+StartSyncEvent", R"({"playerToSync":"O"})", "ynnnnn"},
        {net + "GameDataSyncer+SyncReceivedEvent", R"({"syncingPlayer":"O","receivingPlayer":"M"})", "yyynnn"},
        {net + "GameDataSyncer+SyncFinishedEvent", "{}", "ynnnnn"},
        {"Corvane.Project.UI.MpFreeformSelection.MpFreeformSelectionContext+FreeformSelectionChangedEvent",
         R"({"selectedIndex":1})", "ynnnnn"},
        {"Corvane.Project.UI.MpFreeformSelection.MpFreeformSelectionContext+FreeformSelectionConfirmedEvent", "{}",
         "ynnnnn"},
        // Outside a lobby of Free-form, only the host counts down.
        {main + "MpLobbyState+StartCountdownEvent", "{}", "ynnnnn"},
        {main + "MpLobbyState+RequestFreeformSelectionEvent", "{}", "ynnnnn"},
        {main + "MpLocationRevealState+SelectSequenceEvent", "{}", "ynnnnn"},
        {main + "MpInGameState+StartGameEvent", "{}", "ynnnnn"},
        {net + "ReconnectCurrentIndexEvent", R"({"CurrentStepIndex":-1})", "ynnnnn"},
        // It speaks for its sender, whoever it names.
        {net + "NotifyNewChallengeEvent", R"({"player":"O"})", "yyynnn"},
        {net + "NotifyLeftGameEvent", R"({"player":"O"})", "yyynnn"},
        {net + "SyncStepDataEvent", R"({"stepIndex":0})", "yyynnn"},
        {mgmt + "MultiplayerDistractionManager+AssignDistractionEvent", R"({"playerGuid":"O"})", "ynnnnn"},
        // Without a turn there is no distractor: nobody takes one, and only the host turns it down.
        {mgmt + "MultiplayerDistractionManager+AcceptDistractionEvent", R"({"players":["M"]})", "nnnnnn"},
        {mgmt + "MultiplayerDistractionManager+RejectDistractionEvent", "{}", "ynnnnn"},
        {main + "MpRevealState+ShowPlayersEvent", R"({"players":["O","M"]})", "ynnnnn"},
        {"Corvane.Project.UI.MpReveal.DisplayReactionEvent", R"({"sender":"O","receiver":"M"})", "nynnnn"},
        {mgmt + "MultiplayerVoteTracker+PlayerVotedEvent", R"({"player":"O","votes":[]})", "nynnnn"},
    };

    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wireName);
        const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(Full(c.wireName));
        ASSERT_TRUE(entry) << "the name on the wire is the one that other devices send";
        covered.insert(entry->wireName);
        // The payload comes back without its type, so it must stay paired with the type of the
        // entry that read it, as in the message below.
        const std::shared_ptr<const void> data = entry->read(c.json);
        ASSERT_TRUE(data);
        const NetworkMessage message{entry->type, data};
        // The counter is a plain int because it also picks the letter in through and the name in
        // KindNames: Host is 0, Unstamped 5.
        for (int kind = Host; kind <= Unstamped; ++kind) {
            // A fresh room for each kind, as one of them takes O out. In a shared room, the owner
            // of the next row would no longer be admitted.
            Room room;
            MessageOrigin origin;
            switch (kind) {
            case Host: origin = {"H", true}; break;
            case Owner: origin = {"O", false}; break;
            case Member: origin = {"M", false}; break;
            case OwnerNotLetIn:
                // The origin is the same as the owner's, so a letter that differs between the
                // second and fourth place comes from admission alone: KickedEvent has y then n,
                // RequestJoinEvent y both times.
                room.admitted.erase("O");
                origin = {"O", false};
                break;
            case Stranger: origin = {"S", false}; break;
            case Unstamped: origin = {"", false}; break;
            }
            // Without a subject in the row, the event is addressed to its own sender.
            // AssignSequenceEvent gives O, so when M sends it the subject is still O and the
            // letter is n.
            origin.subject = c.subject.empty() ? origin.userId : c.subject;
            const bool through = !NetworkEventTypes::Refusal(message, origin, room);
            // An EXPECT, so that one wrong letter doesn't hide those after it. In "nynynn" the
            // owner is at index 1 and gets y, the other member at index 2 and gets n.
            EXPECT_EQ(through, c.through[kind] == 'y') << "from " << KindNames[kind];
        }
    }
    for (const NetworkEventTypes::Entry& entry : NetworkEventTypes::All())
        EXPECT_TRUE(covered.contains(entry.wireName)) << entry.wireName << " has no case";

    // The host answers a player who asks for his own values, which it keeps: those addressed to this device.
    const NetworkEventTypes::Entry* answer = NetworkEventTypes::Find(Full(props + "RequestUpdateResponseEvent"));
    const NetworkMessage values{answer->type, answer->read(R"({"data":[]})")};
    const Room room;
    // The same class from the same host is refused in the table, where the subject is O. Only the
    // subject changes here, to L, the local user.
    EXPECT_FALSE(NetworkEventTypes::Refusal(values, {"H", true, "L"}, room));
    EXPECT_TRUE(NetworkEventTypes::Refusal(values, {"O", false, "L"}, room));
}

// Each sender here is of a kind that may send the class, so the refusal comes from the values
// alone, as the check of the wording confirms.
TEST_F(GameMessageTable, DropsWhatLiesOutsideItsBoundsWithOneWarningNamingClassAndSender) {
    const Room room;
    // One tally serves all the cases. Their pairs of class and sender differ, so each is a first
    // and is written at once rather than counted.
    Engine::WarningTally drops;
    const auto from = [](const std::string& id, bool host) { return MessageOrigin{id, host, id}; };
    struct Bound {
        std::string wireName, json;
        MessageOrigin origin;
    };
    const std::string players = R"(["a","b","c","d","e","f","g","h","i","j","k","l","m","n","o","p","q"])";
    // The step index shows where an edge lies: -1 passes in the table, -2 is refused here. The
    // overlong player of the join request is also its sender, so that the message isn't refused
    // for naming someone else.
    const std::vector<Bound> outside = {
        {"Corvane.Project.UI.MpFreeformSelection.MpFreeformSelectionContext+FreeformSelectionChangedEvent",
         R"({"selectedIndex":-1})", from("H", true)},
        {"Corvane.Project.StateMachines.Main.MpRevealState+ShowPlayersEvent", R"({"players":)" + players + "}",
         from("H", true)},
        {"Corvane.Project.Networking.Skein.SkeinCustomProperties+PropertyUpdatedEvent",
         R"({"key":"","kind":"text","value":"x"})", from("O", false)},
        {"Corvane.Project.Networking.ReconnectCurrentIndexEvent", R"({"CurrentStepIndex":-2})", from("H", true)},
        {"Corvane.Project.Networking.Management.MultiplayerGateKeeper+RequestJoinEvent",
         R"({"player":")" + std::string(300, 'x') + R"("})", MessageOrigin{std::string(300, 'x'), false, ""}},
    };
    for (const Bound& b : outside) {
        SCOPED_TRACE(b.wireName);
        const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(Full(b.wireName));
        ASSERT_TRUE(entry);
        // Reading takes these values without complaint: it is Admit that checks the bounds, which
        // is why the data is checked before it is called.
        const NetworkMessage message{entry->type, entry->read(b.json)};
        ASSERT_TRUE(message.data);
        // Unlike Refusal, which is given no tally and only answers, Admit also reports the drop.
        EXPECT_FALSE(NetworkEventTypes::Admit(message, b.origin, room, drops));
        const std::vector<std::string> warnings = TakeWarnings();
        ASSERT_EQ(warnings.size(), 1u);
        const std::string className = b.wireName.substr(b.wireName.rfind('.') + 1);
        EXPECT_THAT(warnings[0], testing::HasSubstr(className + " from " + b.origin.userId));
        EXPECT_THAT(warnings[0], testing::HasSubstr("outside its bounds"));
    }
    // Nor does anything pass without the room's stamp, which the warning tells.
    const NetworkEventTypes::Entry* kick = NetworkEventTypes::Find(Full("Corvane.Project.Networking.KickedEvent"));
    EXPECT_FALSE(NetworkEventTypes::Admit({kick->type, kick->read("{}")}, {}, room, drops));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("KickedEvent from nobody")));
}

TEST_F(GameMessageTable, AFloodOfRefusedMessagesCostsTheLogALineForEachClassAndSenderThenACountAMinute) {
    const Room room;
    double now = 0;
    // The clock reads now by reference, so setting now moves time for the tally, and now must be
    // declared first to outlive it.
    Engine::WarningTally drops(60, 256, [&] { return now; });
    const auto message = [](const std::string& wireName, const std::string& json) {
        const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(Full(wireName));
        return NetworkMessage{entry->type, entry->read(json)};
    };
    const NetworkMessage kick = message("Corvane.Project.Networking.KickedEvent", "{}");
    const NetworkMessage order = message("Corvane.Project.StateMachines.Main.MpInGameState+StartGameEvent", "{}");
    // Each round refuses one message of each pair. S sends both classes and StartGameEvent comes
    // from M too, so neither class nor sender alone would tell the three pairs apart.
    const auto flood = [&](int times) {
        for (int i = 0; i < times; ++i) {
            EXPECT_FALSE(NetworkEventTypes::Admit(kick, {"S", false, "S"}, room, drops));
            EXPECT_FALSE(NetworkEventTypes::Admit(order, {"M", false, "M"}, room, drops));
            EXPECT_FALSE(NetworkEventTypes::Admit(order, {"S", false, "S"}, room, drops));
        }
    };
    // At time 0 the first round writes three lines, and the other 999 rounds are only counted.
    flood(1000);
    EXPECT_THAT(TakeWarnings(), testing::UnorderedElementsAre(testing::HasSubstr("KickedEvent from S"),
                                                              testing::HasSubstr("StartGameEvent from M"),
                                                              testing::HasSubstr("StartGameEvent from S")));
    // Within the minute, nothing more; after it, the next of each writes how many were not written.
    now = 59;
    // This brings the unwritten count of each pair to 1000.
    flood(1);
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    now = 61;
    // The first round writes 1001, the 1000 held back and itself, over the 61 seconds since the
    // first line. The second falls in a new minute and is held back again.
    flood(2);
    EXPECT_THAT(TakeWarnings(),
                testing::UnorderedElementsAre(
                    testing::StartsWith("1001 more in 61 s: [MP] Dropped a KickedEvent from S"),
                    testing::StartsWith("1001 more in 61 s: [MP] Dropped a MpInGameState+StartGameEvent from M"),
                    testing::StartsWith("1001 more in 61 s: [MP] Dropped a MpInGameState+StartGameEvent from S")));
    // What is left is written when the room is left, and then each kind starts again.
    drops.Flush();
    // The one left of each pair is from the second round at 61, and no time has passed since the
    // line before it.
    EXPECT_THAT(TakeWarnings(),
                testing::AllOf(testing::SizeIs(3), testing::Each(testing::StartsWith("1 more in 0 s: "))));
    // The clock still stands at 61, so without the Flush these three would be held back.
    flood(1);
    EXPECT_EQ(TakeWarnings().size(), 3u);
}

}
}
