/*
 * Runs the cloud client against a server living in the same test, with its data under the scratch
 * folder and a clock the tests move by hand. Connecting points the desktop settings at that
 * server, and signing in yields the database node of the new user. Client calls return tasks,
 * which finish while frames run, so results are taken through a helper that runs frames until the
 * task is done. Tests destroy the server to see what the client does alone. The last test needs
 * none of this and checks the size limit of record files.
 */
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "server/Accounts.h"
#include "server/CloudServer.h"
#include "server/Database.h"
#include "server/RoomProcesses.h"
#include "services/cloud/CloudClient.h"
#include "services/cloud/DatabaseReference.h"
#include "services/cloud/RemoteConfigClient.h"
#include "services/telemetry/RecordFile.h"
#include "tests/support/EngineTest.h"

#include <atomic>

namespace Corvane::Services {
namespace {

struct Cloud : EngineTest {
    Cloud() { Connect(); }

    void Connect() {
        // Runs again after a restart, with the same scratch folder, so that a second launch finds
        // what the first one stored.
        Folders::SetData(scratch.Path());
        DesktopSettings::Current().server = server->Address();
        DesktopSettings::Current().serverTimeout = 30;
    }

    template <class T> Task<T> Finish(Task<T> task) {
        // At the fixed step of 1/60 second this allows 3600 frames. A task that takes longer fails
        // the expectation but is still returned, unfinished.
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 60));
        return task;
    }

    DatabaseReference SignIn() {
        CloudClient& cloud = CloudClient::Instance();
        const auto token =
            Finish(cloud.CallFunction("getCustomAuthToken", {{"gamerAccessToken", std::string(40, 's')}}));
        return DatabaseReference("users/" + Finish(cloud.SignInWithCustomToken(token.Result())).Result());
    }

    // Declared before the server, whose clock reads it, so that it exists first and is destroyed
    // last. Being atomic, it may be read on another thread while a test changes it.
    std::atomic<int64_t> now = 0;
    // Port 0 lets the system pick a free port, which is why the address is asked of the server. It
    // is optional so that a test can end it early with reset.
    std::optional<Server::CloudServer> server{Server::ServerOptions{
        .dataFolder = scratch.Path() / "server", .port = 0, .clock = [this] { return now.load(); }}};
};

TEST_F(Cloud, OnlyThisMachineIsSpokenToWithoutTls) {
    const std::vector<std::pair<std::string, DependencyStatus>> cases{
        {"http://127.0.0.1:8470", DependencyStatus::Available},
        {"http://localhost:8470/", DependencyStatus::Available},
        {"http://[::1]:8470", DependencyStatus::Available},
        {"https://cakes.example:8470", DependencyStatus::Available},
        {"http://cakes.example:8470", DependencyStatus::UnavailableInvalidAddress},
        {"http://192.168.1.20", DependencyStatus::UnavailableInvalidAddress},
        {"ftp://127.0.0.1", DependencyStatus::UnavailableInvalidAddress},
    };
    for (const auto& [address, expected] : cases) {
        DesktopSettings::Current().server = address;
        EXPECT_EQ(Finish(CloudClient::Instance().CheckDependencies()).Result(), expected) << address;
    }
}

TEST_F(Cloud, ConcurrentTransactionsAllCount) {
    const DatabaseReference node = SignIn();
    // Takes the stored value and returns the next: 1 when nothing is stored, otherwise one more,
    // so four runs that all count end at 4.
    const auto increment = [](const DataSnapshot& stored) {
        return std::to_string(stored.Exists() ? std::stoi(stored.json) + 1 : 1);
    };
    std::vector<Task<>> transactions;
    // All four start before any is waited for, so they can compete for the same node. A lost
    // update would leave less than 4.
    for (int i = 0; i < 4; ++i) transactions.push_back(node.RunTransaction(increment));
    EXPECT_TRUE(Finish(WhenAll(transactions)).IsSuccess());
    // Returning no value gives the transaction up: its task faults and the stored 4 stays, as the
    // next line checks.
    EXPECT_TRUE(Finish(node.RunTransaction([](const DataSnapshot&) { return std::nullopt; })).IsFaulted());
    EXPECT_EQ(Finish(node.GetValue()).Result().json, "4");
    EXPECT_TRUE(Finish(node.RemoveValue()).IsSuccess());
    EXPECT_FALSE(Finish(node.GetValue()).Result().Exists());
}

TEST_F(Cloud, AListenerHearsOfChangedChildrenOnly) {
    const DatabaseReference node = SignIn();
    std::set<std::string> changed;
    node.ListenForChildChanges({Unowned, [&](const std::string& key) { changed.insert(key); }});
    // Writes a different count each turn until the listener has heard something, for at most 1000
    // turns. The name is rewritten unchanged, so it must not be reported.
    for (int hats = 0; hats < 1000 && changed.empty(); ++hats) {
        ASSERT_TRUE(Finish(node.RunTransaction([hats](const DataSnapshot&) {
                        // Doubled braces are literal ones to fmt: with hats at 3 this gives
                        // {"name":"Ann","hats":3}.
                        return fmt::format(R"({{"name":"Ann","hats":{}}})", hats);
                    })).IsSuccess());
    }
    EXPECT_EQ(changed, std::set<std::string>{"hats"});
}

TEST_F(Cloud, AnExpiredSessionSignsOutAndALostServerFailsTasks) {
    const DatabaseReference node = SignIn();
    int changes = 0;
    // Subscribed after signing in, so that the one change counted is the sign-out.
    CloudClient::Instance().authStateChanged.Subscribe({Unowned, [&] { ++changes; }});
    // The clock stood at 0 when the session began, so it is now exactly one lifetime old, which
    // already counts as expired.
    now += Server::Accounts::SessionLifetime;
    EXPECT_TRUE(Finish(node.GetValue()).IsFaulted());
    EXPECT_EQ(CloudClient::Instance().CurrentUserId(), "");
    EXPECT_EQ(changes, 1);

    server.reset();
    EXPECT_THAT(MessageOf(Finish(node.GetValue()).Exception()), testing::HasSubstr("could not be reached"));
}

TEST_F(Cloud, FindsTheRoomProcessOfACodeAndSpeaksPlainlyOnlyToThisMachine) {
    CloudClient& cloud = CloudClient::Instance();
    EXPECT_EQ(Finish(cloud.FindRoomServer("europe", "BBBB")).Result(), "") << "nobody signed in";
    SignIn();
    // Opens the server's own database file, so processes announced here are found by the server
    // when the client asks.
    const auto store = Server::Database::Open((scratch.Path() / "server" / "cloud.db").string());
    Server::RoomProcesses processes(*store);
    // The two letters bound the first letter of a process's codes, both included: B to H here, so
    // BXYZ belongs to it, while ZXYZ falls to the range R to Z. An empty region serves each region
    // asked for below.
    processes.Announce({"ws://127.0.0.1:9001", "", 'B', 'H', now});
    processes.Announce({"ws://rooms.example:9002", "", 'J', 'Q', now});
    processes.Announce({"wss://rooms.example:9003", "europe", 'R', 'Z', now});

    EXPECT_EQ(Finish(cloud.FindRoomServer("europe", "BXYZ")).Result(), "ws://127.0.0.1:9001");
    EXPECT_EQ(Finish(cloud.FindRoomServer("europe", "JXYZ")).Result(), "") << "the ticket would travel in the clear";
    EXPECT_EQ(Finish(cloud.FindRoomServer("europe", "ZXYZ")).Result(), "wss://rooms.example:9003");
    EXPECT_EQ(Finish(cloud.FindRoomServer("asia", "ZXYZ")).Result(), "") << "another region's";

    // A host's new code comes with its process, which is then known without asking again.
    const std::string code = Finish(cloud.GetRoomCode("asia")).Result();
    ASSERT_EQ(code.size(), 4u);
    // In asia the range R to Z is not on offer, as it belongs to europe. A new code must therefore
    // start in B to H or J to Q, without vowels.
    ASSERT_NE(std::string_view("BCDFGHJKLMNPQ").find(code[0]), std::string_view::npos) << code;
    server.reset();
    // A code starting with G leads to the loopback process; one starting with K leads to the
    // unencrypted remote one, which is refused with an empty address.
    const std::string expected = code[0] <= 'H' ? "ws://127.0.0.1:9001" : "";
    EXPECT_EQ(Finish(cloud.FindRoomServer("asia", code)).Result(), expected) << code;
    EXPECT_EQ(Finish(cloud.FindRoomServer("asia", "BBBB")).Result(), "") << "the cloud is gone: no answer, no fault";
}

TEST_F(Cloud, RemoteValuesApplyOnActivationAndAreCachedAcrossLaunches) {
    // Activates even when the fetch has failed, which must still succeed, and tells only whether
    // the fetch did.
    const auto refresh = [&](TimeSpan cacheExpiration) {
        const bool isFetched = Finish(RemoteConfigClient::Instance().Fetch(cacheExpiration)).IsSuccess();
        EXPECT_TRUE(Finish(RemoteConfigClient::Instance().Activate()).IsSuccess());
        return isFetched;
    };
    const auto hats = [] { return RemoteConfigClient::Instance().GetValue("hats"); };
    EXPECT_TRUE(Finish(RemoteConfigClient::Instance().SetDefaults({{"hats", "1"}})).IsSuccess());
    EXPECT_EQ(hats().source, ValueSource::DefaultValue);
    ASSERT_TRUE(WriteFileSafely(scratch.Path() / "server/RemoteConfig.json", R"({"hats": 2})"));
    EXPECT_TRUE(refresh(TimeSpan::FromHours(3)));
    EXPECT_EQ(hats().AsLong(), 2);

    Seconds(1);
    // Replaces the application only. The server and the scratch folder belong to the test and live
    // on.
    Restart();
    Connect();
    Seconds(2);
    // With the server gone, a fetch can succeed only from the cache. Three hours accept the cached
    // values; a zero span demands new ones and fails, yet the value 2 stays in force.
    server.reset();
    EXPECT_TRUE(refresh(TimeSpan::FromHours(3))) << "the cache is young enough";
    EXPECT_FALSE(refresh(TimeSpan()));
    EXPECT_EQ(RemoteConfigClient::Instance().Info().status, LastFetchStatus::Failure);
    EXPECT_EQ(hats().AsLong(), 2);
}

TEST(RecordFile, StaysBoundedAndKeepsTheNewest) {
    const ScratchFolder folder;
    // Adds about a megabyte in all, each record ending in its own number. Each file in the folder
    // is measured, not just the log itself.
    for (int i = 0; i < 100; ++i) AppendRecord(folder.Path() / "log", std::string(10'000, 'x') + std::to_string(i));
    for (const auto& file : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_LE(file.file_size(), MaxRecordFileBytes);
    EXPECT_TRUE(ReadFile(folder.Path() / "log")->ends_with("x99\n"));
}

}
}
