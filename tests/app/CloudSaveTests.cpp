/*
 * Runs the game against a real server in the same process and checks how saves travel between
 * devices, and what happens when the server is missing, silent or ahead of the game. A device is a
 * home folder of its own with a copy of one shared profile, so each has its own local file while
 * all sign in as the same user. Operations finish only while frames run, so helpers start them and
 * then run the game until they are done.
 */
#include "app/cloud/RCValue.h"
#include "app/cloud/RemoteConfig.h"
#include "app/user/storage/CloudhubUserDataPersistence.h"
#include "app/user/storage/LocalStorageUserDataPersistence.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "game/boot/VersioningUtilities.h"
#include "game/ui/windows/WindowService.h"
#include "server/CloudServer.h"
#include "services/cloud/CloudClient.h"
#include "tests/support/GameTest.h"
#include "tests/support/Reports.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Corvane::Project {
namespace {

using Services::CloudClient;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The real server, and any number of devices that share one profile.
struct CloudSave : GameTest {
    // The first boot makes a profile, whose text is kept for BootOn to hand to the other devices.
    CloudSave() {
        launch.settings.server = server->Address();
        launch.settings.serverTimeout = 30;
        Boot();
        profile = *ReadFile(launch.ConfigFolder() / "Profile.json");
    }

    void BootOn(const char* device, Reachability reachability = Reachability::ViaLocalNetwork) {
        launch.home = scratch.Path() / device;
        launch.settings.reachability = reachability;
        // Must happen before Boot(), which would otherwise make a new profile in the empty folder
        // and with it another user.
        ASSERT_TRUE(WriteFileSafely(launch.ConfigFolder() / "Profile.json", profile));
        Boot();
    }

    template <class Operation> Operation Finish(Operation operation) {
        EXPECT_TRUE(RunUntil([&] { return !operation->KeepWaiting(); }, 60));
        return operation;
    }

    void CompleteGoal(const char* goal, int hats) {
        CurrentUser()->AddBakingGoal("tower", goal, hats);
        // Waits for the save, so the next step can rely on it. Success does not require the
        // server: tests call this offline too.
        EXPECT_EQ(Finish(Svc::User()->Session()->Save())->result, SaveUserDataResult::Success);
    }

    Services::DatabaseReference Node() {
        // The path depends on who is signed in at the moment of the call.
        return Services::DatabaseReference("users/" + CloudClient::Instance().CurrentUserId());
    }

    std::string ReadNode() {
        const auto read = Node().GetValue();
        EXPECT_TRUE(RunUntil([&] { return read.IsCompleted(); }, 60));
        return read.Result().json;
    }

    void WriteNode(std::string json) {
        // The callback ignores the stored value, so the node becomes exactly this text whatever it
        // held before.
        const auto write = Node().RunTransaction([json](const auto&) { return json; });
        EXPECT_TRUE(RunUntil([&] { return write.IsCompleted(); }, 60));
    }

    // Port 0 asks the system for a free port. Being optional, the server can be stopped in the
    // middle of a test.
    std::optional<Server::CloudServer> server{
        Server::ServerOptions{.dataFolder = scratch.Path() / "server", .port = 0}};
    std::string profile;
};

TEST_F(CloudSave, ProgressMadeApartIsMergedOnBothSides) {
    BootOn("phone");
    CompleteGoal("tall", 1);
    // Offline, the tablet knows nothing of the phone's hat and counts only its own 2. Once it is
    // online the two goals are merged to 1 + 2 = 3, and the phone sees the same at its next boot.
    BootOn("tablet", Reachability::NotReachable);
    CompleteGoal("straight", 2);
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 2);
    // Drops whatever the offline boot logged.
    TakeErrors();

    BootOn("tablet");
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 3);
    BootOn("phone");
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 3);
    EXPECT_TRUE(Svc::Window()->IsOpen(WindowID::MessageBox())) << "the news waited for the windows";
    EXPECT_THAT(*ReadFile(LocalUserDataStorage::GetUserDataFilePath(CurrentUser()->GamerProfileId())),
                HasSubstr("straight"));

    // This home gets no copy of the profile, so a new one is made and its user starts from
    // nothing.
    launch.home = scratch.Path() / "stranger";
    Boot();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 0);
}

TEST_F(CloudSave, SimultaneousSavesLoseNothing) {
    std::vector<Saving> saves;
    for (const char* device : {"a", "b", "c", "d"}) {
        // Each save gets its own data folder, as it would on a separate device.
        Folders::SetData(scratch.Path() / device);
        const auto record = std::make_shared<UserData>();
        record->sequenceIdToCompletedBakingGoals["tower"].insert({device, 1});
        saves.push_back(
            CloudhubUserDataPersistence("shared", CloudClient::Instance().CurrentUserId()).SaveUserData(record));
    }
    // Waiting starts only after all four saves are under way, so that they compete for the same
    // node.
    for (const Saving& save : saves) Finish(save);
    BootOn("new");
    // The new device has no file of its own, so the four goals of one hat each must all have
    // reached the server.
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 4);
}

TEST_F(CloudSave, AnOlderNodeIsUpgradedAndANewerOneLeftAlone) {
    // The large number is 2^53 + 1, which a double cannot hold: it would come back ending in 2.
    // Finding it unchanged shows that a field unknown to the game passes through an upgrade
    // without loss.
    WriteNode(R"({"dataVersion":1,"flags":["Old"],"fromTheFuture":9007199254740993})");
    CompleteGoal("tall", 1);
    EXPECT_THAT(ReadNode(), testing::AllOf(HasSubstr(R"("dataVersion":3)"), HasSubstr("Old"), HasSubstr("tall"),
                                           HasSubstr("9007199254740993")));

    WriteNode(R"({"dataVersion":4})");
    // The save still counts as a success, because the goal is kept locally. Only the write to the
    // node of version 4 is refused, and that shows in the log.
    CompleteGoal("straight", 1);
    EXPECT_EQ(ReadNode(), R"({"dataVersion":4})");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Saving UserData to database failed")));
}

TEST_F(CloudSave, ALoadThatArrivesLateIsMergedIntoTheRunningGame) {
    WriteNode(R"({"dataVersion":3,"flags":["FromCloud"]})");
    // A second session for the same user, apart from the one the game is running.
    Session session(CurrentUser()->UserStateInfo());
    int initializations = 0;
    session.Initialized.Subscribe({Unowned, [&] { ++initializations; }});

    // The sign-in is lost just after the cloud load has set out.
    log.Take(LogLevel::Info);
    // The log was emptied just before, so an older sign-in cannot end the wait. Each poll takes
    // the lines away and looks only at new ones.
    ASSERT_TRUE(RunUntil([&] {
        return std::ranges::count(log.Take(LogLevel::Info),
                                  "[User Service] Cloudhub auth state changed: Authenticated") > 0;
    }));
    CloudClient::Instance().SignOut();
    // Losing the sign-in lets the session start without the cloud's data. The flag set next exists
    // only in the running game, and the late load must add to it, not replace it.
    ASSERT_TRUE(session.IsInitialized());
    session.User()->SetFlag("Meanwhile");

    ASSERT_TRUE(RunUntil([&] { return session.User()->GetFlag("FromCloud"); }));
    EXPECT_TRUE(session.User()->GetFlag("Meanwhile"));
    // The late data must not announce the session a second time.
    EXPECT_EQ(initializations, 1);
}

TEST_F(CloudSave, ClearingFailsWhileTheFileRemains) {
    CompleteGoal("tall", 1);
    {
        // Only removals fail, and only inside this block; the empty error code lets the other
        // operations through.
        const FileFaultInjector faults([](FileOperation operation, const auto&) {
            return operation == FileOperation::Remove ? std::errc::permission_denied : std::errc();
        });
        EXPECT_FALSE(Finish(Svc::User()->Session()->ClearUserData())->isSuccess);
    }
    EXPECT_TRUE(Finish(Svc::User()->Session()->ClearUserData())->isSuccess);
    Boot();
    // The server is still running, so this also shows that the goal does not come back from there.
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 0);
}

TEST_F(CloudSave, AServerThatIsDownOrHangsLeavesTheGameOnItsFile) {
    server.reset();
    CompleteGoal("tall", 1);
    BootOn("home");
    // With the server gone, the hat can only come from the local file.
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 1);
    EXPECT_THAT(ReportedIssues(), Contains("Cloudhub Authentication Failure"));

    // Connections are queued by the system, and never answered.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so the system picks a free one.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size) | listen(listener, 8) |
                  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size),
              0);
    launch.settings.server = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    // Short, because the boot has to sit out the silence.
    launch.settings.serverTimeout = 0.2f;
    TakeErrors();
    BootOn("elsewhere");
    // Closed only after the boot; earlier, connections would be refused instead of left hanging.
    close(listener);
    EXPECT_TRUE(CurrentUser());
    EXPECT_THAT(ReportedIssues(),
                ElementsAre("Cloudhub Authentication Failure", "Cloudhub Remote Config Fetch Failure"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("did not answer in time")));
    // Without a fetched config the game's own default applies.
    EXPECT_TRUE(RCValue::EnableSharingCakeResult().As<RCBoolValue>()->Value());
}

TEST_F(CloudSave, TheServerSendsEveryKeyWithTheGamesOwnDefault) {
    // The fixture's server has no RemoteConfig.json: a game against it still reads every key from it, silently.
    TakeWarnings();
    const auto defaults = RemoteConfigs::GetDefaults();
    // With no defaults the loop would check nothing and still pass.
    ASSERT_FALSE(defaults.empty());
    for (const auto& [key, fallback] : defaults) {
        const auto value = RemoteConfig::GetValue(key);
        // The text alone would not tell the server's value from the game's fallback, as the two
        // are equal.
        EXPECT_EQ(value.source, Services::ValueSource::RemoteValue) << key;
        EXPECT_EQ(value.text, fallback) << key;
    }
    EXPECT_TRUE(RCValue::EnableSharingCakeResult().As<RCBoolValue>()->Value());
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());

    // What the file says wins, and the keys it leaves out keep their defaults.
    ASSERT_TRUE(WriteFileSafely(scratch.Path() / "server/RemoteConfig.json", R"({"enableSharingCakeResult": false})"));
    // The server was already running when the file was written; the new boot fetches the config
    // again.
    BootOn("tablet");
    EXPECT_FALSE(RCValue::EnableSharingCakeResult().As<RCBoolValue>()->Value());
    EXPECT_EQ(RemoteConfig::GetValue("forcedMinVersionIOS").source, Services::ValueSource::RemoteValue);
    EXPECT_THAT(TakeWarnings(), testing::Not(Contains(HasSubstr("found but not remotely"))));
}

TEST_F(CloudSave, TheServerCanForceAnUpdate) {
    ASSERT_TRUE(WriteFileSafely(
        scratch.Path() / "server/RemoteConfig.json",
        R"({"forcedMinVersionAndroid": "1.9.0", "forcedMinVersionIOS": "soon", "enableSharingCakeResult": false})"));
    BootOn("phone");
    // The game's default is true, so false proves that the file's values have arrived before
    // versions are compared.
    EXPECT_FALSE(RCValue::EnableSharingCakeResult().As<RCBoolValue>()->Value());

    using enum PlatformKind;
    // The minimum itself is enough, and parts compare as numbers, so 1.10 is newer than 1.9.0. A
    // version with fewer parts counts as older, so 1.9 is forced to update. On IOS the minimum
    // "soon" cannot be compared, which logs the one error expected below and forces nothing.
    const std::tuple<PlatformKind, const char*, bool> cases[] = {{Android, "1.9.0", false},
                                                                 {Android, "1.10", false},
                                                                 {Desktop, "0.1", false},
                                                                 {IOS, "0.1", false},
                                                                 {Android, "1.9", true}};
    for (const auto& [platform, version, isForced] : cases) {
        DesktopSettings::Current().platform = platform;
        DesktopSettings::Current().version = version;
        EXPECT_EQ(VersioningUtilities::ForceApplicationUpdateIfNeeded(), isForced) << version;
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot compare version")));
}

}
}
